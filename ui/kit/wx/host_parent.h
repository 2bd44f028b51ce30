#pragma once
// The host's own window that the module's first window stays above: a
// window of another toolkit, known by its X11 id.
#include <cstdint>

class wxWindow;

// Sets the X11 window the next top-level windows are transient for; 0
// for none.
void SetHostParentWindow(uint64_t x11Window);

// Makes `top` transient for the host's window, when one is set and the
// display is X11. Done before `top` is first shown.
void KeepAboveHostWindow(wxWindow* top);
