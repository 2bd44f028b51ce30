#pragma once
// VELMORA_TRACE=1 writes what the user sees to standard error: dialogs opened
// (with each control's id and screen rectangle) and closed, message boxes with
// their answers, beeps. End-to-end tests click controls by these rectangles.
#include <string_view>

class CDialog;

bool TraceEnabled();
void TraceDialogOpened(const CDialog& dialog);
void TraceDialogClosed(const CDialog& dialog, int result);
void TraceMessageBox(std::string_view text, std::string_view caption, unsigned type, int answer);
void TraceBeep(unsigned type);
