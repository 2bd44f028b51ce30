#pragma once
// The numeric spot colour editor: the input colour as R, G, B
// and L, a, b on scroll bars, where it lands in the working tag, and one
// horizontal bar per channel that moves the CLUT output at that place.
#include "profile/lut_tag.h"
#include "ui/kit/dialog.h"
#include "ui/kit/messages.h"

struct AppState;
struct SettingsRecord;
struct TablePartEditor;

class CSpotColorEditDlg : public CDialog {
public:
    explicit CSpotColorEditDlg(CWnd* parent = nullptr);

    bool m_bModified = false;
    double m_inputRGB[3] = {};
    LabColor m_inputLab = {};
    DeviceColor m_finalOut = {};
    AppState* m_pAppState = nullptr;
    SettingsRecord* m_pSettings = nullptr;
    double m_halfGrid = 0.0;
    double m_diffColor[3] = {};
    DeviceColor m_clutOut = {};
    LabColor m_inputStage = {};
    double m_calPoint[3] = {};
    bool m_bFirstPaint = true;

    bool OnInitDialog() override;
    bool OnMessage(Message& m) override;
    // The message map alone, so that a test can hold its ids against the template.
    static std::span<const MessageEntry<CSpotColorEditDlg>> MessageMap();

    // The input colour: each form is derived from the other through the
    // host's colour services.
    void RGBChanged();
    void LabChanged();
    void SetInputRGB(const double* rgb);
    void SetInputLab(const double* lab);
    // Evaluates the input through the working tag and fills every readout.
    void UpdateDisplay();
    // Moves the input to the neighbouring grid step of one axis (L 0, a 1,
    // b 2); a and b move by half steps.
    void StepCalPoint(int axis, bool up, bool half);
    void SetModified(bool modified);

private:
    void OnPaint();
    void OnVScroll(int code, int pos, CWnd* bar);
    void OnHScroll(int code, int pos, CWnd* bar);
    void OnLDown() { StepCalPoint(0, false, false); }
    void OnLUp() { StepCalPoint(0, true, false); }
    void OnADown() { StepCalPoint(1, false, true); }
    void OnAUp() { StepCalPoint(1, true, true); }
    void OnBDown() { StepCalPoint(2, false, true); }
    void OnBUp() { StepCalPoint(2, true, true); }
    void OnSnap();
    void OnUndo();
    void OnInitLutTable();
    void OnSampleColor();
    // Enter in the L, a or b field: the input moves to the typed value.
    void OnLabTyped(const Message& m);

    LutTag& WorkLut() const;
    // Reset and Init act on the colour table.
    TablePartEditor PartEditor();

    static const MessageEntry<CSpotColorEditDlg> kMessages[];
};
