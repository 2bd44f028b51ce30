// Installs the module's real windows into the application object's phases.
// Built into the module only, so tests can run the phases with windows of
// their own.
#include "frame/tintwell_app.h"

namespace {

struct InstallWindows {
    InstallWindows() {
        // The main window and the About box join here as they are built.
    }
} const installWindows;

}  // namespace
