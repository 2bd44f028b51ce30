#pragma once
// Keyboard accelerators: a key-down that matches an entry of the table
// becomes a command to the window.
#include "ui/kit/messages.h"
#include "ui/kit/resource_records.h"

using HACCEL = const AcceleratorTable*;

HACCEL LoadAccelerators(int id);  // the module's table, or null

// True when the key-down matched an entry: the window then got its command,
// unless the window's menu has that command grayed.
bool TranslateAccelerator(CWnd* wnd, HACCEL table, const Message& keyDown);

// The first entry of `table` that sends `command`, or null.
const AcceleratorEntry* FindAccelerator(HACCEL table, int command);
