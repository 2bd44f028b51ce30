/*
 * Handlers of the Sample Color dialog. A radio button picks the preview layer, which ShowLayer and
 * OnPaint draw from the host's image, using the working tag for output and difference. A press or
 * drag over the drawn pixels samples one into m_pickedRGB, and UpdateReadouts derives Lab, a
 * nominal grid position and the meter positions from it. m_bTracking is set on press and cleared
 * on release, so a drag keeps sampling. OnInitDialog must run before painting, because it sets the
 * meter ranges and the grid size.
 */
#include "ui/editors/sample_color_dialog.h"

#include <cmath>

#include "colour/color_conversions.h"
#include "colour/table_units.h"
#include "document/profile_document.h"
#include "ui/preview/preview_window.h"
#include "ui/preview/swatch.h"
#include "ui/app_state.h"
#include "resources/dialog_1015_sample_colour_ids.h"
#include "ui/editors/graph_dialog.h"
#include "ui/kit/controls.h"
#include "ui/kit/cursor.h"

namespace {


// A layer's radio button and the caption shown above the image when that layer is chosen.
struct Layer {
    int radio;
    const char* label;
};
// Indexed by PreviewLayer.
constexpr Layer kLayers[] = {
    {kIdSampleInput, "Current Layer:(Input)"},
    {kIdSampleOutput, "Current Layer:(Output)"},
    {kIdSampleDifference, "Current Layer:(Diff)"},
};

}  // namespace

const MessageEntry<CSampleColorDlg> CSampleColorDlg::kMessages[] = {
    {Paint, kAnyId, &CSampleColorDlg::OnPaint},
    {Command, kIdSampleInput, &CSampleColorDlg::OnInput},
    {Command, kIdSampleOutput, &CSampleColorDlg::OnOutput},
    {Command, kIdSampleDifference, &CSampleColorDlg::OnDifference},
    {LButtonDown, kAnyId, &CSampleColorDlg::OnLButtonDown},
    {MouseMove, kAnyId, &CSampleColorDlg::OnMouseMove},
    {LButtonUp, kAnyId, &CSampleColorDlg::OnLButtonUp},
};

CSampleColorDlg::CSampleColorDlg(CWnd* parent) : CDialog(kSampleColourTemplate, parent) {}

bool CSampleColorDlg::OnMessage(Message& m) {
    return DispatchMessageMap(this, kMessages, m) || CDialog::OnMessage(m);
}

std::span<const MessageEntry<CSampleColorDlg>> CSampleColorDlg::MessageMap() { return kMessages; }

bool CSampleColorDlg::OnInitDialog() {
    // The L meter reads 0..100; the a and b meters read 0..255, because UpdateReadouts shifts
    // those values by 128.
    static_cast<CProgressCtrl*>(GetDlgItem(kIdSampleLMeter))->SetRange(0, 100);
    static_cast<CProgressCtrl*>(GetDlgItem(kIdSampleAMeter))->SetRange(0, 255);
    static_cast<CProgressCtrl*>(GetDlgItem(kIdSampleBMeter))->SetRange(0, 255);
    m_nLayer = kLayerInput;
    // For example, 33 grid points give m_gridMax 32 and m_halfGrid 16.
    m_gridMax = m_pAppState->document->workLut.tag().clut.gridPoints - 1;
    m_halfGrid = m_gridMax * 0.5;
    CheckDlgButton(kIdSampleInput, BST_CHECKED);
    m_bTracking = false;
    return true;
}

void CSampleColorDlg::OnPaint() {
    BeginPaint();
    // The input layer needs no tag, so null is passed for it.
    const LutTag* tag = m_nLayer == kLayerInput ? nullptr : &m_pAppState->document->workLut.tag();
    DisplayImageInWnd(m_pAppState->filterRecord, GetDlgItem(kIdSampleImage), m_nLayer, tag, false);
    UpdateReadouts();  // the swatch with it
    EndPaint();
}

