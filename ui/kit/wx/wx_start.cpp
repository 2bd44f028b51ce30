#include "ui/kit/wx/wx_start.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

#include "ui/kit/wx/gtk_style.h"

namespace {

// Our own application object when the host has none: no main window, and
// failed assertions go to standard error instead of a dialog.
class KitApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

void AssertToStderr(const wxString& file, int line, const wxString& func, const wxString& cond,
                    const wxString& msg) {
    std::fprintf(stderr, "velmora: wx assertion %s at %s:%d %s: %s\n", cond.utf8_str().data(),
                 file.utf8_str().data(), line, func.utf8_str().data(), msg.utf8_str().data());
}

bool g_startedHere = false;

void CleanUp() {
    if (g_startedHere) wxEntryCleanup();
}

}  // namespace

bool StartWx() {
    static bool started = false;
    static bool failed = false;
    if (started) return true;
    if (failed) return false;
    wxSetAssertHandler(AssertToStderr);
    if (!wxTheApp) {
        wxApp::SetInstance(new KitApp);
        static int argc = 1;
        static char name[] = "velmora";
        static char* argv[] = {name, nullptr};
        if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
            failed = true;
            return false;
        }
        g_startedHere = true;
        wxLog::SetLogLevel(wxLOG_Warning);  // no debug chatter on the host's standard error
        std::atexit(CleanUp);
    }
    ApplyGtkStyle();
    started = true;
    return true;
}
