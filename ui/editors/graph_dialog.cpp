/*
 * Implements the frame shared by the graph editors. The message map sends painting, the mode
 * radios, the Sample Color button and the mouse to handlers here, and anything unmatched goes to
 * CDialog. Presses and drags over the graph control call the derived Pick hook. Painting calls
 * PaintReadouts and draws the graph unless the Sample Color dialog is open. The mode radios write
 * graphMode into the settings record and redraw. m_pSettings and m_pAppState must be set before
 * InitFrame, which reads both.
 */
#include "ui/editors/graph_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ui/preview/swatch.h"
#include "ui/app_state.h"
#include "hostapi/settings_record.h"
#include "resources/image_ids.h"
#include "ui/editors/editor_title.h"
#include "ui/editors/sample_color_dialog.h"
#include "ui/editors/editor_controls.h"
#include "ui/editors/typed_field.h"
#include "ui/kit/controls.h"
#include "ui/kit/cursor.h"

namespace {

// One caption, stacked one letter per line, and eleven values, which SetAxisLabels writes into
// kIdGraphFirstAxisValue and the ten ids after it.
struct AxisLabels {
    const char* caption;
    const char* values[11];  // top to bottom
};
// 255 down to 0 in steps of 25.5, rounded: 229.5 shows as 230 and 127.5 as 128.
constexpr AxisLabels kOutputLabels = {
    "O\nU\nT\nP\nU\nT",
    {"255", "230", "204", "179", "153", "128", "102", "77", "51", "26", "0"}};
// The text is fixed at plus or minus 50, so it matches the curves only when the graph's half range
// is 50, since DifferenceRow spans `range` units each way.
constexpr AxisLabels kDifferenceLabels = {
    "D\nI\nF\nF\nE\nR\nE\nN\nC\nE",
    {"+50", "+40", "+30", "+20", "+10", "0", "-10", "-20", "-30", "-40", "-50"}};

constexpr const char* kColourFormat = "%3.0f";
constexpr const char* kLabFormat = "%4.0f";
constexpr const char* kGridFormat = "%5.1f";

}  // namespace

void SetReadout(CDialog& dialog, int id, const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    dialog.SetDlgItemText(id, text);
}

// Example: input 100 and output 130 give 70. Input 200 and output 50 give 350, which is clamped to
// 255.
void DifferenceColour(double* out, const double* input, const double* output) {
    for (int c = 0; c < 3; ++c) out[c] = std::clamp(2 * input[c] - output[c], 0.0, 255.0);
}

// Painting and the mouse messages match any id. The three commands match only their buttons.
const MessageEntry<CGraphDialog> CGraphDialog::kMessages[] = {
    {Paint, kAnyId, &CGraphDialog::OnPaint},
    {Command, kIdGraphOutputMode, &CGraphDialog::OnOutput},
    {Command, kIdGraphDifferenceMode, &CGraphDialog::OnDifference},
    {Command, kIdGraphSample, &CGraphDialog::OnSampleColor},
    {LButtonDown, kAnyId, &CGraphDialog::OnLButtonDown},
    {MouseMove, kAnyId, &CGraphDialog::OnMouseMove},
    {LButtonUp, kAnyId, &CGraphDialog::OnLButtonUp},
};

CGraphDialog::CGraphDialog(int templateId, const char* titlePrefix, CWnd* parent)
    : CDialog(templateId, parent), m_titlePrefix(titlePrefix) {}

// The frame map is tried first, then CDialog. A derived dialog calls this after its own map.
bool CGraphDialog::OnMessage(Message& m) {
    return DispatchMessageMap(this, kMessages, m) || CDialog::OnMessage(m);
}

std::span<const MessageEntry<CGraphDialog>> CGraphDialog::MessageMap() { return kMessages; }

ColorServicesProc CGraphDialog::HostColorServices() const {
    // Null when the app state has no host filter record.
    return m_pAppState->filterRecord ? m_pAppState->filterRecord->colorServices : nullptr;
}

