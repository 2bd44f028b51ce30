// Results viewer: the graph frame with the input's Lab and LUT point; it
// changes nothing, so it has OK alone.
#include "resources/dialog_1026_results_ids.h"
#include "resources/graph_frame.h"
#include "resources/resource_tables.h"

namespace {

constexpr auto kControls = JoinControls(
    GraphArea(), HorizontalAxis(kLAxisLabels, "L (Luminence)"),
    InputColour("Profile Input", 80), InputLabAndLutPoint(),
    OutputAndDifference(88, "Profile Output"),
    std::to_array<ControlTemplate>({
        {1, ControlKind::DefPushButton, "OK", kStyleTabStop | kStyleGroup,
         kPanelCancelX, kPanelButtonY, kPanelButtonCx, kButtonCy},
    }));

}  // namespace

constinit const DialogTemplate kResultsDialog{
    kResultsTemplate, "Results (All Sections)", kGraphDialogCx, kGraphDialogCy, kControls};
