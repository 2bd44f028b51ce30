#pragma once
// The module's resource tables, each defined in its own file and found by
// number through resources.cpp.
#include <span>

#include "ui/kit/dialog_template.h"
#include "ui/kit/resource_records.h"

extern const DialogTemplate kMainDialog;              // 1000
extern const DialogTemplate kSpotColourEditDialog;    // 1007
extern const DialogTemplate kOpenFileListDialog;      // 1011
extern const DialogTemplate kSampleColourDialog;      // 1015
extern const DialogTemplate kAboutDialog;             // 1017
extern const DialogTemplate kFirstTimeMessageDialog;  // 1018
extern const DialogTemplate kSpotColourGraphDialog;   // 1025
extern const DialogTemplate kResultsDialog;           // 1026
extern const DialogTemplate kCurvesDialog;            // 1027
extern const DialogTemplate kVerifyDialog;            // 1030
extern const DialogTemplate kCorrectDialog;           // 1031

extern const MenuTemplate kMainMenu;           // 1001
extern const AcceleratorTable kAccelerators;   // 1027
extern const std::span<const ImageResource> kImageTable;  // icons and the pick cursor
