#pragma once
// The editors' modified mark: the window title "<prefix><file name>*]" or
// "<prefix><file name>]", OK as the default button while the tables are
// changed and Cancel otherwise, and the Reset button (where the dialog has
// one) enabled exactly while they are changed.
#include "ui/app_state.h"
#include "ui/kit/dialog.h"

void SetEditorModified(CDialog& dialog, const char* titlePrefix, const AppState& state,
                       bool modified);
