#pragma once
// The Reset and Init buttons of the table editors: each asks first, changes
// the editor's part of the working table through the document, redraws the
// editor and moves the focus to OK; a failure is shown in a message box.
#include <functional>

#include "document/profile_document.h"
#include "hostapi/color_services_info.h"
#include "ui/kit/dialog.h"

// An editor of one part of the working table.
struct TablePartEditor {
    CDialog& dialog;
    ProfileDocument& document;
    TablePart part;
    std::function<void()> showPart;  // the editor's display after its part changed
    std::function<void(bool)> setModified;
};

// Reset: the part becomes the profile's again, after `question` in a box
// titled `caption`.
void ResetTablePart(const TablePartEditor& editor, const char* question, const char* caption);

// Init: the part is rebuilt to a neutral state (InitPart), after the
// initialisation question in a box titled `caption`.
void InitTablePart(const TablePartEditor& editor, const char* caption, ColorServicesProc colorServices);
