/*
 * Routes message boxes and beeps to the active backend and records each in the trace; the name
 * helpers turn type bits and answers into the words the trace prints.
 */
#include "ui/kit/message_box.h"

#include "ui/kit/backend.h"
#include "ui/kit/dialog.h"
#include "ui/kit/trace.h"

int MessageBox(std::string_view text, std::string_view caption, unsigned type) {
    return MessageBox(nullptr, text, caption, type);
}

int MessageBox(CWnd* owner, std::string_view text, std::string_view caption, unsigned type) {
    // The backend answers first so that the trace line can carry the answer.
    const int answer = ActiveBackend().ShowMessageBox(owner, text, caption, type);
    TraceMessageBox(text, caption, type, answer);
    return answer;
}

void MessageBeep(unsigned type) {
    // The beep is traced before it sounds, whereas a message box is traced after it is answered.
    TraceBeep(type);
    ActiveBackend().Beep(type);
}

const char* ButtonSetName(unsigned type) {
    switch (type & kMessageBoxButtons) {
        case MB_OKCANCEL: return "OKCancel";
        case MB_YESNOCANCEL: return "YesNoCancel";
        case MB_YESNO: return "YesNo";
        default: return "OK";
    }
}

const char* IconName(unsigned type) {
    // kSimpleBeep has every bit set, so it is tested whole; masked, it would read as icon 0xF0 and
    // give "default".
    if (type == kSimpleBeep) return "simple";
    switch (type & kMessageBoxIcon) {
        case MB_ICONSTOP: return "stop";
        case MB_ICONQUESTION: return "question";
        case MB_ICONWARNING: return "warning";
        case MB_ICONINFORMATION: return "information";
        default: return "default";
    }
}

const char* AnswerName(int answer) {
    switch (answer) {
        case IDOK: return "OK";
        case IDCANCEL: return "Cancel";
        case IDYES: return "Yes";
        case IDNO: return "No";
        default: return "?";
    }
}
