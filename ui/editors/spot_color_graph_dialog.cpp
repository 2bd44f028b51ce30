#include "ui/editors/spot_color_graph_dialog.h"

#include <cmath>

#include "colour/color_conversions.h"
#include "colour/lut_editing.h"
#include "colour/lut_evaluation.h"
#include "document/edit_limits.h"
#include "ui/app_state.h"
#include "hostapi/settings_record.h"
#include "profile/icc_profile.h"
#include "ui/editors/lut_point_steps.h"
#include "ui/editors/editor_controls.h"
#include "ui/editors/table_part_commands.h"
#include "ui/kit/controls.h"
#include "ui/kit/message_box.h"

namespace {

constexpr int kInputGroup = 1114, kSnapBox = 1086;
constexpr int kResetButton = 1077, kInitButton = 1075;
constexpr int kRedBox = 1116, kGreenBox = 1118, kBlueBox = 1119;

}  // namespace

const MessageEntry<CSpotColorGraphDlg> CSpotColorGraphDlg::kMessages[] = {
    {Command, kResetButton, &CSpotColorGraphDlg::OnReset},
    {Command, 57643, &CSpotColorGraphDlg::OnReset},
    {Command, kInitButton, &CSpotColorGraphDlg::OnInitLutTable},
    {Command, kSnapBox, &CSpotColorGraphDlg::OnSnap},
    {Command, 1064, &CSpotColorGraphDlg::OnLDown},
    {Command, 1065, &CSpotColorGraphDlg::OnLUp},
    {Command, 1066, &CSpotColorGraphDlg::OnADown},
    {Command, 1067, &CSpotColorGraphDlg::OnAUp},
    {Command, 1070, &CSpotColorGraphDlg::OnBDown},
    {Command, 1071, &CSpotColorGraphDlg::OnBUp},
    {Command, 1112, &CSpotColorGraphDlg::OnAdjustDown},
    {Command, 1115, &CSpotColorGraphDlg::OnAdjustUp},
    {Command, kRedBox, &CSpotColorGraphDlg::OnRed},
    {Command, kGreenBox, &CSpotColorGraphDlg::OnGreen},
    {Command, kBlueBox, &CSpotColorGraphDlg::OnBlue},
    {Command, 32794, &CSpotColorGraphDlg::OnLeft},
    {Command, 32795, &CSpotColorGraphDlg::OnRight},
    {Command, 32796, &CSpotColorGraphDlg::OnAdjustUp},
    {Command, 32797, &CSpotColorGraphDlg::OnAdjustDown},
};

CSpotColorGraphDlg::CSpotColorGraphDlg(CWnd* parent)
    : CGraphDialog(1025, "Spot Colors (LUT Table) [", parent) {}

bool CSpotColorGraphDlg::OnMessage(Message& m) {
    return DispatchMessageMap(this, kMessages, m) || CGraphDialog::OnMessage(m);
}

bool CSpotColorGraphDlg::OnInitDialog() {
    InitFrame();
    m_colorServices = HostColorServices();
    m_graph.InitLutGraph(m_colorServices, m_pLut, m_inputLab, 50);
    m_gridMax = m_pLut->clut.gridPoints - 1;
    SetButtonIcon(*this, kResetButton, 1023);
    SetButtonIcon(*this, kInitButton, 1024);
    CheckDlgButton(kSnapBox, m_pSettings->snapToPoint ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kRedBox, m_pSettings->channelMask & 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kGreenBox, m_pSettings->channelMask & 2 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kBlueBox, m_pSettings->channelMask & 4 ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

void CSpotColorGraphDlg::UpdateReadouts(CWnd* graphWnd, CPoint point) {
    if (graphWnd) m_inputLab[0] = GraphValueAt(point);
    if (m_pSettings->snapToPoint) m_inputLab[0] = SnapLightness(m_inputLab[0], m_gridMax);
    LabToRGB(m_inputRGB, m_inputLab, m_colorServices);
    ProcessLutTag(nullptr, m_inputLab, *m_pLut, nullptr, m_lutPoint, m_clutOut);
    ShowColourReadouts(m_inputRGB, m_clutOut);
    ShowLabReadouts(m_inputLab, m_lutPoint, m_gridMax);
    SetDlgItemText(kInputGroup, "Profile Input");
}

void CSpotColorGraphDlg::Pick(CPoint point) {
    UpdateReadouts(GraphWnd(), point);
    m_graph.DrawMarker(m_inputLab[0], GraphWnd(), true, nullptr);
}

void CSpotColorGraphDlg::SampleColorTaken(const double* rgb) {
    RGBToLab(m_inputLab, rgb, m_colorServices);
    UpdateReadouts();
}

void CSpotColorGraphDlg::SetLutOutput(const double* target) {
    AdjustLutToTarget(*m_pLut, m_inputLab, m_lutPoint, target, kGraphTolerance, kAdjustPasses, m_clutOut);
    UpdateReadouts();
    RedrawGraph();
    SetModified(true);
}

void CSpotColorGraphDlg::Adjust(bool up) {
    AdjustTarget(m_target, m_clutOut, m_pSettings->channelMask, up);
    SetLutOutput(m_target);
}

void CSpotColorGraphDlg::StepLutPoint(int axis, bool up, bool half) {
    m_lutPoint[axis] = StepGridPosition(m_lutPoint[axis], up, half, m_gridMax);
    GridPositionToLab(m_inputLab, m_lutPoint, m_gridMax);
    UpdateReadouts();
    RedrawGraph();
    SetDlgItemText(kInputGroup, "LUT Input");
}

void CSpotColorGraphDlg::MoveLightness(double lightness, bool limit) {
    if (limit) MessageBeep(MB_OK);
    m_inputLab[0] = lightness;
    UpdateReadouts();
    RedrawGraph();
}

void CSpotColorGraphDlg::OnLeft() {
    const LightnessStep step =
        StepLightnessLeft(m_inputLab[0], m_lutPoint[0], m_pSettings->snapToPoint, m_gridMax);
    MoveLightness(step.lightness, step.limit);
}

void CSpotColorGraphDlg::OnRight() {
    const LightnessStep step =
        StepLightnessRight(m_inputLab[0], m_lutPoint[0], m_pSettings->snapToPoint, m_gridMax);
    MoveLightness(step.lightness, step.limit);
}

void CSpotColorGraphDlg::OnSnap() {
    m_pSettings->snapToPoint = IsDlgButtonChecked(kSnapBox) == BST_CHECKED;
    UpdateReadouts();
}

void CSpotColorGraphDlg::SetChannel(int box, uint8_t bit) {
    if (IsDlgButtonChecked(box) == BST_CHECKED)
        m_pSettings->channelMask |= bit;
    else
        m_pSettings->channelMask &= static_cast<uint8_t>(~bit);
}

TablePartEditor CSpotColorGraphDlg::PartEditor() {
    return {*this, *m_pAppState->document, TablePart::ColourTable,
            [this] {
                UpdateReadouts();
                RedrawGraph();
            },
            [this](bool modified) { SetModified(modified); }};
}

void CSpotColorGraphDlg::OnReset() { ResetTablePart(PartEditor(), "Undo changes?", "Reset LUT Table"); }

void CSpotColorGraphDlg::OnInitLutTable() { InitTablePart(PartEditor(), "Init LUT Table", m_colorServices); }
