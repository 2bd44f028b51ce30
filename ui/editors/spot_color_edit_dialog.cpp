/*
 * Runs the numeric spot colour editor. The input is held twice, as m_inputRGB and m_inputLab; an
 * edit to either re-derives the other through the host's colour services. UpdateDisplay then
 * evaluates the working tag into m_inputStage, m_calPoint, m_clutOut and m_finalOut and fills
 * every readout. The output bars change the CLUT at m_calPoint through AdjustLutToTarget, and the
 * step buttons move m_calPoint and recover the input through the inverse matrix. Undo and Init act
 * through a TablePartEditor. OnInitDialog must run first, because it sets the bar ranges,
 * m_halfGrid and the input from the settings.
 */
#include "ui/editors/spot_color_edit_dialog.h"

#include <cmath>
#include <cstring>

#include "colour/color_conversions.h"
#include "colour/colour_ranges.h"
#include "colour/lut_editing.h"
#include "colour/lut_evaluation.h"
#include "document/edit_limits.h"
#include "document/profile_document.h"
#include "hostapi/error.h"
#include "ui/preview/swatch.h"
#include "ui/app_state.h"
#include "hostapi/settings_record.h"
#include "profile/icc_profile.h"
#include "resources/accelerators_1027_ids.h"
#include "resources/dialog_1007_spot_colour_edit_ids.h"
#include "resources/image_ids.h"
#include "ui/editors/editor_title.h"
#include "ui/editors/graph_dialog.h"
#include "ui/editors/lut_point_steps.h"
#include "ui/editors/sample_color_dialog.h"
#include "ui/editors/editor_controls.h"
#include "ui/editors/table_part_commands.h"
#include "ui/editors/typed_field.h"
#include "ui/kit/controls.h"
#include "ui/kit/message_box.h"

namespace {

// One vertical bar of the input colour and its readout. The largest value
// stands at the top: value = offset - position, position = offset - trunc(value).
struct InputBar {
    int bar;
    int readout;
    int top;     // range 0..top
    // The position of value 0; RGB uses 255, so red 0 sits at position 255 and red 255 at position
    // 0.
    int offset;
    const char* format;
};

constexpr InputBar kRGBBars[3] = {
    {kIdSpotEditRedBar, kIdSpotEditRed, 255, 255, "%3.0f"},
    {kIdSpotEditGreenBar, kIdSpotEditGreen, 255, 255, "%3.0f"},
    {kIdSpotEditBlueBar, kIdSpotEditBlue, 255, 255, "%3.0f"},
};
// L 0..100 on 0..100, a and b -128..127 on 0..255.
constexpr InputBar LabBar(int bar, int readout, ValueRange range) {
    // top spans the range and offset is its high end. For a, -128..127 gives top 255 and offset
    // 127, so a -128 sits at position 255 and a 127 at position 0.
    return {bar, readout, static_cast<int>(range.high - range.low), static_cast<int>(range.high), "%4.0f"};
}
constexpr InputBar kLabBars[3] = {
    LabBar(kIdSpotEditLBar, kIdSpotEditLabL, kLabRanges[0]),
    LabBar(kIdSpotEditABar, kIdSpotEditLabA, kLabRanges[1]),
    LabBar(kIdSpotEditBBar, kIdSpotEditLabB, kLabRanges[2]),
};
// These pin the ranges that the L and a bars were laid out for, so a change to kLabRanges that
// moves them fails to compile.
static_assert(kLabBars[0].top == 100 && kLabBars[0].offset == 100);
static_assert(kLabBars[1].top == 255 && kLabBars[1].offset == 127);

// Returns null for an id that is none of the three readouts; OnLabTyped ignores such ids.
const InputBar* FindReadout(const InputBar (&bars)[3], int id) {
    for (const InputBar& b : bars)
        if (b.readout == id) return &b;
    return nullptr;
}

// The CLUT output bars, red, green, blue; position = the output rounded.
constexpr int kOutputBars[3] = {kIdSpotEditLutRedBar, kIdSpotEditLutGreenBar,
                                kIdSpotEditLutBlueBar};
// These readout arrays are indexed by channel, 0 to 2, in the same order as the output bars.
constexpr int kClutReadouts[3] = {kIdSpotEditLutRed, kIdSpotEditLutGreen, kIdSpotEditLutBlue};
constexpr int kFinalReadouts[3] = {kIdSpotEditOutputRed, kIdSpotEditOutputGreen,
                                   kIdSpotEditOutputBlue};
constexpr int kDifferenceReadouts[3] = {kIdSpotEditDifferenceRed, kIdSpotEditDifferenceGreen,
                                        kIdSpotEditDifferenceBlue};
constexpr int kValueReadouts[3] = {kIdSpotEditValueL, kIdSpotEditValueA, kIdSpotEditValueB};
constexpr int kCalPointReadouts[3] = {kIdSpotEditCalPointL, kIdSpotEditCalPointA,
                                      kIdSpotEditCalPointB};

constexpr const char* kTitlePrefix = "Spot Colors (LUT Table) [";

CScrollBar* Bar(const CDialog& dialog, int id) {
    return static_cast<CScrollBar*>(dialog.GetDlgItem(id));
}

const InputBar* FindBar(const InputBar (&bars)[3], int id) {
    for (const InputBar& b : bars)
        if (b.bar == id) return &b;
    return nullptr;
}

// Shows three channels in their readouts and puts their bars at the values;
// `rounding` 0.5 takes each value to the nearest position first.
void ShowInput(CSpotColorEditDlg& dialog, const InputBar (&bars)[3], const double* values,
               double rounding) {
    for (int i = 0; i < 3; ++i) {
        SetReadout(dialog, bars[i].readout, bars[i].format, values[i]);
        // The cast truncates toward zero. With rounding 0.5, a value of 49.6 takes position offset
        // - 50; with rounding 0.0 it takes offset - 49.
        Bar(dialog, bars[i].bar)->SetScrollPos(bars[i].offset - static_cast<int>(values[i] + rounding));
    }
}

}  // namespace

