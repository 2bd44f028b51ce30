#pragma once
// The spot colour graph editor: the CLUT output of red,
// green and blue along L for the input's a and b. The user picks the input
// with the mouse, the left and right arrows, the LUT point buttons or the
// Sample Color dialog, and raises or lowers the chosen channels' CLUT
// output there with Adj or the up and down arrows.
//
// The caller sets m_pSettings, m_pAppState, m_pLut (the working
// tag) and m_inputLab, runs the dialog, then stores m_inputRGB and
// m_inputLab in the settings and keeps or discards the CLUT (m_bModified).
#include "profile/lut_tag.h"
#include "ui/editors/graph_dialog.h"
#include "ui/editors/table_part_commands.h"

class CSpotColorGraphDlg : public CGraphDialog {
public:
    explicit CSpotColorGraphDlg(CWnd* parent = nullptr);

    double m_inputRGB[3] = {};  // always LabToRGB(m_inputLab)
    LabColor m_inputLab = {};
    DeviceColor m_target = {};
    double m_lutPoint[3] = {};  // the input's position in the CLUT grid
    DeviceColor m_clutOut = {};
    int32_t m_gridMax = 0;

    bool OnInitDialog() override;
    bool OnMessage(Message& m) override;
    // The message map alone, so that a test can hold its ids against the template.
    static std::span<const MessageEntry<CSpotColorGraphDlg>> MessageMap();

    // Without a graph window the input stays as it is; with one, its L is
    // taken from `point` (dialog client coordinates).
    void UpdateReadouts(CWnd* graphWnd, CPoint point);
    void UpdateReadouts() { UpdateReadouts(nullptr, {}); }
    // Moves the CLUT around the input's grid position towards `target`.
    void SetLutOutput(const double* target);
    void StepLutPoint(int axis, bool up, bool half);

protected:
    void PaintReadouts() override { UpdateReadouts(); }
    void Pick(CPoint point) override;
    const double* SampleColorStart() override { return m_inputRGB; }
    void SampleColorTaken(const double* rgb) override;
    double* TypedLab() override { return m_inputLab; }

private:
    static const MessageEntry<CSpotColorGraphDlg> kMessages[];

    void OnReset();
    void OnInitLutTable();
    // Reset and Init act on the colour table.
    TablePartEditor PartEditor();
    void OnSnap();
    void OnAdjustDown() { Adjust(false); }
    void OnAdjustUp() { Adjust(true); }
    void Adjust(bool up);
    void OnLDown() { StepLutPoint(0, false, false); }
    void OnLUp() { StepLutPoint(0, true, false); }
    void OnADown() { StepLutPoint(1, false, true); }
    void OnAUp() { StepLutPoint(1, true, true); }
    void OnBDown() { StepLutPoint(2, false, true); }
    void OnBUp() { StepLutPoint(2, true, true); }
    void OnRed() { SetChannel(kIdGraphRedBox, 1); }
    void OnGreen() { SetChannel(kIdGraphGreenBox, 2); }
    void OnBlue() { SetChannel(kIdGraphBlueBox, 4); }
    void SetChannel(int box, uint8_t bit);
    void OnLeft();
    void OnRight();
    // L after an arrow step; beeps at the ends of the axis.
    void MoveLightness(double lightness, bool limit);
};
