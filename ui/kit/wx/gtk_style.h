#pragma once
// How GTK draws and works the native controls of the dialogs.

// Sizes that fit the dialog layouts, and scroll bars that behave as the
// dialogs expect: arrow buttons at both ends for single steps, and a click in
// the trough pages instead of moving the thumb to the pointer. Applies to
// the whole screen; harmless when GTK is not loaded.
void ApplyGtkStyle();