// Only 1 means Difference. 0 and every other value mean Output.
bool CGraphDialog::DifferenceMode() const { return m_pSettings->graphMode == 1; }

void CGraphDialog::InitFrame() {
    // Leaves the editor unmodified: Cancel is the default button and Reset is disabled.
    SetModified(false);
    m_bTracking = false;
    m_bSampling = false;
    SetButtonIcon(*this, kIdGraphSample, kIconSample);
    SetAxisLabels(DifferenceMode());
    // Only the radio matching the stored mode is checked. The other keeps its state from the
    // template.
    CheckDlgButton(DifferenceMode() ? kIdGraphDifferenceMode : kIdGraphOutputMode, BST_CHECKED);
}

void CGraphDialog::SetModified(bool modified) {
    m_bModified = modified;
    SetEditorModified(*this, m_titlePrefix, *m_pAppState, modified);
}

void CGraphDialog::SetAxisLabels(bool differenceMode) {
    const AxisLabels& labels = differenceMode ? kDifferenceLabels : kOutputLabels;
    SetDlgItemText(kIdGraphAxisCaption, labels.caption);
    for (int j = 0; j < 11; ++j) SetDlgItemText(kIdGraphFirstAxisValue + j, labels.values[j]);
}

bool CGraphDialog::IsInGraph(int x, int y) const {
    const CWnd* graph = GraphWnd();
    if (!graph) return false;
    CRect rect;
    graph->GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect.left <= x && x <= rect.right && rect.top <= y && y <= rect.bottom;
}

// PointToValue expects screen coordinates and converts them to the graph control's own client area
// itself.
double CGraphDialog::GraphValueAt(CPoint point) {
    ClientToScreen(&point);
    return m_graph.PointToValue(GraphWnd(), point);
}

// The background is erased, so DrawLUTGraph draws the marker without inverting the old column
// back.
void CGraphDialog::RedrawGraph() { m_graph.DrawLUTGraph(GraphWnd(), DifferenceMode(), true); }

void CGraphDialog::ShowColourReadouts(const double* input, const double* output) {
    double difference[3];
    DifferenceColour(difference, input, output);
    SetSwatch(GetDlgItem(kIdGraphInputSwatch), input);
    SetSwatch(GetDlgItem(kIdGraphOutputSwatch), output);
    const int inputIds[3] = {kIdGraphInputRed, kIdGraphInputGreen, kIdGraphInputBlue};
    const int outputIds[3] = {kIdGraphOutputRed, kIdGraphOutputGreen, kIdGraphOutputBlue};
    const int differenceIds[3] = {kIdGraphDifferenceRed, kIdGraphDifferenceGreen,
                                  kIdGraphDifferenceBlue};
    for (int c = 0; c < 3; ++c) {
        SetReadout(*this, inputIds[c], kColourFormat, input[c]);
        SetReadout(*this, outputIds[c], kColourFormat, output[c]);
        // The readout shows output minus input, for example +30 for 100 to 130. The swatch beside
        // it shows 2 x input - output, which is 70 here.
        SetReadout(*this, differenceIds[c], kColourFormat, output[c] - input[c]);
    }
    SetSwatch(GetDlgItem(kIdGraphDifferenceSwatch), difference);
}

void CGraphDialog::ShowLabReadouts(const double* lab, const double* lutPoint, int gridMax) {
    SetReadout(*this, kIdGraphLabL, kLabFormat, lab[0]);
    SetReadout(*this, kIdGraphLabA, kLabFormat, lab[1]);
    SetReadout(*this, kIdGraphLabB, kLabFormat, lab[2]);
    // Integer half, so gridMax 32 and 33 both centre on 16. An a of 20 then reads 4.0.
    const int centre = gridMax / 2;
    SetReadout(*this, kIdGraphLutPointL, kGridFormat, lutPoint[0]);
    SetReadout(*this, kIdGraphLutPointA, kGridFormat, lutPoint[1] - centre);
    SetReadout(*this, kIdGraphLutPointB, kGridFormat, lutPoint[2] - centre);
}

