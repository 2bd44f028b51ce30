// Main window: the info panel of the open profile on the left, the preview
// and the editing buttons on the right, the file options and OK/Cancel below.
#include "resources/control_rows.h"
#include "resources/dialog_1000_main_ids.h"
#include "resources/image_ids.h"
#include "resources/menu_1001_main_ids.h"
#include "resources/resource_tables.h"

namespace {

// Info panel: labels in one column, their fields in the next. Every control
// of the panel is a child of the info group box, which shows only while a
// profile is open.
constexpr int kInfoX = 7, kInfoY = 7, kInfoCx = 258, kInfoCy = 200;
constexpr int kLabelX = kInfoX + 7, kLabelCx = 80;
constexpr int kFieldX = kLabelX + kLabelCx + 2, kFieldCx = kInfoX + kInfoCx - 7 - kFieldX;
constexpr int kInfo = kIdInfoGroup;

// Label and read-only field on one line at `y`.
constexpr std::array<ControlTemplate, 2> InfoLine(int y, int labelId, const char* label,
                                                  int fieldId, int fieldCx) {
    return std::to_array<ControlTemplate>({
        {labelId, ControlKind::StaticLeft, label, kStyleNone,
         kLabelX, y + 2, kLabelCx, kTextCy, 0, kInfo},
        {fieldId, ControlKind::Edit, nullptr, kStyleReadOnly, kFieldX, y, fieldCx, kEditCy, 0, kInfo},
    });
}

// Preview and editing area.
constexpr int kRightX = kInfoX + kInfoCx + 10, kRightCx = 140;
constexpr int kIconCx = 24, kIconCy = 20;
constexpr int kDialogCx = kRightX + kRightCx + 7, kDialogCy = 234;
constexpr int kBottomY = kDialogCy - 20;

// The rendering intents, entry number = the intent's value.
constexpr const char* kIntents =
    "Perceptual (pictures)\n"
    "Relative Colorimetric (logos)\n"
    "Saturation (graphics)\n"
    "Absolute Colorimetric (strict)";

constexpr auto kControls = JoinControls(
    std::to_array<ControlTemplate>({
        {kInfo, ControlKind::GroupBox, "ICC File Info", kStyleHidden,
         kInfoX, kInfoY, kInfoCx, kInfoCy},
        {kIdFileName, ControlKind::StaticLeft, "File Name:", kStyleNone,
         kLabelX, 19, kInfoCx - 14, 2 * kTextCy, 0, kInfo},
        {kIdDescriptionLabel, ControlKind::StaticLeft, "Description:", kStyleNone,
         kLabelX, 40, kLabelCx, kTextCy, 0, kInfo},
        {kIdDescription, ControlKind::Edit, nullptr, kStyleTabStop, kFieldX, 38, kFieldCx, kEditCy, 0, kInfo},
    }),
    InfoLine(54, kIdDeviceClassLabel, "Device Class:", kIdDeviceClass, 60),
    std::to_array<ControlTemplate>({
        // Which device table the editors change.
        {kIdEditedTable, ControlKind::StaticLeft, nullptr, kStyleNone,
         kFieldX + 64, 56, kFieldCx - 64, kTextCy, 0, kInfo},
    }),
    InfoLine(70, kIdConnectionSpaceLabel, "Input Color Mode:", kIdConnectionSpace, 60),
    InfoLine(86, kIdDataSpaceLabel, "Output Color Mode:", kIdDataSpace, 60),
    InfoLine(102, kIdDateTimeLabel, "Date Time:", kIdDateTime, 100),
    std::to_array<ControlTemplate>({
        {kIdIntentLabel, ControlKind::StaticLeft, "Rendering Intent:", kStyleNone,
         kLabelX, 120, kLabelCx, kTextCy, 0, kInfo},
        {kIdIntent, ControlKind::DropDownList, kIntents, kStyleDisabled | kStyleTabStop,
         kFieldX, 118, 120, kEditCy, 0, kInfo},
        // Shown and hidden with the panel by the code, not by the group box.
        {kIdSameData, ControlKind::CheckBox, "All intents use same data.",
         kStyleHidden | kStyleDisabled | kStyleTabStop, kFieldX, 133, 120, kCheckCy},
        {kIdTableSizeLabel, ControlKind::StaticLeft, "LUT Points:", kStyleNone,
         kLabelX, 149, kLabelCx, kTextCy, 0, kInfo},
        {kIdTableSize, ControlKind::StaticLeft, nullptr, kStyleNone, kFieldX, 149, kFieldCx, kTextCy, 0, kInfo},
        {kIdCopyrightLabel, ControlKind::StaticLeft, "Copyright:", kStyleNone,
         kLabelX, 163, kLabelCx, kTextCy, 0, kInfo},
        {kIdCopyright, ControlKind::Edit, nullptr, kStyleReadOnly | kStyleMultiLine | kStyleVScroll,
         kFieldX, 161, kFieldCx, 28, 0, kInfo},
        {kIdNotEditable, ControlKind::StaticLeft, nullptr, kStyleNone,
         kLabelX, 193, kInfoCx - 14, kTextCy, 0, kInfo},

        // File options under the panel.
        {kIdReadOnly, ControlKind::CheckBox, "Read Only:", kStyleHidden | kStyleTabStop | kStyleGroup,
         kInfoX, kInfoY + kInfoCy + 6, 60, kCheckCy},
        {kIdOpenLastFile, ControlKind::CheckBox, "Open Last File", kStyleTabStop | kStyleGroup,
         kInfoX + 70, kInfoY + kInfoCy + 6, 70, kCheckCy},

        // Preview of the host's image and its layer.
        {kIdPreview, ControlKind::StaticFrame, nullptr, kStyleNone, kRightX, 7, kRightCx, 110},
        {kIdLayerInput, ControlKind::RadioButton, "Input", kStyleTabStop | kStyleGroup,
         kRightX, 121, 40, kCheckCy},
        {kIdLayerOutput, ControlKind::RadioButton, "Output", kStyleNone, kRightX + 44, 121, 40, kCheckCy},
        {kIdLayerDifference, ControlKind::RadioButton, "Difference", kStyleNone, kRightX + 88, 121, 52, kCheckCy},

        // Editors, grouped by what they change.
        {-1, ControlKind::GroupBox, "Spot Colors", kStyleNone, kRightX, 136, 62, 36},
        {kIdSpotColorsEdit, ControlKind::IconButton, "Edit LUT Table", kStyleTabStop | kStyleGroup,
         kRightX + 6, 147, kIconCx, kIconCy, kIconTable},
        {kIdSpotColorsGraph, ControlKind::IconButton, "\nGraph LUT Output", kStyleTabStop,
         kRightX + 32, 147, kIconCx, kIconCy, kIconGraph},
        {-1, ControlKind::GroupBox, "Curves", kStyleNone, kRightX + 66, 136, 36, 36},
        {kIdCurves, ControlKind::IconButton, "\nGraph Output Table", kStyleTabStop,
         kRightX + 72, 147, kIconCx, kIconCy, kIconGraph},
        {-1, ControlKind::GroupBox, "Results", kStyleNone, kRightX + 104, 136, 36, 36},
        {kIdResults, ControlKind::IconButton, "\nGraph Profile Output", kStyleTabStop,
         kRightX + 110, 147, kIconCx, kIconCy, kIconGraph},
        // Undo is enabled only while the profile is modified.
        {kIdUndo, ControlKind::IconButton, "\nUndo", kStyleTabStop | kStyleDisabled,
         kRightX + 6, 180, kIconCx, kIconCy, kIconUndo},
        {kIdMakeGradient, ControlKind::IconButton, "\nMake Gradient", kStyleTabStop, kRightX + 32, 180,
         kIconCx, kIconCy, kIconGradient},

        {1, ControlKind::DefPushButton, "OK", kStyleTabStop | kStyleGroup,
         kRightX + kRightCx - 104, kBottomY, 50, kButtonCy},
        {2, ControlKind::PushButton, "Cancel", kStyleTabStop,
         kRightX + kRightCx - 50, kBottomY, 50, kButtonCy},
    }));

}  // namespace

constinit const DialogTemplate kMainDialog{kMainWindowTemplate, "Korvid Velmora", kDialogCx, kDialogCy,
                                           kControls, kMainWindowMenu};
