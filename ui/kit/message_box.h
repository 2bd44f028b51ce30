#pragma once
// Message boxes and beeps.
#include <string_view>

class CWnd;

enum MessageBoxType : unsigned {
    MB_OK = 0x00, MB_OKCANCEL = 0x01, MB_YESNOCANCEL = 0x03, MB_YESNO = 0x04,
    MB_ICONSTOP = 0x10, MB_ICONERROR = 0x10, MB_ICONHAND = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30, MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40, MB_ICONASTERISK = 0x40,
};
constexpr unsigned kMessageBoxButtons = 0x0F;
constexpr unsigned kMessageBoxIcon = 0xF0;
constexpr unsigned kSimpleBeep = 0xFFFFFFFFu;  // MessageBeep's plain speaker beep

// Shows a message box without owner and answers IDOK, IDCANCEL, IDYES or IDNO.
int MessageBox(std::string_view text, std::string_view caption, unsigned type);
int MessageBox(CWnd* owner, std::string_view text, std::string_view caption, unsigned type);

// Sounds the beep of a kind: MB_OK (the default beep) or one of the icons.
void MessageBeep(unsigned type);

// Names for traces and records: "OK", "YesNoCancel", "stop", "default" ...
const char* ButtonSetName(unsigned type);
const char* IconName(unsigned type);
const char* AnswerName(int answer);
