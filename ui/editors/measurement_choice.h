#pragma once
// Choosing a chart or measurement file (CGATS .ti1, .ti2, .ti3) with the
// open dialog.
#include <string>

// True, with `path` set to the file, when the user chose one; `path` as it
// was when the dialog was cancelled. A path already set starts the dialog
// in its folder.
bool ChooseMeasurementFile(const char* title, const char* defaultExt, std::string& path);
