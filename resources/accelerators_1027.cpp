// Keyboard accelerators, translated for whichever of the module's windows is
// active: the file commands of the main window, Undo, and the arrow keys of
// the graph editors.
#include "resources/resource_tables.h"

namespace {

constexpr AcceleratorEntry kEntries[] = {
    {'O', kModCtrl, 57601},
    {'S', kModCtrl, 57603},
    {'Z', kModCtrl, 57643},
    {kKeyLeft, kModNone, 32794},
    {kKeyRight, kModNone, 32795},
    {kKeyUp, kModNone, 32796},
    {kKeyDown, kModNone, 32797},
};

}  // namespace

constinit const AcceleratorTable kAccelerators{1027, kEntries};