void CSampleColorDlg::UpdateReadouts() {
    SetSwatch(GetDlgItem(kIdSampleSwatch), m_pickedRGB);
    for (int c = 0; c < 3; ++c) SetReadout(*this, kIdSampleRed + c, "%3.0f", m_pickedRGB[c]);
    RGBToLab(m_pickedLab, m_pickedRGB, m_pAppState->filterRecord->colorServices);
    for (int c = 0; c < 3; ++c) SetReadout(*this, kIdSampleLabL + c, "%4.0f", m_pickedLab[c]);
    // Where the colour would sit in the grid if the tag's matrix and input
    // tables were the identity; the tag itself is not evaluated.
    const int gridMax = static_cast<int>(m_gridMax);
    const bool sixteen = m_pAppState->document->workLut.tag().precision == 16;
    SetReadout(*this, kIdSampleLutPointL, "%5.1f", LightnessToGridStep(m_pickedLab[0], gridMax, sixteen));
    // a and b are shown relative to the middle of the grid: with 33 points, grid step 16 reads
    // 0.0.
    SetReadout(*this, kIdSampleLutPointA, "%5.1f", AbToGridStep(m_pickedLab[1], gridMax, sixteen) - m_halfGrid);
    SetReadout(*this, kIdSampleLutPointB, "%5.1f", AbToGridStep(m_pickedLab[2], gridMax, sixteen) - m_halfGrid);
    static_cast<CProgressCtrl*>(GetDlgItem(kIdSampleLMeter))->SetPos(static_cast<int>(m_pickedLab[0]));
    // An a of -128 sits at 0 and 127 at 255; the cast truncates toward zero before the shift.
    static_cast<CProgressCtrl*>(GetDlgItem(kIdSampleAMeter))->SetPos(static_cast<int>(m_pickedLab[1]) + 128);
    static_cast<CProgressCtrl*>(GetDlgItem(kIdSampleBMeter))->SetPos(static_cast<int>(m_pickedLab[2]) + 128);
}

// `layer` indexes kLayers, so it must be 0, 1 or 2; every other layer's radio is cleared, and the
// chosen one is not touched here.
void CSampleColorDlg::ShowLayer(int32_t layer) {
    SetDlgItemText(kIdSampleLayerLabel, kLayers[layer].label);
    for (const Layer& other : kLayers)
        if (other.radio != kLayers[layer].radio) CheckDlgButton(other.radio, BST_UNCHECKED);
    m_nLayer = layer;
    const LutTag* tag = layer == kLayerInput ? nullptr : &m_pAppState->document->workLut.tag();
    DisplayImageInWnd(m_pAppState->filterRecord, GetDlgItem(kIdSampleImage), layer, tag, false);
}

void CSampleColorDlg::OnInput() { ShowLayer(kLayerInput); }
void CSampleColorDlg::OnOutput() { ShowLayer(kLayerOutput); }
void CSampleColorDlg::OnDifference() { ShowLayer(kLayerDifference); }

CPoint CSampleColorDlg::ImageOrigin() const {
    // The preview draws from the control's client origin, inside its edge,
    // so the pixel sampled is the one under the mouse.
    CPoint origin{0, 0};
    // Screen coordinates bridge the image control's client space and the dialog's.
    GetDlgItem(kIdSampleImage)->ClientToScreen(&origin);
    ScreenToClient(&origin);
    return origin;
}

bool CSampleColorDlg::IsInImage(int x, int y) const {
    const CPoint origin = ImageOrigin();
    const int dx = x - origin.x, dy = y - origin.y;
    // outRect's right and bottom lie just outside the pixels the host delivered.
    const HostRect& shown = m_pAppState->filterRecord->outRect;
    return shown.left <= dx && shown.top <= dy && dx < shown.right && dy < shown.bottom;
}

void CSampleColorDlg::Sample(CPoint point) {
    const CPoint origin = ImageOrigin();
    const CPoint pixel{point.x - origin.x, point.y - origin.y};
    // Readouts change only when the host reports a sampled pixel; otherwise the last colour stays.
    if (SampleImageColor(m_pAppState->filterRecord, kSpaceRGB, m_pickedRGB, pixel))
        UpdateReadouts();
}

void CSampleColorDlg::OnLButtonDown(unsigned, CPoint point) {
    // Tracking starts even outside the image, so a drag that begins elsewhere starts sampling once
    // it enters the image.
    m_bTracking = true;
    if (IsInImage(point.x, point.y)) Sample(point);
}

void CSampleColorDlg::OnMouseMove(unsigned, CPoint point) {
    if (m_bTracking && IsInImage(point.x, point.y)) Sample(point);
}

// Release ends sampling wherever it happens, including outside the image.
void CSampleColorDlg::OnLButtonUp(unsigned, CPoint) { m_bTracking = false; }

bool CSampleColorDlg::OnSetCursor(CWnd* wnd, int hitTest, int message) {
    CPoint point;
    // The pick cursor replaces the base handling only over the client area, and only where the
    // point lies on the image.
    if (hitTest == HTCLIENT && GetCursorPos(&point)) {
        ScreenToClient(&point);
        if (IsInImage(point.x, point.y)) {
            SetCursor(m_pAppState->pickCursor);
            return true;
        }
    }
    return CDialog::OnSetCursor(wnd, hitTest, message);
}