// The L point buttons share the L step handlers, and the undo accelerator shares the Undo button's
// handler.
const MessageEntry<CSpotColorEditDlg> CSpotColorEditDlg::kMessages[] = {
    {Paint, kAnyId, &CSpotColorEditDlg::OnPaint},
    {VScroll, kAnyId, &CSpotColorEditDlg::OnVScroll},
    {HScroll, kAnyId, &CSpotColorEditDlg::OnHScroll},
    {Command, kIdSpotEditLDown, &CSpotColorEditDlg::OnLDown},
    {Command, kIdSpotEditLUp, &CSpotColorEditDlg::OnLUp},
    {Command, kIdSpotEditADown, &CSpotColorEditDlg::OnADown},
    {Command, kIdSpotEditAUp, &CSpotColorEditDlg::OnAUp},
    {Command, kIdSpotEditBDown, &CSpotColorEditDlg::OnBDown},
    {Command, kIdSpotEditBUp, &CSpotColorEditDlg::OnBUp},
    {Command, kIdSpotEditLPointDown, &CSpotColorEditDlg::OnLDown},
    {Command, kIdSpotEditLPointUp, &CSpotColorEditDlg::OnLUp},
    {Command, kIdSpotEditSnap, &CSpotColorEditDlg::OnSnap},
    {Command, kIdSpotEditUndo, &CSpotColorEditDlg::OnUndo},
    {Command, kCmdUndo, &CSpotColorEditDlg::OnUndo},
    {Command, kIdSpotEditInit, &CSpotColorEditDlg::OnInitLutTable},
    {Command, kIdSpotEditSample, &CSpotColorEditDlg::OnSampleColor},
    {EditEnter, kIdSpotEditLabL, &CSpotColorEditDlg::OnLabTyped},
    {EditEnter, kIdSpotEditLabA, &CSpotColorEditDlg::OnLabTyped},
    {EditEnter, kIdSpotEditLabB, &CSpotColorEditDlg::OnLabTyped},
};

CSpotColorEditDlg::CSpotColorEditDlg(CWnd* parent) : CDialog(kSpotColourEditTemplate, parent) {}

bool CSpotColorEditDlg::OnMessage(Message& m) {
    return DispatchMessageMap(this, kMessages, m) || CDialog::OnMessage(m);
}

