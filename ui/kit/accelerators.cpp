/*
 * Accelerator tables are searched in order; the first entry whose key and modifiers both match
 * exactly is the one used.
 */
#include "ui/kit/accelerators.h"

#include "ui/kit/resource_lookup.h"
#include "ui/kit/dialog.h"

HACCEL LoadAccelerators(int id) { return FindAccelerators(id); }

bool TranslateAccelerator(CWnd* wnd, HACCEL table, const Message& keyDown) {
    if (!wnd || !table || keyDown.kind != KeyDown) return false;
    for (const AcceleratorEntry& entry : table->entries) {
        // Modifiers must match exactly, so an entry with Ctrl does not fire for Ctrl+Shift.
        if (entry.key != keyDown.code || entry.modifiers != keyDown.flags) continue;
        CDialog* dialog = wnd->OwnerDialog();
        CMenu* menu = dialog ? dialog->GetMenu() : nullptr;
        // A command absent from the menu is still sent; only a grayed menu item blocks it.
        if (menu && menu->HasItem(entry.command) && !menu->IsItemEnabled(entry.command))
            return true;  // a grayed menu command swallows its key
        Message command{Command};
        command.id = entry.command;
        wnd->Notify(command);
        return true;
    }
    return false;
}

const AcceleratorEntry* FindAccelerator(HACCEL table, int command) {
    if (!table) return nullptr;
    for (const AcceleratorEntry& entry : table->entries)
        if (entry.command == command) return &entry;
    return nullptr;
}
