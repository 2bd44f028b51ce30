// Spot colour graph editor: the graph frame, the input's Lab and LUT point
// with the point steps, the Adj buttons with the channel choice.
#include "resources/dialog_1025_spot_colour_graph_ids.h"
#include "resources/graph_frame.h"
#include "resources/resource_tables.h"

namespace {

constexpr int kStepY = 77, kStepCx = kPanelColumnCx / 2;

// "-" and "+" side by side under channel column `column` of the LUT point.
constexpr std::array<ControlTemplate, 2> StepButtons(int column, int downId, int upId) {
    const int x = kPanelColumnX + column * kPanelColumnPitch;
    return std::to_array<ControlTemplate>({
        {downId, ControlKind::PushButton, "-", kStyleTabStop, x, kStepY, kStepCx, kEditCy},
        {upId, ControlKind::PushButton, "+", kStyleTabStop, x + kStepCx, kStepY, kStepCx, kEditCy},
    });
}

constexpr auto kControls = JoinControls(
    GraphArea(), HorizontalAxis(kLAxisLabels, "L (Luminence)"),
    InputColour("Profile Input", 104), InputLabAndLutPoint(),
    StepButtons(0, kIdSpotGraphLDown, kIdSpotGraphLUp),
    StepButtons(1, kIdSpotGraphADown, kIdSpotGraphAUp),
    StepButtons(2, kIdSpotGraphBDown, kIdSpotGraphBUp),
    std::to_array<ControlTemplate>({
        {kIdSpotGraphSnap, ControlKind::CheckBox, "Snap L value to point", kStyleTabStop | kStyleGroup,
         kPanelSwatchX, 93, 110, kCheckCy},
    }),
    OutputAndDifference(112, "LUT Output"), AdjustButtons(198), EditorButtons(kIdSpotGraphInit));

}  // namespace

constinit const DialogTemplate kSpotColourGraphDialog{
    kSpotColourGraphTemplate, "Spot Colors (LUT Table)", kGraphDialogCx, kGraphDialogCy, kControls};