std::span<const MessageEntry<CSpotColorEditDlg>> CSpotColorEditDlg::MessageMap() {
    return kMessages;
}

LutTag& CSpotColorEditDlg::WorkLut() const { return m_pAppState->document->workLut.tag(); }

// The part editor is given callbacks that re-evaluate the current input and set the modified mark.
TablePartEditor CSpotColorEditDlg::PartEditor() {
    return {*this, *m_pAppState->document, TablePart::ColourTable, [this] { SetInputLab(m_inputLab); },
            [this](bool modified) { SetModified(modified); }};
}

bool CSpotColorEditDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_bModified = false;
    m_bFirstPaint = true;
    SetButtonIcon(*this, kIdSpotEditUndo, kIconUndo);
    SetButtonIcon(*this, kIdSpotEditInit, kIconInitTable);
    SetButtonIcon(*this, kIdSpotEditSample, kIconSample);

    // For example, 33 grid points give 16, the grid's middle on a and b.
    m_halfGrid = (WorkLut().clut.gridPoints - 1) * 0.5;
    // Sampling needs a host image, so the button is hidden when there is none.
    if (!m_pAppState->imageReady) GetDlgItem(kIdSpotEditSample)->ShowWindow(SW_HIDE);

    std::memcpy(m_inputRGB, m_pSettings->sampleRGB, sizeof m_inputRGB);
    std::memcpy(m_inputLab, m_pSettings->sampleLab, sizeof m_inputLab);

    // Both input bar sets get 0..top ranges; the false argument leaves the redraw to later calls.
    for (const InputBar* bars : {kRGBBars, kLabBars})
        for (int i = 0; i < 3; ++i) Bar(*this, bars[i].bar)->SetScrollRange(0, bars[i].top, false);
    for (int id : kOutputBars) Bar(*this, id)->SetScrollRange(0, 255, false);

    // Replaces the stored Lab with the one derived from the stored RGB.
    SetInputRGB(m_inputRGB);

    SetModified(false);
    CheckDlgButton(kIdSpotEditSnap, m_pSettings->snapToPoint ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

void CSpotColorEditDlg::SetModified(bool modified) {
    m_bModified = modified;
    SetEditorModified(*this, kTitlePrefix, *m_pAppState, modified);
}

// Refreshes only the Lab side, with truncated bar positions; the evaluation is left to the caller.
void CSpotColorEditDlg::RGBChanged() {
    RGBToLab(m_inputLab, m_inputRGB, m_pAppState->filterRecord->colorServices);
    ShowInput(*this, kLabBars, m_inputLab, 0.0);
}

// Likewise refreshes only the RGB side, leaving the evaluation to the caller.
void CSpotColorEditDlg::LabChanged() {
    LabToRGB(m_inputRGB, m_inputLab, m_pAppState->filterRecord->colorServices);
    ShowInput(*this, kRGBBars, m_inputRGB, 0.0);
}

void CSpotColorEditDlg::SetInputRGB(const double* rgb) {
    // memmove lets `rgb` be m_inputRGB itself, as in OnInitDialog; the tag is not evaluated here.
    std::memmove(m_inputRGB, rgb, sizeof m_inputRGB);
    RGBChanged();
    ShowInput(*this, kRGBBars, m_inputRGB, 0.0);
}

void CSpotColorEditDlg::SetInputLab(const double* lab) {
    // memmove lets `lab` be m_inputLab itself, as OnSnap and the part editor's refresh pass it;
    // the Lab bars round to the nearest position.
    std::memmove(m_inputLab, lab, sizeof m_inputLab);
    ShowInput(*this, kLabBars, m_inputLab, 0.5);
    LabChanged();
    UpdateDisplay();
}

void CSpotColorEditDlg::OnLabTyped(const Message& m) {
    const InputBar* field = FindReadout(kLabBars, m.id);
    if (!field) return;
    // The field's index in kLabBars is the axis. A copy is edited, so the other two components
    // stay, and nothing changes when TakeTypedValue returns false.
    const int axis = static_cast<int>(field - kLabBars);
    LabColor lab;
    std::memcpy(lab, m_inputLab, sizeof lab);
    if (TakeTypedValue(*this, m.id, kLabRanges[axis], field->format, lab[axis])) SetInputLab(lab);
}

void CSpotColorEditDlg::UpdateDisplay() {
    SetDlgItemText(kIdSpotEditInputGroup, "Profile Input");
    SetSwatch(GetDlgItem(kIdSpotEditInputSwatch), m_inputRGB);

    // One evaluation fills the final output, the input stage, the grid point and the CLUT output.
    ProcessLutTag(m_finalOut, m_inputLab, WorkLut(), m_inputStage, m_calPoint, m_clutOut);
    // The output bars work on the nearest grid plane; the input stays.
    if (m_pSettings->snapToPoint) m_calPoint[0] = static_cast<int>(m_calPoint[0] + 0.500001);

    DifferenceColour(m_diffColor, m_inputRGB, m_finalOut);
    SetSwatch(GetDlgItem(kIdSpotEditOutputSwatch), m_finalOut);
    SetSwatch(GetDlgItem(kIdSpotEditLutSwatch), m_clutOut);
    SetSwatch(GetDlgItem(kIdSpotEditDifferenceSwatch), m_diffColor);

    // a and b of the value are nudged so that -0.0 shows as 0.
    const double value[3] = {m_inputStage[0], m_inputStage[1] + 0.004, m_inputStage[2] + 0.004};
    // a and b are shown from the grid's middle: with 33 points, position 16 reads 0.0.
    const double calPoint[3] = {m_calPoint[0], m_calPoint[1] - m_halfGrid, m_calPoint[2] - m_halfGrid};
    for (int c = 0; c < 3; ++c) {
        SetReadout(*this, kValueReadouts[c], "%4.0f", value[c]);
        SetReadout(*this, kCalPointReadouts[c], "%5.1f", calPoint[c]);
        SetReadout(*this, kClutReadouts[c], "%3.0f", m_clutOut[c]);
        // The bar takes the CLUT output rounded to the nearest whole number.
        Bar(*this, kOutputBars[c])->SetScrollPos(static_cast<int>(m_clutOut[c] + 0.5));
        SetReadout(*this, kFinalReadouts[c], "%3.0f", m_finalOut[c]);
        // Positive when the tag's output exceeds the input channel.
        SetReadout(*this, kDifferenceReadouts[c], "%4.0f", m_finalOut[c] - m_inputRGB[c]);
    }
}

void CSpotColorEditDlg::OnPaint() {
    // The evaluation runs on the first paint only; later paints just begin and end.
    if (m_bFirstPaint) {
        UpdateDisplay();
        m_bFirstPaint = false;
    }
    BeginPaint();
    EndPaint();
}

void CSpotColorEditDlg::OnVScroll(int code, int pos, CWnd* wnd) {
    auto* bar = static_cast<CScrollBar*>(wnd);
    int low = 0, high = 0;
    bar->GetScrollRange(&low, &high);
    int p = bar->GetScrollPos();
    // A lower position is a higher value, so line up raises the value by 1 and page up raises it
    // by 10.
    switch (code) {
        case SB_LINEUP: p -= 1; break;
        case SB_LINEDOWN: p += 1; break;
        case SB_PAGEUP: p -= 10; break;
        case SB_PAGEDOWN: p += 10; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: p = pos; break;
        case SB_TOP: p = low; break;
        case SB_BOTTOM: p = high; break;
        default: break;  // end of scroll keeps the position
    }
    // Clamped to the bar's range before the value is read back from the position.
    p = p < low ? low : p > high ? high : p;
    bar->SetScrollPos(p);

    const int id = bar->GetDlgCtrlID();
    if (const InputBar* b = FindBar(kRGBBars, id)) {
        const int c = static_cast<int>(b - kRGBBars);
        // For example, a red bar at position 55 gives 200, and an L bar at position 30 gives L 70.
        m_inputRGB[c] = b->offset - p;
        SetReadout(*this, b->readout, b->format, m_inputRGB[c]);
        RGBChanged();
    } else if (const InputBar* lab = FindBar(kLabBars, id)) {
        const int c = static_cast<int>(lab - kLabBars);
        m_inputLab[c] = lab->offset - p;
        SetReadout(*this, lab->readout, lab->format, m_inputLab[c]);
        LabChanged();
    } else {
        // A bar that belongs to neither input set changes nothing and skips the display.
        return;
    }
    UpdateDisplay();
}

void CSpotColorEditDlg::OnHScroll(int code, int, CWnd* wnd) {
    auto* bar = static_cast<CScrollBar*>(wnd);
    int low = 0, high = 0;
    bar->GetScrollRange(&low, &high);
    int p = bar->GetScrollPos();
    // Line steps clamp to the range; thumb tracking and end of scroll return without a beep.
    switch (code) {
        case SB_LINELEFT: p = p - 1 < low ? low : p - 1; break;
        case SB_LINERIGHT: p = p + 1 > high ? high : p + 1; break;
        case SB_THUMBTRACK:
        case SB_ENDSCROLL: return;
        default:
            // Only single steps change the table; a dragged thumb springs back
            // at the next display.
            MessageBeep(MB_ICONEXCLAMATION);
            return;
    }

    DeviceColor target;
    std::memcpy(target, m_clutOut, sizeof target);
    const int id = bar->GetDlgCtrlID();
    // The channel is the id's offset from the red bar, so only ids from red to blue are accepted.
    if (id < kOutputBars[0] || id > kOutputBars[2]) throw Error("OnHScroll: Invalid scrollbar ID");
    // The bar sits at the rounded output, so a red output of 120.4 shows at 120 and a right step
    // aims the red output at 121.
    target[id - kOutputBars[0]] = p;

    LutTag& lut = WorkLut();
    // Moves the working tag toward the target at m_calPoint, which is the nearest L plane when
    // snapping is on.
    AdjustLutToTarget(lut, m_inputLab, m_calPoint, target, kStepTolerance, kAdjustPasses, m_clutOut, m_finalOut);
    UpdateDisplay();
    SetModified(true);
}

void CSpotColorEditDlg::StepCalPoint(int axis, bool up, bool half) {
    const int gridMax = WorkLut().clut.gridPoints - 1;
    // A little past the step, so the input evaluated back lands on it rather
    // than just below.
    m_calPoint[axis] = StepGridPosition(m_calPoint[axis], up, half, gridMax) + 0.001;
    double lab[3];
    // The grid position becomes Lab in the encoding of the tag's own precision.
    GridPositionToLab(lab, m_calPoint, gridMax, WorkLut().precision == 16);
    // The input whose matrix result is that grid colour.
    ApplyInverseMatrix(lab, lab, WorkLut());
    SetInputLab(lab);
    // Set after SetInputLab, because its UpdateDisplay writes "Profile Input" into the same group.
    SetDlgItemText(kIdSpotEditInputGroup, "LUT Input");
}

void CSpotColorEditDlg::OnSnap() {
    // The setting is stored at once, then the input is re-evaluated so that the snap takes effect.
    m_pSettings->snapToPoint = IsDlgButtonChecked(kIdSpotEditSnap) == BST_CHECKED ? 1 : 0;
    SetInputLab(m_inputLab);
}

void CSpotColorEditDlg::OnUndo() { ResetTablePart(PartEditor(), "Undo recent changes?", "Undo"); }

void CSpotColorEditDlg::OnInitLutTable() {
    InitTablePart(PartEditor(), "Init LUT Table", m_pAppState->filterRecord->colorServices);
}

void CSpotColorEditDlg::OnSampleColor() {
    // Anything thrown while sampling returns without a refresh; otherwise the display is
    // re-evaluated, even when the sample dialog is cancelled.
    try {
        CSampleColorDlg sample;
        sample.m_pAppState = m_pAppState;
        // The sample dialog starts from the current input and is given only the app state besides
        // it.
        std::memcpy(sample.m_pickedRGB, m_inputRGB, sizeof m_inputRGB);
        if (sample.DoModal() == IDOK) SetInputRGB(sample.m_pickedRGB);
    } catch (...) {
        // Whatever the sampling raised is dropped, and the display stays.
        return;
    }
    UpdateDisplay();
}
