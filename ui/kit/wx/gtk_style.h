#pragma once
// How GTK draws and works the native controls of the dialogs.

// Sizes that fit the dialog layouts, and scroll bars that behave as the
// dialogs expect: arrow buttons at both ends for single steps, and a click in
// the trough pages instead of moving the thumb to the pointer. Applies to
// the whole screen; harmless when GTK is not loaded.
void ApplyGtkStyle();

// A multi-line text's scrolled window (wxTextCtrl::GetHandle): wraps at its
// width and shows a real vertical scroll bar as soon as the text is longer
// than the view, not an overlay one that appears only under the pointer.
void ScrollLongText(void* scrolledWindow);

// Shows the kit's key (resource_records.h) with its modifiers beside a menu
// item (wxMenuItem::GetMenuItem). Display only: the kit translates the key,
// so GTK must not activate the item by it as well.
void ShowMenuShortcut(void* menuItem, int key, unsigned modifiers);
