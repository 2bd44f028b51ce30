#include "ui/editors/curves_dialog.h"

#include <cstdio>
#include <cstring>

#include "colour/color_conversions.h"
#include "colour/lut_editing.h"
#include "colour/lut_evaluation.h"
#include "colour/table_units.h"
#include "document/edit_limits.h"
#include "ui/app_state.h"
#include "hostapi/settings_record.h"
#include "resources/accelerators_1027_ids.h"
#include "resources/dialog_1027_curves_ids.h"
#include "resources/image_ids.h"
#include "ui/editors/editor_controls.h"
#include "ui/editors/table_part_commands.h"
#include "ui/kit/controls.h"
#include "ui/kit/message_box.h"

namespace {

// The channel boxes: R, G, B and their bits in the settings' channelMask.
constexpr int kChannelBoxes[3] = {kIdGraphRedBox, kIdGraphGreenBox, kIdGraphBlueBox};
constexpr uint8_t kChannelBits[3] = {1, 2, 4};

// An Adj step raises by a little more than one unit and lowers by a little
// more than one, so that truncation to table units still moves the curve.
constexpr double kAdjUp = 1.0001;
constexpr double kAdjDown = -1.001;

}  // namespace

const MessageEntry<CCurvesDlg> CCurvesDlg::kMessages[] = {
    {Command, kIdGraphReset, &CCurvesDlg::OnReset},
    {Command, kCmdUndo, &CCurvesDlg::OnReset},
    {Command, kIdCurvesInit, &CCurvesDlg::OnInitOutTable},
    {Command, kIdGraphAdjustDown, &CCurvesDlg::OnAdjDown},
    {Command, kIdGraphAdjustUp, &CCurvesDlg::OnAdjUp},
    {Command, kIdGraphRedBox, &CCurvesDlg::OnRedBox},
    {Command, kIdGraphGreenBox, &CCurvesDlg::OnGreenBox},
    {Command, kIdGraphBlueBox, &CCurvesDlg::OnBlueBox},
    {Command, kCmdArrowLeft, &CCurvesDlg::OnStepLeft},
    {Command, kCmdArrowRight, &CCurvesDlg::OnStepRight},
    {Command, kCmdArrowUp, &CCurvesDlg::OnArrowUp},
    {Command, kCmdArrowDown, &CCurvesDlg::OnArrowDown},
    {ReleasedCapture, kIdCurvesQSlider, &CCurvesDlg::OnQReleased},
};

CCurvesDlg::CCurvesDlg(CWnd* parent)
    : CGraphDialog(kCurvesTemplate, "Curves (Output Table) [", parent) {}

bool CCurvesDlg::OnMessage(Message& m) {
    return DispatchMessageMap(this, kMessages, m) || CGraphDialog::OnMessage(m);
}

std::span<const MessageEntry<CCurvesDlg>> CCurvesDlg::MessageMap() { return kMessages; }

bool CCurvesDlg::OnInitDialog() {
    InitFrame();
    m_colorServices = HostColorServices();
    m_graph.InitOutTableGraph(m_colorServices, m_pLut, m_curveIn, 50);

    auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(kIdCurvesQSlider));
    slider->SetRange(0, kMaxSpread, false);
    slider->SetPos(m_nQ);
    ShowQ();

    SetButtonIcon(*this, kIdGraphReset, kIconUndo);
    SetButtonIcon(*this, kIdCurvesInit, kIconInitTable);
    for (int c = 0; c < 3; ++c)
        CheckDlgButton(kChannelBoxes[c],
                       m_pSettings->channelMask & kChannelBits[c] ? BST_CHECKED : BST_UNCHECKED);

    // The Sample Color dialog starts from the spot colour editors' last
    // colour; until a colour is sampled, it is also the sampled colour.
    std::memcpy(m_sampleColor, m_pSettings->sampleRGB, sizeof m_sampleColor);
    RGBToLab(m_inputLab, m_sampleColor, m_colorServices);
    return true;
}

void CCurvesDlg::ShowQ() {
    char text[16] = "Point";
    if (m_nQ != 0) std::snprintf(text, sizeof text, "%d", m_nQ);
    SetDlgItemText(kIdCurvesQText, text);
}

void CCurvesDlg::SetGreyInput(double value) {
    for (double& channel : m_curveIn) channel = value;
}

