// Curves editor: the graph frame over the RGB input, the Q slider, the Adj
// buttons with the channel choice.
#include "resources/graph_frame.h"
#include "resources/resource_tables.h"

namespace {

constexpr auto kControls = JoinControls(
    GraphArea(), HorizontalAxis(kRgbAxisLabels, "RGB Input"),
    InputColour(1114, "Curves Input", 62),
    OutputAndDifference(70, "Curves Output"),
    std::to_array<ControlTemplate>({
        // Spread of a change along the curve; 1121 shows the value.
        {-1, ControlKind::StaticLeft, "Q =", kStyleNone, kPanelSwatchX, 160, 14, kTextCy},
        {1121, ControlKind::StaticLeft, nullptr, kStyleNone, kPanelSwatchX + 14, 160, 22, kTextCy},
        {1120, ControlKind::Trackbar, nullptr, kStyleTabStop | kStyleGroup,
         kPanelColumnX, 156, 80, 16},
    }),
    AdjustButtons(180), EditorButtons(1117));

}  // namespace

constinit const DialogTemplate kCurvesDialog{
    1027, "Curves (Output Table)", kGraphDialogCx, kGraphDialogCy, kControls};
