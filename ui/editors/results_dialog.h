#pragma once
// The results viewer: what the whole working lut tag does
// (matrix, input tables, CLUT and output tables) as red, green and blue
// output along L for the input's a and b. It changes no table.
//
// The caller sets m_pSettings, m_pLut (the working tag),
// m_pAppState, m_inputRGB and m_inputLab, runs the dialog, then stores
// m_inputRGB and m_inputLab in the settings whatever the result.
#include "profile/lut_tag.h"
#include "ui/editors/graph_dialog.h"

class CResultsDlg : public CGraphDialog {
public:
    explicit CResultsDlg(CWnd* parent = nullptr);

    double m_inputRGB[3] = {};  // always LabToRGB(m_inputLab)
    LabColor m_inputLab = {};
    DeviceColor m_profileOut = {};
    double m_lutPoint[3] = {};
    int32_t m_gridMax = 0;

    bool OnInitDialog() override;
    bool OnMessage(Message& m) override;
    // The message map alone, so that a test can hold its ids against the template.
    static std::span<const MessageEntry<CResultsDlg>> MessageMap();

    void UpdateReadouts(CWnd* graphWnd, CPoint point);
    void UpdateReadouts() { UpdateReadouts(nullptr, {}); }

protected:
    void PaintReadouts() override { UpdateReadouts(); }
    void Pick(CPoint point) override;
    const double* SampleColorStart() override { return m_inputRGB; }
    void SampleColorTaken(const double* rgb) override;
    double* TypedLab() override { return m_inputLab; }

private:
    static const MessageEntry<CResultsDlg> kMessages[];

    void OnLeft() { StepLightness(false); }
    void OnRight() { StepLightness(true); }
    void StepLightness(bool right);
};
