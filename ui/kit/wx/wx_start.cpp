#include "ui/kit/wx/wx_start.h"

#include <dlfcn.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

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

// Native controls are drawn with less padding, so they fit the dialog layout
// (the functions come from GTK, which wxWidgets has loaded already).
void TightenNativeControls() {
    using ProviderNew = void* (*)();
    using LoadFromData = int (*)(void*, const char*, long, void**);
    using ScreenDefault = void* (*)();
    using AddProvider = void (*)(void*, void*, unsigned);
    auto providerNew = reinterpret_cast<ProviderNew>(dlsym(RTLD_DEFAULT, "gtk_css_provider_new"));
    auto load = reinterpret_cast<LoadFromData>(dlsym(RTLD_DEFAULT, "gtk_css_provider_load_from_data"));
    auto screen = reinterpret_cast<ScreenDefault>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
    auto add = reinterpret_cast<AddProvider>(
        dlsym(RTLD_DEFAULT, "gtk_style_context_add_provider_for_screen"));
    if (!providerNew || !load || !screen || !add || !screen()) return;
    static const char kCss[] =
        "button { padding: 0 4px; min-height: 0; min-width: 0; }"
        "entry { padding: 0 3px; min-height: 0; }"
        "combobox button { padding: 0 2px; min-height: 0; }"
        "checkbutton, radiobutton { padding: 0; min-height: 0; }"
        "scrollbar slider { min-width: 8px; min-height: 8px; }"
        "scale { padding: 4px 6px; }";
    void* provider = providerNew();
    load(provider, kCss, -1, nullptr);
    constexpr unsigned kApplicationPriority = 600;
    add(screen(), provider, kApplicationPriority);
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
    TightenNativeControls();
    started = true;
    return true;
}
