#pragma once
// A native scroll bar worked the way the dialogs expect: a click on an arrow
// is one line step (repeated while the button is held), a click in the trough
// one page, and only the dialog moves the thumb, so a step reaches it even at
// either end. GTK 3 glides on its arrows instead and clamps pages at the
// ends, which would reach the dialogs as thumb drags or not at all.
#include <functional>
#include <memory>

class wxScrollBar;

// Sends the kit's scroll codes for the steps the user takes on `bar` with the
// mouse or the keys: SB_LINEUP to SB_BOTTOM, then SB_ENDSCROLL once the mouse
// button is released (at once for keys). Does nothing once `owner` is gone.
// Thumb drags and the mouse wheel keep wxWidgets' own scroll events.
void RouteScrollSteps(wxScrollBar* bar, std::function<void(int code)> send,
                      std::weak_ptr<void> owner);
