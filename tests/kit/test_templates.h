/*
 * Defines constexpr dialog, menu and accelerator templates so tests can build dialogs without the
 * module's resources. The id enum is shared by kControls, by the handlers in RecordingDlg and by
 * test scripts that click or query controls. All three dialog templates use the same kControls
 * array. kMenu and kAccelerators reuse the same menu command ids, so a menu item and a key send
 * one command.
 */
#pragma once
// Small dialog templates for exercising the kit without the module's resources.
#include "ui/kit/dialog_template.h"
#include "ui/kit/resource_records.h"

namespace kit_test {

// The ids above 32000 have no control in kControls and reach a dialog only as commands from kMenu
// or kKeys.
enum : int {
    kOk = 1, kCancel = 2,
    kApply = 100, kCheck = 101, kPushLike = 102,
    kRadioA = 110, kRadioB = 111, kRadioC = 112, kLoneRadio = 113,
    kGroup = 120, kInGroup = 121, kAlsoInGroup = 122,
    kEdit = 130, kReadOnlyEdit = 131, kCombo = 132, kList = 133,
    kHBar = 140, kVBar = 141, kSlider = 142, kProgress = 143,
    kCanvas = 150, kSunken = 151, kDisabled = 160, kHidden = 161,
    kNext = 170,
    kMenuOpen = 57601, kMenuUndo = 57643, kMenuGradient = 32790,
    kCmdLeft = 32794,
};

// After the style come position and size. kStyleGroup starts a group, so kRadioA begins the group
// A, B, C and kLoneRadio begins its own group of one.
inline constexpr ControlTemplate kControls[] = {
    {kOk, ControlKind::DefPushButton, "OK", kStyleTabStop | kStyleGroup, 200, 4, 50, 14},
    {kCancel, ControlKind::PushButton, "Cancel", kStyleTabStop, 200, 20, 50, 14},
    {kApply, ControlKind::PushButton, "Apply", kStyleTabStop, 200, 36, 50, 14},
    {kNext, ControlKind::PushButton, "Next", kStyleTabStop, 200, 52, 50, 14},
    {kCheck, ControlKind::CheckBox, "Check", kStyleTabStop | kStyleGroup, 4, 4, 60, 10},
    {kPushLike, ControlKind::PushLikeCheckBox, "R", kStyleTabStop, 70, 4, 14, 14},
    {kRadioA, ControlKind::RadioButton, "A", kStyleGroup | kStyleTabStop, 4, 20, 30, 10},
    {kRadioB, ControlKind::RadioButton, "B", kStyleNone, 40, 20, 30, 10},
    {kRadioC, ControlKind::RadioButton, "C", kStyleNone, 76, 20, 30, 10},
    {kLoneRadio, ControlKind::RadioButton, "Lone", kStyleGroup, 112, 20, 40, 10},
    {kGroup, ControlKind::GroupBox, "Group", kStyleGroup, 4, 34, 150, 40},
    {kInGroup, ControlKind::StaticLeft, "inside", kStyleNone, 10, 44, 60, 8, 0, kGroup},
    {kAlsoInGroup, ControlKind::Edit, "", kStyleNone, 10, 56, 60, 12},
    {kEdit, ControlKind::Edit, "start", kStyleTabStop | kStyleGroup, 4, 80, 80, 12},
    {kReadOnlyEdit, ControlKind::Edit, "fixed", kStyleReadOnly | kStyleMultiLine | kStyleVScroll,
     90, 80, 80, 24},
    {kCombo, ControlKind::DropDownList, "Zero\nOne\nTwo", kStyleTabStop, 4, 110, 100, 60},
    {kList, ControlKind::ListViewReport, nullptr, kStyleBorder, 4, 126, 190, 60},
    {kHBar, ControlKind::HScrollBar, nullptr, kStyleNone, 4, 190, 100, 10},
    {kVBar, ControlKind::VScrollBar, nullptr, kStyleNone, 110, 190, 10, 60},
    {kSlider, ControlKind::Trackbar, nullptr, kStyleNone, 130, 190, 100, 14},
    {kProgress, ControlKind::VProgressBar, nullptr, kStyleNone, 240, 190, 10, 60},
    {kCanvas, ControlKind::StaticFrame, nullptr, kStyleNone, 4, 256, 100, 40},
    {kSunken, ControlKind::SunkenStatic, nullptr, kStyleNone, 110, 256, 60, 40},
    {kDisabled, ControlKind::PushButton, "Off", kStyleDisabled, 200, 68, 50, 14},
    {kHidden, ControlKind::PushButton, "Gone", kStyleHidden, 200, 84, 50, 14},
};

// The separator entry has id 0 and no text; kMenuGradient is present but grayed.
inline constexpr MenuItemTemplate kFileItems[] = {
    {kMenuOpen, "&Open\tCtrl+O", kMenuNone},
    {0, nullptr, kMenuSeparator},
    {kMenuGradient, "Make &Gradient", kMenuGrayed},
};
inline constexpr MenuItemTemplate kEditItems[] = {
    {kMenuUndo, "&Undo\tCtrl+Z", kMenuNone},
};
// Two popups, File and Edit, each referring to its own item array.
inline constexpr MenuPopup kPopups[] = {{"&File", kFileItems}, {"&Edit", kEditItems}};

// Dialogs 9001 .. 9003 share the controls; 9001 has no menu, the others do.
inline constexpr DialogTemplate kPlain{9001, "Plain", 260, 300, kControls};
// kSecond and kThird differ from kPlain only in id and title.
inline constexpr DialogTemplate kSecond{9002, "Second", 260, 300, kControls};
inline constexpr DialogTemplate kThird{9003, "Third", 260, 300, kControls};

// Menu 9100 is found only through the kit's menu records built here.
inline constexpr MenuTemplate kMenu{9100, kPopups};

// Ctrl+O, Ctrl+Z and Ctrl+G send the same ids as their menu items; Left with no modifier sends
// kCmdLeft, which no menu item carries.
inline constexpr AcceleratorEntry kKeys[] = {
    {'O', kModCtrl, kMenuOpen},
    {'Z', kModCtrl, kMenuUndo},
    {'G', kModCtrl, kMenuGradient},
    {kKeyLeft, kModNone, kCmdLeft},
};
// The key table is registered under id 9200.
inline constexpr AcceleratorTable kAccelerators{9200, kKeys};

}  // namespace kit_test
