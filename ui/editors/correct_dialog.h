#pragma once
// Correct from Measurements: moves the working colour table by the
// measurements of a print, with the damping and radius the user sets, and
// shows what the correction does (patches used and skipped, the worst
// residuals, residuals before and predicted after, nodes changed, ripple).
// The working table holds the correction while the dialog is open; Cancel
// puts back the table it started with.
//
// The caller sets m_pLut (the working tag) and may preset
// m_measurementPath and m_options; after Apply (IDOK) m_bModified tells
// whether the table changed.
#include <optional>
#include <span>
#include <string>

#include "measurement/table_correction.h"
#include "profile/owned_lut_tag.h"
#include "ui/kit/dialog.h"
#include "ui/kit/messages.h"

class CCorrectDlg : public CDialog {
public:
    explicit CCorrectDlg(CWnd* parent = nullptr);

    LutTag* m_pLut = nullptr;
    std::string m_measurementPath;
    CorrectionOptions m_options;
    bool m_bModified = false;                 // the working table holds a correction
    std::optional<CorrectionReport> m_report;  // of the correction it holds

    bool OnInitDialog() override;
    bool OnMessage(Message& m) override;
    void OnCancel() override;
    // The message map alone, so that a test can hold its ids against the template.
    static std::span<const MessageEntry<CCorrectDlg>> MessageMap();

private:
    static const MessageEntry<CCorrectDlg> kMessages[];

    void OnChooseMeasurements();
    // Damping and radius as typed, then the correction again.
    void OnOptionsTyped();
    void ShowOptions();
    // The table the dialog started with, corrected by the measurements.
    void Correct();

    OwnedLutTag m_original;
};
