/*
 * Each way of moving the input (a graph pick, a sampled colour, an arrow step) ends in
 * UpdateReadouts, which derives RGB from Lab, evaluates the whole working tag and fills the
 * readouts. OnInitDialog must run first, because it sets m_gridMax and the colour services these
 * conversions use.
 */
#include "ui/editors/results_dialog.h"

#include "colour/color_conversions.h"
#include "colour/lut_evaluation.h"
#include "ui/app_state.h"
#include "resources/accelerators_1027_ids.h"
#include "resources/dialog_1026_results_ids.h"
#include "ui/editors/lut_point_steps.h"
#include "ui/kit/message_box.h"

const MessageEntry<CResultsDlg> CResultsDlg::kMessages[] = {
    {Command, kCmdArrowLeft, &CResultsDlg::OnLeft},
    {Command, kCmdArrowRight, &CResultsDlg::OnRight},
    {EditEnter, kIdGraphLabL, &CResultsDlg::OnLabTyped},
    {EditEnter, kIdGraphLabA, &CResultsDlg::OnLabTyped},
    {EditEnter, kIdGraphLabB, &CResultsDlg::OnLabTyped},
};

CResultsDlg::CResultsDlg(CWnd* parent)
    : CGraphDialog(kResultsTemplate, "Results (All Sections) [", parent) {}

bool CResultsDlg::OnMessage(Message& m) {
    // The map is tried first; messages it does not match fall through to the graph dialog.
    return DispatchMessageMap(this, kMessages, m) || CGraphDialog::OnMessage(m);
}

std::span<const MessageEntry<CResultsDlg>> CResultsDlg::MessageMap() { return kMessages; }

bool CResultsDlg::OnInitDialog() {
    InitFrame();
    m_gridMax = m_pLut->clut.gridPoints - 1;
    m_colorServices = HostColorServices();
    m_graph.InitProfileGraph(m_colorServices, m_pLut, m_inputLab, 50);
    return true;
}

void CResultsDlg::UpdateReadouts(CWnd* graphWnd, CPoint point) {
    // Only a graph click moves L; calls with no window keep the Lab input and refresh everything
    // derived from it.
    if (graphWnd) m_inputLab[0] = GraphValueAt(point);
    LabToRGB(m_inputRGB, m_inputLab, m_colorServices);
    // Only the final output and the grid point are requested; the other stage outputs are passed
    // as null.
    ProcessLutTag(m_profileOut, m_inputLab, *m_pLut, nullptr, m_lutPoint, nullptr);
    ShowColourReadouts(m_inputRGB, m_profileOut);
    ShowLabReadouts(m_inputLab, m_lutPoint, m_gridMax);
}

void CResultsDlg::Pick(CPoint point) {
    UpdateReadouts(GraphWnd(), point);
    m_graph.DrawMarker(m_inputLab[0], GraphWnd(), true, nullptr);
}

void CResultsDlg::SampleColorTaken(const double* rgb) {
    RGBToLab(m_inputLab, rgb, m_colorServices);
    UpdateReadouts();
}

void CResultsDlg::StepLightness(bool right) {
    const LightnessStep step = StepWholeLightness(m_inputLab[0], right);
    // At a limit the returned value, 0 or 100, is still taken.
    if (step.limit) MessageBeep(MB_OK);
    m_inputLab[0] = step.lightness;
    UpdateReadouts();
    RedrawGraph();
}
