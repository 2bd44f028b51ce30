#pragma once
// The module's accelerator table (1027) and the commands only it sends: the
// arrow keys of the graph editors. Its other keys send menu commands.
#include "resources/menu_1001_main_ids.h"

enum AcceleratorId : int {
    kModuleAccelerators = 1027,

    kCmdArrowLeft = 32794,
    kCmdArrowRight = 32795,
    kCmdArrowUp = 32796,
    kCmdArrowDown = 32797,
};
