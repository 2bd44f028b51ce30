// Correct from Measurements: the measurements chosen, damping and radius
// (Enter in either or Recompute computes again), the report of the
// correction, and Apply or Cancel.
#include "resources/control_rows.h"
#include "resources/dialog_1031_correct_ids.h"
#include "resources/resource_tables.h"

namespace {

// Dialog size in dialog units. Apply and Cancel are placed from it: Cancel at 440 - 57 = 383 and
// Apply at 440 - 111 = 329, each 50 wide, which leaves 4 units between them and 7 at the right
// edge.
constexpr int kDialogCx = 440, kDialogCy = 250;
// The damping field starts 2 units past a label that begins at 7 and is kFileLabelCx wide. The
// radius label starts 56 after the field, so 16 units clear of the field's width of 40. The radius
// field then follows its own label with the same 2-unit gap.
constexpr int kFieldX = 7 + kFileLabelCx + 2, kRadiusLabelX = kFieldX + 56;

// Recompute sits 7 units from the right edge on the damping row, and the report starts at y 42,
// below both rows. Apply takes id 1 as the default push button, the id the other dialogs give OK,
// and Cancel takes 2.
constexpr auto kControls = JoinControls(
    ChosenFileRow(kDialogCx, 7, "Measurements:", kIdCorrectMeasurementPath, kIdCorrectChooseMeasurements,
                  "&Measurements..."),
    std::to_array<ControlTemplate>({
        {-1, ControlKind::StaticLeft, "Damping:", kStyleNone, 7, 26, kFileLabelCx, kTextCy},
        {kIdCorrectDamping, ControlKind::Edit, nullptr, kStyleTabStop | kStyleGroup, kFieldX, 24, 40, kEditCy},
        {-1, ControlKind::StaticLeft, "Radius (dE76):", kStyleNone, kRadiusLabelX, 26, kFileLabelCx, kTextCy},
        {kIdCorrectRadius, ControlKind::Edit, nullptr, kStyleTabStop | kStyleGroup,
         kRadiusLabelX + kFileLabelCx + 2, 24, 40, kEditCy},
        {kIdCorrectRecompute, ControlKind::PushButton, "&Recompute", kStyleTabStop | kStyleGroup,
         kDialogCx - 7 - kChooseFileCx, 23, kChooseFileCx, kButtonCy},
        ReportField(kDialogCx, kDialogCy, 42, kIdCorrectReport),
        {1, ControlKind::DefPushButton, "&Apply", kStyleTabStop | kStyleGroup, kDialogCx - 111, kDialogCy - 21, 50,
         kButtonCy},
        {2, ControlKind::PushButton, "Cancel", kStyleTabStop, kDialogCx - 57, kDialogCy - 21, 50, kButtonCy},
    }));

}  // namespace

// FindDialogTemplate(1031) finds this only because resources.cpp lists it in kDialogs.
constinit const DialogTemplate kCorrectDialog{kCorrectTemplate, "Correct from Measurements", kDialogCx, kDialogCy,
                                              kControls};
