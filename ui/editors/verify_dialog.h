#pragma once
// Verify with Measurements: holds the measurements of a printed chart
// against the chart's targets and shows the colour differences' statistics
// (dE2000 overall, of the neutrals and by lightness band, dE76, dE94 and the
// worst patches). It changes no table.
//
// The caller may preset m_chartPath and m_measurementPath; the dialog
// verifies as soon as both are known and again after each choice.
#include <span>
#include <string>

#include "ui/kit/dialog.h"
#include "ui/kit/messages.h"

class CVerifyDlg : public CDialog {
public:
    explicit CVerifyDlg(CWnd* parent = nullptr);

    std::string m_chartPath;        // the chart with its targets (.ti1)
    std::string m_measurementPath;  // its measurements (.ti3)
    bool m_bVerified = false;       // the report shows the statistics of these two files

    bool OnInitDialog() override;
    bool OnMessage(Message& m) override;
    // The message map alone, so that a test can hold its ids against the template.
    static std::span<const MessageEntry<CVerifyDlg>> MessageMap();

private:
    static const MessageEntry<CVerifyDlg> kMessages[];

    void OnChooseChart();
    void OnChooseMeasurements();
    // Reads both files and shows the statistics, or the reason it cannot.
    void Verify();
};
