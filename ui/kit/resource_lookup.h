#pragma once
// The resources the kit loads by number: dialog templates, menus,
// accelerator tables, icons and cursors; nullptr when there is none. The
// kit only declares the lookup; the program's resource tables define it
// (resources/ for the module), as a program links its resources.
#include "ui/kit/dialog_template.h"
#include "ui/kit/resource_records.h"

const DialogTemplate* FindDialogTemplate(int id);
const MenuTemplate* FindMenu(int id);
const AcceleratorTable* FindAccelerators(int id);
const ImageResource* FindImage(int id);  // icons and cursors
