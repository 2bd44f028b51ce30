#pragma once
// The module's resource tables, each defined in its own file and found by
// number through resources.cpp.
#include "ui/kit/dialog_template.h"
#include "ui/kit/resource_records.h"

extern const DialogTemplate kAboutDialog;            // 1017
extern const DialogTemplate kFirstTimeMessageDialog; // 1018
