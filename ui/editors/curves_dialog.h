#pragma once
// The curves editor: the output tables of the working tag as
// red, green and blue curves over a grey input. At the input the chosen
// channels' curves are raised or lowered, the change spreading along the
// curve as far as Q says.
#include <cstdint>

#include "profile/lut_tag.h"
#include "ui/editors/graph_dialog.h"

class CCurvesDlg : public CGraphDialog {
public:
    explicit CCurvesDlg(CWnd* parent = nullptr);

    // Set by the caller with the other pointers of the frame.
    int32_t m_nQ = 0;              // spread of a change, 0..30; 0 shows as "Point"
    double m_sampleColor[3] = {};  // the Sample Color dialog starts from it
    LabColor m_inputLab = {};      // the colour last sampled
    DeviceColor m_curveIn = {};    // the curves input per channel; R, G, B shown
    bool m_bAdjEnabled = false;    // the three inputs are equal
    DeviceColor m_curveOut = {};   // the output tables' result for m_curveIn

    bool OnInitDialog() override;
    bool OnMessage(Message& m) override;
    // The message map alone, so that a test can hold its ids against the template.
    static std::span<const MessageEntry<CCurvesDlg>> MessageMap();

    // Recomputes input and output: from the current input (`fromCurrent`,
    // also moving the marker), from a point over `graphWnd` (dialog client
    // coordinates), or else from the sampled colour through the whole tag,
    // whose CLUT output becomes the input. Then the Adj state and readouts.
    void UpdateReadouts(CWnd* graphWnd, CPoint point, bool fromCurrent);
    // Writes m_curveOut into every channel's curve at the input.
    void ApplyCurveOutput();

protected:
    void PaintReadouts() override;
    void Pick(CPoint point) override;
    const double* SampleColorStart() override { return m_sampleColor; }
    void SampleColorTaken(const double* rgb) override;

private:
    static const MessageEntry<CCurvesDlg> kMessages[];

    void SetGreyInput(double value);
    void OnStepLeft();
    void OnStepRight();
    void OnAdjUp();
    void OnAdjDown();
    void OnArrowUp();
    void OnArrowDown();
    void OnRedBox() { OnChannelBox(0); }
    void OnGreenBox() { OnChannelBox(1); }
    void OnBlueBox() { OnChannelBox(2); }
    void OnChannelBox(int channel);
    void OnQReleased();
    void ShowQ();
    void OnReset();
    void OnInitOutTable();
    void Adjust(double step);
};