void CCurvesDlg::UpdateReadouts(CWnd* graphWnd, CPoint point, bool fromCurrent) {
    const IccTable& curves = m_pLut->outputTable;
    if (fromCurrent) {
        m_graph.DrawMarker(m_curveIn[0], GraphWnd(), true, nullptr);
        ProcessIccTable(m_curveOut, m_curveIn, curves);
    } else if (graphWnd) {
        SetGreyInput(GraphValueAt(point));
        ProcessIccTable(m_curveOut, m_curveIn, curves);
    } else {
        // The sampled colour's CLUT output is where it enters the curves.
        ProcessLutTag(m_curveOut, m_inputLab, *m_pLut, nullptr, nullptr, m_curveIn);
    }
    m_bAdjEnabled = m_curveIn[0] == m_curveIn[1] && m_curveIn[1] == m_curveIn[2];
    GetDlgItem(kIdGraphAdjustUp)->EnableWindow(m_bAdjEnabled);
    GetDlgItem(kIdGraphAdjustDown)->EnableWindow(m_bAdjEnabled);
    ShowColourReadouts(m_curveIn, m_curveOut);
}

void CCurvesDlg::PaintReadouts() { UpdateReadouts(nullptr, CPoint{}, true); }

void CCurvesDlg::Pick(CPoint point) {
    UpdateReadouts(GraphWnd(), point, false);
    m_graph.DrawMarker(m_curveIn[0], GraphWnd(), true, nullptr);
}

void CCurvesDlg::SampleColorTaken(const double* rgb) {
    RGBToLab(m_inputLab, rgb, m_colorServices);
    UpdateReadouts(nullptr, CPoint{}, false);
}

void CCurvesDlg::OnStepLeft() {
    int a = static_cast<int>(m_curveIn[0] - 1);
    if (a < 0) {
        MessageBeep(MB_OK);
        a = 0;
    }
    SetGreyInput(a);
    UpdateReadouts(nullptr, CPoint{}, true);
    RedrawGraph();
}

void CCurvesDlg::OnStepRight() {
    int a = static_cast<int>(m_curveIn[0] + 1.01);
    if (a > 255) {
        MessageBeep(MB_OK);
        a = 255;
    }
    SetGreyInput(a);
    UpdateReadouts(nullptr, CPoint{}, true);
    RedrawGraph();
}

void CCurvesDlg::OnChannelBox(int channel) {
    const int box = kChannelBoxes[channel];
    if (IsDlgButtonChecked(box) == BST_CHECKED) {
        m_pSettings->channelMask |= kChannelBits[channel];
        // The chosen channel's input becomes everyone's: the input is grey.
        SetGreyInput(m_curveIn[channel]);
        UpdateReadouts(nullptr, CPoint{}, true);
    } else {
        m_pSettings->channelMask &= static_cast<uint8_t>(~kChannelBits[channel]);
    }
}

void CCurvesDlg::Adjust(double step) {
    for (int c = 0; c < 3; ++c)
        if (m_pSettings->channelMask & kChannelBits[c]) m_curveOut[c] += step;
    ApplyCurveOutput();
}

void CCurvesDlg::OnAdjUp() { Adjust(kAdjUp); }
void CCurvesDlg::OnAdjDown() { Adjust(kAdjDown); }

void CCurvesDlg::OnArrowUp() {
    if (m_bAdjEnabled) Adjust(kAdjUp);
}

void CCurvesDlg::OnArrowDown() {
    if (m_bAdjEnabled) Adjust(kAdjDown);
}

void CCurvesDlg::ApplyCurveOutput() {
    // Only the chosen channels' curves are written: rewriting the others
    // with their output at the input would move them, since the input
    // mostly falls between two entries. A fourth (K) curve is never chosen.
    unsigned chosen = 0;
    for (int c = 0; c < 3; ++c) {
        m_curveOut[c] = ClampTo(m_curveOut[c], 255.0);
        if (m_pSettings->channelMask & kChannelBits[c]) chosen |= 1u << c;
    }
    SetIccTable(m_pLut->outputTable, m_curveOut, static_cast<int>(m_curveIn[0]), 255, m_nQ, chosen);
    UpdateReadouts(nullptr, CPoint{}, true);
    RedrawGraph();
    SetModified(true);
}

void CCurvesDlg::OnQReleased() {
    m_nQ = static_cast<CSliderCtrl*>(GetDlgItem(kIdCurvesQSlider))->GetPos();
    ShowQ();
}

void CCurvesDlg::OnReset() {
    // The input stays; the readouts follow the profile's curves.
    const TablePartEditor editor{*this, *m_pAppState->document, TablePart::OutputTables,
                                 [this] {
                                     UpdateReadouts(nullptr, CPoint{}, true);
                                     RedrawGraph();
                                 },
                                 [this](bool modified) { SetModified(modified); }};
    ResetTablePart(editor, "Undo changes?", "Reset Out Table");
}

void CCurvesDlg::OnInitOutTable() {
    // The input is taken again from the sampled colour, through the new
    // curves.
    const TablePartEditor editor{*this, *m_pAppState->document, TablePart::OutputTables,
                                 [this] {
                                     UpdateReadouts(nullptr, CPoint{}, false);
                                     RedrawGraph();
                                 },
                                 [this](bool modified) { SetModified(modified); }};
    InitTablePart(editor, "Init Out Table", m_colorServices);
}
