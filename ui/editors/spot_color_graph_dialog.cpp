/*
 * Wires the spot colour graph's commands to handlers and keeps the input colour, its grid position
 * and the CLUT output consistent with one another. The input changes through a graph pick (L from
 * the point), a sampled colour (RGB to Lab), arrow steps on L or grid steps on m_lutPoint. After
 * each such change UpdateReadouts derives m_inputRGB, m_lutPoint and m_clutOut from m_inputLab.
 * The output changes only through SetLutOutput, which edits the CLUT and marks the dialog
 * modified. OnInitDialog must run first: it fetches the colour services and m_gridMax that the
 * other methods use, and the snap flag and channel mask live in the caller's m_pSettings.
 */
#include "ui/editors/spot_color_graph_dialog.h"

#include <cmath>

#include "colour/color_conversions.h"
#include "colour/lut_editing.h"
#include "colour/lut_evaluation.h"
#include "document/edit_limits.h"
#include "ui/app_state.h"
#include "hostapi/settings_record.h"
#include "profile/icc_profile.h"
#include "resources/accelerators_1027_ids.h"
#include "resources/dialog_1025_spot_colour_graph_ids.h"
#include "resources/image_ids.h"
#include "ui/editors/lut_point_steps.h"
#include "ui/editors/editor_controls.h"
#include "ui/editors/table_part_commands.h"
#include "ui/kit/controls.h"
#include "ui/kit/message_box.h"

// Undo and Reset share OnReset, the up and down arrows act as the Adj buttons, and Enter in any of
// the three Lab fields goes to OnLabTyped.
const MessageEntry<CSpotColorGraphDlg> CSpotColorGraphDlg::kMessages[] = {
    {Command, kIdGraphReset, &CSpotColorGraphDlg::OnReset},
    {Command, kCmdUndo, &CSpotColorGraphDlg::OnReset},
    {Command, kIdSpotGraphInit, &CSpotColorGraphDlg::OnInitLutTable},
    {Command, kIdSpotGraphSnap, &CSpotColorGraphDlg::OnSnap},
    {Command, kIdSpotGraphLDown, &CSpotColorGraphDlg::OnLDown},
    {Command, kIdSpotGraphLUp, &CSpotColorGraphDlg::OnLUp},
    {Command, kIdSpotGraphADown, &CSpotColorGraphDlg::OnADown},
    {Command, kIdSpotGraphAUp, &CSpotColorGraphDlg::OnAUp},
    {Command, kIdSpotGraphBDown, &CSpotColorGraphDlg::OnBDown},
    {Command, kIdSpotGraphBUp, &CSpotColorGraphDlg::OnBUp},
    {Command, kIdGraphAdjustDown, &CSpotColorGraphDlg::OnAdjustDown},
    {Command, kIdGraphAdjustUp, &CSpotColorGraphDlg::OnAdjustUp},
    {Command, kIdGraphRedBox, &CSpotColorGraphDlg::OnRed},
    {Command, kIdGraphGreenBox, &CSpotColorGraphDlg::OnGreen},
    {Command, kIdGraphBlueBox, &CSpotColorGraphDlg::OnBlue},
    {Command, kCmdArrowLeft, &CSpotColorGraphDlg::OnLeft},
    {Command, kCmdArrowRight, &CSpotColorGraphDlg::OnRight},
    {Command, kCmdArrowUp, &CSpotColorGraphDlg::OnAdjustUp},
    {Command, kCmdArrowDown, &CSpotColorGraphDlg::OnAdjustDown},
    {EditEnter, kIdGraphLabL, &CSpotColorGraphDlg::OnLabTyped},
    {EditEnter, kIdGraphLabA, &CSpotColorGraphDlg::OnLabTyped},
    {EditEnter, kIdGraphLabB, &CSpotColorGraphDlg::OnLabTyped},
};

CSpotColorGraphDlg::CSpotColorGraphDlg(CWnd* parent)
    : CGraphDialog(kSpotColourGraphTemplate, "Spot Colors (LUT Table) [", parent) {}

bool CSpotColorGraphDlg::OnMessage(Message& m) {
    // This dialog's own table is tried first, and only unmatched messages reach CGraphDialog.
    return DispatchMessageMap(this, kMessages, m) || CGraphDialog::OnMessage(m);
}

std::span<const MessageEntry<CSpotColorGraphDlg>> CSpotColorGraphDlg::MessageMap() {
    return kMessages;
}

