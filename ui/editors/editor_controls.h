#pragma once
// What the editor dialogs share beyond the graph frame: their icon buttons
// and the question asked before a table is initialised.
#include "ui/kit/dialog.h"

// Puts icon `icon` of the module's resources on button `id`, when the dialog
// has such a button.
void SetButtonIcon(CDialog& dialog, int id, int icon);

inline constexpr const char* kInitTableQuestion =
    "Initializing will destroy any color calibration!\nLUT output will be aproximately same as "
    "the input.\n\nProceed? Are you sure?";
