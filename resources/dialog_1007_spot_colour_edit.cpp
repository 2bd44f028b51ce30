// Spot colour numeric editor: the input colour with a vertical scroll bar per
// R, G, B, L, a, b on the left; where it lands in the table, the table's
// output with a horizontal bar per channel, the final output and the
// difference on the right.
#include "resources/control_rows.h"
#include "resources/dialog_1007_spot_colour_edit_ids.h"
#include "resources/image_ids.h"
#include "resources/resource_tables.h"

namespace {

// Input group: six columns, each a caption, a field and a scroll bar.
constexpr int kInputX = 7, kInputY = 4, kInputCx = 166, kInputCy = 168;
// Six columns at a pitch of 26 start at x 14 and end at 14 + 5 * 26 + 22 = 166, seven units inside
// the group's right edge at 173.
constexpr int kColumnX = kInputX + 7, kColumnPitch = 26, kColumnCx = 22;
// The bars run from y 40 to 130, under the fields at 26 to 38 and above the swatch at 136; each is
// centred in its column, (22 - 10) / 2 = 6 units in.
constexpr int kBarY = 40, kBarCx = 10, kBarCy = 90;

// Each column adds three controls in the order caption, field, bar, so column i fills entries 3i
// to 3i + 2.
constexpr std::array<ControlTemplate, 18> InputColumns() {
    constexpr const char* kCaptions[] = {"R", "G", "B", "L", "a", "b"};
    // This order must match kCaptions entry by entry, because both are read with the same index.
    constexpr int kReadouts[] = {kIdSpotEditRed,  kIdSpotEditGreen, kIdSpotEditBlue,
                                  kIdSpotEditLabL, kIdSpotEditLabA,  kIdSpotEditLabB};
    std::array<ControlTemplate, 18> rows{};
    for (int i = 0; i < 6; ++i) {
        const int x = kColumnX + i * kColumnPitch;
        rows[3 * i] = {-1, ControlKind::StaticCenter, kCaptions[i], kStyleNone,
                       x, kInputY + 12, kColumnCx, kTextCy};
        // L, a and b take a typed value; R, G and B only show theirs.
        rows[3 * i + 1] = {kReadouts[i], ControlKind::Edit, nullptr, i < 3 ? kStyleReadOnly : kStyleTabStop,
                           x, kInputY + 22, kColumnCx, kEditCy};
        // The bar id is the red bar's id plus the column, so the six bar ids in the header must
        // stay consecutive in R, G, B, L, a, b order; i = 3 gives 1031, kIdSpotEditLBar.
        rows[3 * i + 2] = {kIdSpotEditRedBar + i, ControlKind::VScrollBar, nullptr, kStyleTabStop | kStyleGroup,
                           x + (kColumnCx - kBarCx) / 2, kBarY, kBarCx, kBarCy};
    }
    return rows;
}

// Right half: three columns L, a, b for "Value" and "Cal Point".
constexpr int kRightX = kInputX + kInputCx + 8, kRightLabelCx = 38;
// kRightX is 7 + 166 + 8 = 181 and kLabX is 181 + 38 + 2 = 221, so the L, a and b columns start at
// 221, 251 and 281 and the last ends at 307.
constexpr int kLabX = kRightX + kRightLabelCx + 2, kLabPitch = 30, kLabCx = 26;
// Half a column, so a pair of step buttons exactly fills one 26-unit column.
constexpr int kStepCx = kLabCx / 2;

// The "-" button takes the left half of the column at x and the "+" button the right half.
constexpr std::array<ControlTemplate, 2> StepButtons(int x, int y, int downId, int upId) {
    return std::to_array<ControlTemplate>({
        {downId, ControlKind::PushButton, "-", kStyleTabStop, x, y, kStepCx, kEditCy},
        {upId, ControlKind::PushButton, "+", kStyleTabStop, x + kStepCx, y, kStepCx, kEditCy},
    });
}

// Table output: per channel "c" bar "R" and the readout, the swatch beside.
constexpr int kLutY = 92, kLutCx = 166, kLutRowY = kLutY + 12, kLutPitch = 16;
// The bars start at 195 and end at 281; the channel letter goes at 283 and the readout at 293,
// ending at 317.
constexpr int kBarX = kRightX + 14, kHBarCx = 86;

// Each channel row adds four controls: left letter, bar, right letter and readout. The rows start
// at y 104 and are 16 apart, so they fall at 104, 120 and 136.
constexpr std::array<ControlTemplate, 12> OutputBars() {
    constexpr const char* kLeft[] = {"c", "m", "y"};
    constexpr const char* kRight[] = {"R", "G", "B"};
    constexpr int kReadouts[] = {kIdSpotEditLutRed, kIdSpotEditLutGreen, kIdSpotEditLutBlue};
    std::array<ControlTemplate, 12> rows{};
    for (int i = 0; i < 3; ++i) {
        const int y = kLutRowY + i * kLutPitch;
        rows[4 * i] = {-1, ControlKind::StaticRight, kLeft[i], kStyleNone, kRightX + 4, y + 1, 8, kTextCy};
        // As with the input bars, the id is the red bar's plus the row, so the three table bar ids
        // must stay consecutive.
        rows[4 * i + 1] = {kIdSpotEditLutRedBar + i, ControlKind::HScrollBar, nullptr, kStyleTabStop | kStyleGroup,
                           kBarX, y, kHBarCx, 10};
        rows[4 * i + 2] = {-1, ControlKind::StaticLeft, kRight[i], kStyleNone,
                           kBarX + kHBarCx + 2, y + 1, 8, kTextCy};
        // One unit higher than the row, so the 12-unit field lines up with the 10-unit bar beside
        // it.
        rows[4 * i + 3] = {kReadouts[i], ControlKind::Edit, nullptr, kStyleReadOnly,
                           kBarX + kHBarCx + 12, y - 1, 24, kEditCy};
    }
    return rows;
}

// A group of a swatch and three readouts: final output and difference.
constexpr int kResultCy = 34;
// Two controls of its own followed by three readouts make five. The readouts start at 181 + 64 =
// 245, a pitch of 30 apart, and end at 331, inside the 166-wide box.
constexpr std::array<ControlTemplate, 5> ResultGroup(int y, const char* title, int swatchId,
                                                     std::array<int, 3> ids) {
    // The group box and swatch come first and the readouts follow, in that array order.
    return JoinControls(
        std::to_array<ControlTemplate>({
            {-1, ControlKind::GroupBox, title, kStyleNone, kRightX, y, kLutCx, kResultCy},
            {swatchId, ControlKind::StaticFrame, nullptr, kStyleNone, kRightX + 6, y + 11, 50, 16},
        }),
        ReadoutRow(kRightX + 64, kLabPitch, kLabCx, y + 13, ids));
}

// 181 + 166 + 7 = 354, so the right groups leave the same seven-unit margin as the left.
constexpr int kDialogCx = kRightX + kLutCx + 7, kDialogCy = 280;

// The parts join in the order listed. The result groups at 158 and 196 are each 34 tall and end at
// 192 and 230, clear of the note at 236. OK and Cancel sit at x 243 and 297, the latter ending
// seven units from the 354 edge.
constexpr auto kControls = JoinControls(
    std::to_array<ControlTemplate>({
        {kIdSpotEditInputGroup, ControlKind::GroupBox, "Profile Input", kStyleNone, kInputX, kInputY, kInputCx, kInputCy},
    }),
    InputColumns(),
    std::to_array<ControlTemplate>({
        {kIdSpotEditInputSwatch, ControlKind::StaticFrame, nullptr, kStyleNone, kColumnX, 136, 90, 28},
        {kIdSpotEditSample, ControlKind::IconButton, nullptr, kStyleTabStop | kStyleGroup,
         kInputX + kInputCx - 31, 140, 24, 20, kIconSample},
        {kIdSpotEditUndo, ControlKind::IconButton, nullptr, kStyleTabStop | kStyleGroup | kStyleDisabled,
         kInputX, kInputY + kInputCy + 6, 24, 20, kIconUndo},
        {kIdSpotEditInit, ControlKind::IconButton, nullptr, kStyleTabStop,
         kInputX + 28, kInputY + kInputCy + 6, 24, 20, kIconInitTable},
    }),
    ColumnCaptions(kLabX, kLabPitch, kLabCx, 4, {"L", "a", "b"}),
    std::to_array<ControlTemplate>({
        {-1, ControlKind::StaticLeft, "Value:", kStyleNone, kRightX, 16, kRightLabelCx, kTextCy},
    }),
    ReadoutRow(kLabX, kLabPitch, kLabCx, 14, {kIdSpotEditValueL, kIdSpotEditValueA, kIdSpotEditValueB}),
    std::to_array<ControlTemplate>({
        {-1, ControlKind::StaticLeft, "Cal Point:", kStyleNone, kRightX, 32, kRightLabelCx, kTextCy},
    }),
    ReadoutRow(kLabX, kLabPitch, kLabCx, 30,
               {kIdSpotEditCalPointL, kIdSpotEditCalPointA, kIdSpotEditCalPointB}),
    StepButtons(kLabX, 44, kIdSpotEditLDown, kIdSpotEditLUp),
    StepButtons(kLabX + kLabPitch, 44, kIdSpotEditADown, kIdSpotEditAUp),
    StepButtons(kLabX + 2 * kLabPitch, 44, kIdSpotEditBDown, kIdSpotEditBUp),
    std::to_array<ControlTemplate>({
        {kIdSpotEditSnap, ControlKind::CheckBox, "Snap L value to point", kStyleTabStop | kStyleGroup,
         kRightX, 62, 100, kCheckCy},
        {-1, ControlKind::StaticLeft, "L Point", kStyleNone, kRightX, 78, kRightLabelCx, kTextCy},
    }),
    StepButtons(kLabX, 76, kIdSpotEditLPointDown, kIdSpotEditLPointUp),
    std::to_array<ControlTemplate>({
        {-1, ControlKind::GroupBox, "LUT Output", kStyleNone, kRightX, kLutY, kLutCx, 62},
        {kIdSpotEditLutSwatch, ControlKind::StaticFrame, nullptr, kStyleNone,
         kBarX + kHBarCx + 40, kLutRowY, 20, 2 * kLutPitch + 10},
    }),
    OutputBars(),
    ResultGroup(158, "Output Color", kIdSpotEditOutputSwatch,
                {kIdSpotEditOutputRed, kIdSpotEditOutputGreen, kIdSpotEditOutputBlue}),
    ResultGroup(196, "Difference from Input", kIdSpotEditDifferenceSwatch,
                {kIdSpotEditDifferenceRed, kIdSpotEditDifferenceGreen, kIdSpotEditDifferenceBlue}),
    std::to_array<ControlTemplate>({
        {-1, ControlKind::StaticLeft,
         "Note: Output color includes compensation from input matrix, input table, and output table.",
         kStyleNone, kInputX, 236, kDialogCx - 14, 2 * kTextCy},
        {1, ControlKind::DefPushButton, "OK", kStyleTabStop | kStyleGroup,
         kDialogCx - 111, kDialogCy - 21, 50, kButtonCy},
        {2, ControlKind::PushButton, "Cancel", kStyleTabStop,
         kDialogCx - 57, kDialogCy - 21, 50, kButtonCy},
    }));

}  // namespace

// Unlike the main window, this dialog passes no menu.
constinit const DialogTemplate kSpotColourEditDialog{kSpotColourEditTemplate, "Spot Colors (LUT Table)", kDialogCx,
                                                     kDialogCy, kControls};
