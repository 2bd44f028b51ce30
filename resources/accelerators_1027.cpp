// Keyboard accelerators, translated for whichever of the module's windows is
// active: the file commands of the main window, Undo, and the arrow keys of
// the graph editors.
#include "resources/accelerators_1027_ids.h"
#include "resources/resource_tables.h"

namespace {

constexpr AcceleratorEntry kEntries[] = {
    {'O', kModCtrl, kCmdOpen},
    {'S', kModCtrl, kCmdSave},
    {'Z', kModCtrl, kCmdUndo},
    {'Y', kModCtrl, kCmdRedo},
    {'Z', kModCtrl | kModShift, kCmdRedo},
    {kKeyLeft, kModNone, kCmdArrowLeft},
    {kKeyRight, kModNone, kCmdArrowRight},
    {kKeyUp, kModNone, kCmdArrowUp},
    {kKeyDown, kModNone, kCmdArrowDown},
};

}  // namespace

constinit const AcceleratorTable kAccelerators{kModuleAccelerators, kEntries};