void CGraphDialog::OnPaint() {
    BeginPaint();
    // While Sample Color is open the paint is still begun and ended, so the region is validated,
    // but no readouts or graph are drawn.
    if (!m_bSampling) {
        PaintReadouts();
        // Not erasing makes DrawMarker invert the previous marker column back before drawing the
        // new one.
        m_graph.DrawLUTGraph(GraphWnd(), DifferenceMode(), false);
    }
    EndPaint();
}

void CGraphDialog::OnOutput() {
    // Storing the mode in the settings makes the next InitFrame start in it. The other radio is
    // unchecked explicitly here.
    m_pSettings->graphMode = 0;
    CheckDlgButton(kIdGraphDifferenceMode, BST_UNCHECKED);
    SetAxisLabels(false);
    m_graph.DrawLUTGraph(GraphWnd(), false, true);
}

void CGraphDialog::OnDifference() {
    m_pSettings->graphMode = 1;
    CheckDlgButton(kIdGraphOutputMode, BST_UNCHECKED);
    SetAxisLabels(true);
    m_graph.DrawLUTGraph(GraphWnd(), true, true);
}

void CGraphDialog::OnSampleColor() {
    CSampleColorDlg sample;
    sample.m_pAppState = m_pAppState;
    // Copies sizeof m_pickedRGB bytes, so the array returned by SampleColorStart must be at least
    // that large.
    std::memcpy(sample.m_pickedRGB, SampleColorStart(), sizeof sample.m_pickedRGB);
    // The flag suppresses graph painting for as long as the modal dialog runs. It is cleared
    // afterwards on both the normal path and the exception path.
    m_bSampling = true;
    try {
        if (sample.DoModal() == IDOK) {
            SampleColorTaken(sample.m_pickedRGB);
            RedrawGraph();
        }
    } catch (...) {
        // Whatever the sampling raised is dropped; the editor stays usable.
    }
    m_bSampling = false;
}

void CGraphDialog::OnLabTyped(const Message& m) {
    double* lab = TypedLab();
    if (!lab) return;
    // The L id maps to 0 and the a id to 1. Any other id is taken as b.
    const int axis = m.id == kIdGraphLabL ? 0 : m.id == kIdGraphLabA ? 1 : 2;
    // When TakeTypedValue refuses the text, nothing is repainted.
    if (!TakeTypedValue(*this, m.id, kLabRanges[axis], kLabFormat, lab[axis])) return;
    PaintReadouts();
    RedrawGraph();
}

void CGraphDialog::OnLButtonDown(unsigned, CPoint point) {
    // Tracking starts even for a press outside the graph, so a drag that enters the graph later
    // still picks.
    m_bTracking = true;
    if (IsInGraph(point.x, point.y)) Pick(point);
}

void CGraphDialog::OnMouseMove(unsigned, CPoint point) {
    if (m_bTracking && IsInGraph(point.x, point.y)) Pick(point);
}

void CGraphDialog::OnLButtonUp(unsigned, CPoint) { m_bTracking = false; }

bool CGraphDialog::OnSetCursor(CWnd* wnd, int hitTest, int message) {
    CPoint point;
    // GetCursorPos returns screen coordinates, which are converted to the dialog's client area
    // before the graph test.
    if (hitTest == HTCLIENT && GetCursorPos(&point)) {
        ScreenToClient(&point);
        if (IsInGraph(point.x, point.y)) {
            SetCursor(m_pAppState->pickCursor);
            return true;
        }
    }
    // Outside the graph, or outside the client area, the default cursor handling applies.
    return CDialog::OnSetCursor(wnd, hitTest, message);
}
