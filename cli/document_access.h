#pragma once
// The profile document as the editing commands open and save it.
#include <string_view>

#include "document/profile_document.h"

// Reads `path` as the main window opens a profile and finds the device table
// the header's intent selects: for editing, one the main window would edit;
// for reading, that of any printer with Lab connection space (CMYK ones too).
// False after reporting why not.
bool OpenDocument(ProfileDocument& document, std::string_view path, bool readOnly = false);

// Saves the edited working copy as the main window's Save does: date and
// copyright stamped, written whole or not at all. The exit status.
int SaveDocument(ProfileDocument& document, std::string_view path);
