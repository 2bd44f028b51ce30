/*
 * Writes one line per user-visible event to standard error when tracing is on: a dialog opening
 * with its rectangle and every control's rectangle, a dialog closing with its result, message
 * boxes with their answer, and beeps. Each writer returns at once when tracing is off, and it
 * flushes after writing so that every line is out before the next event.
 */
#include "ui/kit/trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ui/kit/dialog.h"
#include "ui/kit/message_box.h"

namespace {

// Line breaks written as \n so each event stays on one line.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

}  // namespace

bool TraceEnabled() {
    // Read once on the first call and cached for the process, so later changes to the environment
    // are ignored; only the exact value "1" turns tracing on.
    static const bool enabled = [] {
        const char* value = std::getenv("VELMORA_TRACE");
        return value && std::strcmp(value, "1") == 0;
    }();
    return enabled;
}

void TraceDialogOpened(const CDialog& dialog) {
    if (!TraceEnabled()) return;
    CRect r;
    dialog.GetWindowRect(&r);
    std::fprintf(stderr, "velmora: dialog %d opened \"%s\" %d,%d,%d,%d\n", dialog.TemplateId(),
                 Escaped(dialog.GetWindowText()).c_str(), r.left, r.top, r.right, r.bottom);
    // Each control gets an indented line after the dialog's, marked hidden when not visible; its
    // rectangle is in screen coordinates from GetWindowRect.
    for (const auto& control : dialog.Controls()) {
        control->GetWindowRect(&r);
        std::fprintf(stderr, "velmora:   control %d %d,%d,%d,%d%s \"%s\"\n",
                     control->GetDlgCtrlID(), r.left, r.top, r.right, r.bottom,
                     control->IsWindowVisible() ? "" : " hidden",
                     Escaped(control->GetWindowText()).c_str());
    }
    std::fflush(stderr);
}

void TraceDialogClosed(const CDialog& dialog, int result) {
    if (!TraceEnabled()) return;
    std::fprintf(stderr, "velmora: dialog %d closed \"%s\" result %d\n", dialog.TemplateId(),
                 Escaped(dialog.GetWindowText()).c_str(), result);
    std::fflush(stderr);
}

void TraceMessageBox(std::string_view text, std::string_view caption, unsigned type, int answer) {
    if (!TraceEnabled()) return;
    std::fprintf(stderr, "velmora: message box \"%s\" \"%s\" %s %s -> %s\n",
                 Escaped(caption).c_str(), Escaped(text).c_str(), ButtonSetName(type),
                 IconName(type), AnswerName(answer));
    std::fflush(stderr);
}

void TraceBeep(unsigned type) {
    if (!TraceEnabled()) return;
    std::fprintf(stderr, "velmora: beep %s\n", IconName(type));
    std::fflush(stderr);
}
