// Main window: the info panel of the open profile on the left, the preview
// and the editing buttons on the right, the file options and OK/Cancel below.
// The window may grow: the preview takes the extra room, the controls under
// it move down with the bottom edge and OK/Cancel keep to the corner.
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
constexpr int kDialogCx = kRightX + kRightCx + 7, kDialogCy = 240;
constexpr int kBottomY = kDialogCy - 20;
constexpr int kEditorsY = 145;  // the editors' group boxes, under the layers
constexpr uint32_t kBelowPreview = kStyleFollowBottom;
constexpr uint32_t kInCorner = kStyleFollowBottom | kStyleFollowRight;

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
        // In the panel's place while no profile is open.
        {kIdNoProfileHint, ControlKind::StaticLeft,
         "No profile is open.\n\nChoose File > Open (Ctrl+O) to open an ICC profile of an RGB "
         "printer.", kStyleNone, kLabelX, kInfoY + 12, kInfoCx - 14, 4 * kTextCy},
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
        {kIdPreview, ControlKind::StaticFrame, nullptr, kStyleGrowRight | kStyleGrowDown,
         kRightX, 7, kRightCx, 110},
        {kIdLayerInput, ControlKind::RadioButton, "Input", kBelowPreview | kStyleTabStop | kStyleGroup,
         kRightX, 121, 50, kCheckCy},
        {kIdLayerOutput, ControlKind::RadioButton, "Output", kBelowPreview, kRightX + 60, 121, 50, kCheckCy},
        {kIdLayerDifference, ControlKind::RadioButton, "Difference", kBelowPreview,
         kRightX, 132, 56, kCheckCy},
        {kIdLayerProof, ControlKind::RadioButton, "Proof", kBelowPreview, kRightX + 60, 132, 50, kCheckCy},

        // Editors, grouped by what they change.
        {-1, ControlKind::GroupBox, "Spot Colors", kBelowPreview, kRightX, kEditorsY, 62, 36},
        {kIdSpotColorsEdit, ControlKind::IconButton, "Edit LUT Table", kBelowPreview | kStyleTabStop | kStyleGroup,
         kRightX + 6, kEditorsY + 11, kIconCx, kIconCy, kIconTable},
        {kIdSpotColorsGraph, ControlKind::IconButton, "\nGraph LUT Output", kBelowPreview | kStyleTabStop,
         kRightX + 32, kEditorsY + 11, kIconCx, kIconCy, kIconGraph},
        {-1, ControlKind::GroupBox, "Curves", kBelowPreview, kRightX + 66, kEditorsY, 36, 36},
        {kIdCurves, ControlKind::IconButton, "\nGraph Output Table", kBelowPreview | kStyleTabStop,
         kRightX + 72, kEditorsY + 11, kIconCx, kIconCy, kIconGraph},
        {-1, ControlKind::GroupBox, "Results", kBelowPreview, kRightX + 104, kEditorsY, 36, 36},
        {kIdResults, ControlKind::IconButton, "\nGraph Profile Output", kBelowPreview | kStyleTabStop,
         kRightX + 110, kEditorsY + 11, kIconCx, kIconCy, kIconGraph},
        // Undo is enabled only while the profile is modified.
        {kIdUndo, ControlKind::IconButton, "\nUndo", kBelowPreview | kStyleTabStop | kStyleDisabled,
         kRightX + 6, kEditorsY + 40, kIconCx, kIconCy, kIconUndo},
        {kIdMakeGradient, ControlKind::IconButton, "\nMake Gradient", kBelowPreview | kStyleTabStop,
         kRightX + 32, kEditorsY + 40, kIconCx, kIconCy, kIconGradient},

        {1, ControlKind::DefPushButton, "OK", kInCorner | kStyleTabStop | kStyleGroup,
         kRightX + kRightCx - 104, kBottomY, 50, kButtonCy},
        {2, ControlKind::PushButton, "Cancel", kInCorner | kStyleTabStop,
         kRightX + kRightCx - 50, kBottomY, 50, kButtonCy},
    }));

}  // namespace

constinit const DialogTemplate kMainDialog{kMainWindowTemplate, "Korvid Velmora", kDialogCx, kDialogCy,
                                           kControls, kMainWindowMenu, true};
