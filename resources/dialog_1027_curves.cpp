// Curves editor: the graph frame over the RGB input, the Q slider, the Adj
// buttons with the channel choice.
#include "resources/dialog_1027_curves_ids.h"
#include "resources/graph_frame.h"
#include "resources/resource_tables.h"

namespace {

constexpr auto kControls = JoinControls(
    GraphArea(), HorizontalAxis(kRgbAxisLabels, "RGB Input"),
    InputColour("Curves Input", 62),
    OutputAndDifference(70, "Curves Output"),
    std::to_array<ControlTemplate>({
        // Spread of a change along the curve and the text showing it.
        {-1, ControlKind::StaticLeft, "Q =", kStyleNone, kPanelSwatchX, 160, 14, kTextCy},
        {kIdCurvesQText, ControlKind::StaticLeft, nullptr, kStyleNone, kPanelSwatchX + 14, 160, 22, kTextCy},
        {kIdCurvesQSlider, ControlKind::Trackbar, nullptr, kStyleTabStop | kStyleGroup,
         kPanelColumnX, 156, 80, 16},
    }),
    AdjustButtons(180), EditorButtons(kIdCurvesInit));

}  // namespace

constinit const DialogTemplate kCurvesDialog{
    kCurvesTemplate, "Curves (Output Table)", kGraphDialogCx, kGraphDialogCy, kControls};
