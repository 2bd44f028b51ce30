#pragma once
// Lookup of the module's resources by number; nullptr when there is none.
#include "ui/kit/dialog_template.h"
#include "ui/kit/resource_records.h"

const DialogTemplate* FindDialogTemplate(int id);
const MenuTemplate* FindMenu(int id);
const AcceleratorTable* FindAccelerators(int id);
const ImageResource* FindImage(int id);  // icons and cursors
