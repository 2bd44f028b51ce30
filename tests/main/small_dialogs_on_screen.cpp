// Opens the About box and then a first-time message with real windows, for
// the window test to look at and close with the keyboard. Prints what the
// dialogs answered.
#include <cstdio>

#include "hostapi/error.h"
#include "ui/kit/wx/wx_backend.h"
#include "ui/main/about_dialog.h"
#include "ui/main/first_time_message.h"

int main() {
    if (!SelectBackend("wx")) {
        std::fprintf(stderr, "small_dialogs_on_screen: no display\n");
        return 2;
    }
    try {
        CAboutDlg about;
        const int aboutResult = about.DoModal();
        SettingsRecord settings{};
        ShowFirstTimeMessage(&settings,
                             "Your changes are saved in the profile file.\r\n\r\n"
                             "Photoshop keeps profiles it has loaded; reload the image's profile "
                             "to see them.",
                             "Warning!", 4);
        std::printf("about %d mask %d\n", aboutResult, settings.firstTimeMask);
    } catch (const Error& error) {
        std::fprintf(stderr, "small_dialogs_on_screen: %s\n", error.what());
        return 1;
    }
    return 0;
}
