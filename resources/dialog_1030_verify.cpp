// Verify with Measurements: the chart and the measurements chosen, and the
// statistics of their colour differences in a scrolling read-only field.
#include "resources/control_rows.h"
#include "resources/dialog_1030_verify_ids.h"
#include "resources/resource_tables.h"

namespace {

constexpr int kDialogCx = 440, kDialogCy = 230;

constexpr auto kControls = JoinControls(
    ChosenFileRow(kDialogCx, 7, "Chart:", kIdVerifyChartPath, kIdVerifyChooseChart, "&Chart..."),
    ChosenFileRow(kDialogCx, 23, "Measurements:", kIdVerifyMeasurementPath, kIdVerifyChooseMeasurements,
                  "&Measurements..."),
    std::to_array<ControlTemplate>({
        ReportField(kDialogCx, kDialogCy, 42, kIdVerifyReport),
        {1, ControlKind::DefPushButton, "OK", kStyleTabStop | kStyleGroup, kDialogCx - 57, kDialogCy - 21, 50,
         kButtonCy},
    }));

}  // namespace

constinit const DialogTemplate kVerifyDialog{kVerifyTemplate, "Verify with Measurements", kDialogCx, kDialogCy,
                                             kControls};