// The colour services must be fetched before InitLutGraph and the readouts use them; the check
// boxes mirror the settings, with mask bits 1, 2 and 4 standing for red, green and blue.
bool CSpotColorGraphDlg::OnInitDialog() {
    InitFrame();
    m_colorServices = HostColorServices();
    m_graph.InitLutGraph(m_colorServices, m_pLut, m_inputLab, 50);
    // This is the largest grid index per axis: a table with 33 grid points gives 32.
    m_gridMax = m_pLut->clut.gridPoints - 1;
    SetButtonIcon(*this, kIdGraphReset, kIconUndo);
    SetButtonIcon(*this, kIdSpotGraphInit, kIconInitTable);
    CheckDlgButton(kIdSpotGraphSnap, m_pSettings->snapToPoint ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kIdGraphRedBox, m_pSettings->channelMask & 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kIdGraphGreenBox, m_pSettings->channelMask & 2 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kIdGraphBlueBox, m_pSettings->channelMask & 4 ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

void CSpotColorGraphDlg::UpdateReadouts(CWnd* graphWnd, CPoint point) {
    // Only L comes from the point; a and b keep their values.
    if (graphWnd) m_inputLab[0] = GraphValueAt(point);
    // Snapping is applied here, before anything is derived, so the RGB, the grid position and the
    // CLUT output all follow the snapped L.
    if (m_pSettings->snapToPoint)
        m_inputLab[0] = SnapLightness(m_inputLab[0], m_gridMax, m_pLut->precision == 16);
    // The order matters: ProcessLutTag fills m_lutPoint and m_clutOut, and both readout calls
    // below read them.
    LabToRGB(m_inputRGB, m_inputLab, m_colorServices);
    ProcessLutTag(nullptr, m_inputLab, *m_pLut, nullptr, m_lutPoint, m_clutOut);
    ShowColourReadouts(m_inputRGB, m_clutOut);
    ShowLabReadouts(m_inputLab, m_lutPoint, m_gridMax);
    // The group title returns to "Profile Input" here; StepLutPoint sets "LUT Input" only after
    // calling this method, so its title survives.
    SetDlgItemText(kIdGraphInputGroup, "Profile Input");
}

void CSpotColorGraphDlg::Pick(CPoint point) {
    UpdateReadouts(GraphWnd(), point);
    // The marker uses m_inputLab[0] after UpdateReadouts, which is the snapped L when snapping is
    // on.
    m_graph.DrawMarker(m_inputLab[0], GraphWnd(), true, nullptr);
}

void CSpotColorGraphDlg::SampleColorTaken(const double* rgb) {
    // The sampled RGB becomes the input Lab; UpdateReadouts without a window keeps that Lab and
    // derives the rest from it.
    RGBToLab(m_inputLab, rgb, m_colorServices);
    UpdateReadouts();
}

void CSpotColorGraphDlg::SetLutOutput(const double* target) {
    // AdjustLutToTarget changes the CLUT around the input's grid position, so the readouts are
    // recomputed and the graph redrawn from the new table.
    AdjustLutToTarget(*m_pLut, m_inputLab, m_lutPoint, target, kGraphTolerance, kAdjustPasses, m_clutOut);
    UpdateReadouts();
    RedrawGraph();
    SetModified(true);
}

void CSpotColorGraphDlg::Adjust(bool up) {
    // The target comes from the current CLUT output, moved up or down only in the channels the
    // mask selects.
    AdjustTarget(m_target, m_clutOut, m_pSettings->channelMask, up);
    SetLutOutput(m_target);
}

// The button handlers pass half as false for L and as true for a and b.
void CSpotColorGraphDlg::StepLutPoint(int axis, bool up, bool half) {
    m_lutPoint[axis] = StepGridPosition(m_lutPoint[axis], up, half, m_gridMax);
    // The input Lab is rebuilt from the grid position so that it lies on that grid point;
    // UpdateReadouts then derives m_lutPoint again from it.
    GridPositionToLab(m_inputLab, m_lutPoint, m_gridMax, m_pLut->precision == 16);
    UpdateReadouts();
    RedrawGraph();
    SetDlgItemText(kIdGraphInputGroup, "LUT Input");
}

void CSpotColorGraphDlg::MoveLightness(double lightness, bool limit) {
    // At an end of the axis the step still applies; the beep only signals the limit.
    if (limit) MessageBeep(MB_OK);
    m_inputLab[0] = lightness;
    UpdateReadouts();
    RedrawGraph();
}

void CSpotColorGraphDlg::OnLeft() {
    // The step depends on the current L, its grid position, the snap setting and the table
    // precision.
    const LightnessStep step = StepLightnessLeft(m_inputLab[0], m_lutPoint[0], m_pSettings->snapToPoint,
                                                 m_gridMax, m_pLut->precision == 16);
    MoveLightness(step.lightness, step.limit);
}

void CSpotColorGraphDlg::OnRight() {
    const LightnessStep step = StepLightnessRight(m_inputLab[0], m_lutPoint[0], m_pSettings->snapToPoint,
                                                  m_gridMax, m_pLut->precision == 16);
    MoveLightness(step.lightness, step.limit);
}

void CSpotColorGraphDlg::OnSnap() {
    // The new value is stored in the caller's settings, and the readouts are refreshed at once so
    // that the snap takes effect.
    m_pSettings->snapToPoint = IsDlgButtonChecked(kIdSpotGraphSnap) == BST_CHECKED;
    UpdateReadouts();
}

void CSpotColorGraphDlg::SetChannel(int box, uint8_t bit) {
    // Only this channel's bit changes: with red, green and blue all set (7), clearing green leaves
    // 5.
    if (IsDlgButtonChecked(box) == BST_CHECKED)
        m_pSettings->channelMask |= bit;
    else
        m_pSettings->channelMask &= static_cast<uint8_t>(~bit);
}

TablePartEditor CSpotColorGraphDlg::PartEditor() {
    // The editor binds the colour table, and its showPart callback recomputes the readouts and
    // redraws after Reset or Init.
    return {*this, *m_pAppState->document, TablePart::ColourTable,
            [this] {
                UpdateReadouts();
                RedrawGraph();
            },
            [this](bool modified) { SetModified(modified); }};
}

void CSpotColorGraphDlg::OnReset() { ResetTablePart(PartEditor(), "Undo changes?", "Reset LUT Table"); }

void CSpotColorGraphDlg::OnInitLutTable() { InitTablePart(PartEditor(), "Init LUT Table", m_colorServices); }
