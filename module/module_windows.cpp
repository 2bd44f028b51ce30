// Installs the module's real windows into the application object's phases.
// Built into the module only, so tests can run the phases with windows of
// their own. The kit's backend is chosen when the first window opens:
// real windows when a display is there, unless VELMORA_BACKEND says otherwise.
#include "module/tintwell_app.h"
#include "ui/kit/wx/host_parent.h"
#include "ui/kit/wx/wx_backend.h"
#include "ui/main/about_dialog.h"
#include "ui/main/profile_editor_dialog.h"

namespace {

void ChooseBackendOnce() {
    static const bool chosen = (SelectBackendFromEnvironment(), true);
    (void)chosen;
}

// The host's window, when it names one, stays below the module's windows.
void FollowHostWindow() {
    const FilterRecord* block = theAppState.filterRecord;
    SetHostParentWindow(block ? block->parentWindow : 0);
}

int RunMainWindow(MainWindowArgs& args) {
    ChooseBackendOnce();
    FollowHostWindow();
    return RunProfileEditor(args);
}

void RunAbout() {
    ChooseBackendOnce();
    FollowHostWindow();
    CAboutDlg about(nullptr);
    about.DoModal();
}

struct InstallWindows {
    InstallWindows() {
        CTintwellApp::s_runMainWindow = RunMainWindow;
        CTintwellApp::s_runAbout = RunAbout;
    }
} const installWindows;

}  // namespace
