// Correct from Measurements: the measurements chosen, damping and radius
// (Enter in either or Recompute computes again), the report of the
// correction, and Apply or Cancel.
#include "resources/control_rows.h"
#include "resources/dialog_1031_correct_ids.h"
#include "resources/resource_tables.h"

namespace {

constexpr int kDialogCx = 440, kDialogCy = 250;
constexpr int kLabelCx = 56, kChooseCx = 62, kChooseX = kDialogCx - 7 - kChooseCx;
constexpr int kPathX = 7 + kLabelCx + 2, kPathCx = kChooseX - 4 - kPathX;

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::StaticLeft, "Measurements:", kStyleNone, 7, 9, kLabelCx, kTextCy},
    {kIdCorrectMeasurementPath, ControlKind::Edit, nullptr, kStyleReadOnly, kPathX, 7, kPathCx, kEditCy},
    {kIdCorrectChooseMeasurements, ControlKind::PushButton, "&Measurements...", kStyleTabStop | kStyleGroup,
     kChooseX, 6, kChooseCx, kButtonCy},
    {-1, ControlKind::StaticLeft, "Damping:", kStyleNone, 7, 26, kLabelCx, kTextCy},
    {kIdCorrectDamping, ControlKind::Edit, nullptr, kStyleTabStop | kStyleGroup, kPathX, 24, 40, kEditCy},
    {-1, ControlKind::StaticLeft, "Radius (dE76):", kStyleNone, kPathX + 56, 26, kLabelCx, kTextCy},
    {kIdCorrectRadius, ControlKind::Edit, nullptr, kStyleTabStop | kStyleGroup, kPathX + 56 + kLabelCx + 2, 24, 40,
     kEditCy},
    {kIdCorrectRecompute, ControlKind::PushButton, "&Recompute", kStyleTabStop | kStyleGroup,
     kChooseX, 23, kChooseCx, kButtonCy},
    {kIdCorrectReport, ControlKind::Edit, nullptr,
     kStyleReadOnly | kStyleMultiLine | kStyleVScroll | kStyleFixedFont | kStyleTabStop, 7, 42, kDialogCx - 14,
     kDialogCy - 70},
    {1, ControlKind::DefPushButton, "&Apply", kStyleTabStop | kStyleGroup, kDialogCx - 111, kDialogCy - 21, 50,
     kButtonCy},
    {2, ControlKind::PushButton, "Cancel", kStyleTabStop, kDialogCx - 57, kDialogCy - 21, 50, kButtonCy},
};

}  // namespace

constinit const DialogTemplate kCorrectDialog{kCorrectTemplate, "Correct from Measurements", kDialogCx, kDialogCy,
                                              kControls};
