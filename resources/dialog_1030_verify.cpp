// Verify with Measurements: the chart and the measurements chosen, and the
// statistics of their colour differences in a scrolling read-only field.
#include "resources/control_rows.h"
#include "resources/dialog_1030_verify_ids.h"
#include "resources/resource_tables.h"

namespace {

constexpr int kDialogCx = 440, kDialogCy = 230;
constexpr int kLabelCx = 56, kChooseCx = 62, kChooseX = kDialogCx - 7 - kChooseCx;
constexpr int kPathX = 7 + kLabelCx + 2, kPathCx = kChooseX - 4 - kPathX;

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::StaticLeft, "Chart:", kStyleNone, 7, 9, kLabelCx, kTextCy},
    {kIdVerifyChartPath, ControlKind::Edit, nullptr, kStyleReadOnly, kPathX, 7, kPathCx, kEditCy},
    {kIdVerifyChooseChart, ControlKind::PushButton, "&Chart...", kStyleTabStop | kStyleGroup,
     kChooseX, 6, kChooseCx, kButtonCy},
    {-1, ControlKind::StaticLeft, "Measurements:", kStyleNone, 7, 25, kLabelCx, kTextCy},
    {kIdVerifyMeasurementPath, ControlKind::Edit, nullptr, kStyleReadOnly, kPathX, 23, kPathCx, kEditCy},
    {kIdVerifyChooseMeasurements, ControlKind::PushButton, "&Measurements...", kStyleTabStop | kStyleGroup,
     kChooseX, 22, kChooseCx, kButtonCy},
    {kIdVerifyReport, ControlKind::Edit, nullptr,
     kStyleReadOnly | kStyleMultiLine | kStyleVScroll | kStyleFixedFont | kStyleTabStop, 7, 42, kDialogCx - 14,
     kDialogCy - 70},
    {1, ControlKind::DefPushButton, "OK", kStyleTabStop | kStyleGroup, kDialogCx - 57, kDialogCy - 21, 50, kButtonCy},
};

}  // namespace

constinit const DialogTemplate kVerifyDialog{kVerifyTemplate, "Verify with Measurements", kDialogCx, kDialogCy,
                                             kControls};
