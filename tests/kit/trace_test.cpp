// VELMORA_TRACE=1 writes dialogs, controls, message boxes and beeps to stderr.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ui/kit/dialog.h"
#include "ui/kit/headless.h"
#include "ui/kit/message_box.h"

namespace {

// Control 1063 is hidden, so its trace line is expected to carry "hidden".
constexpr ControlTemplate kControls[] = {
    {1, ControlKind::DefPushButton, "OK", kStyleTabStop, 10, 10, 50, 14},
    {1063, ControlKind::CheckBox, "Don't show", kStyleHidden, 10, 30, 80, 10},
};
constexpr DialogTemplate kBox{9050, "Traced", 100, 50, kControls};

TEST(Trace, WritesWhatTheUserSeesOnOneLineEach) {
    ::setenv("VELMORA_TRACE", "1", 1);  // read once, at the first trace
    HeadlessUser user;
    CDialog dialog(kBox);
    // The script runs when dialog 9050 opens; the message box and beep are traced before the click
    // on id 1 ends the dialog with result 1.
    user.OnDialog(9050, [](DialogDriver& d) {
        MessageBox("Line one\nline two", "Caption", MB_YESNO | MB_ICONQUESTION);
        MessageBeep(MB_ICONSTOP);
        d.Click(1);
    });
    // Capture starts before DoModal so the "opened" and control lines are caught as well.
    testing::internal::CaptureStderr();
    dialog.DoModal();
    const std::string trace = testing::internal::GetCapturedStderr();

    // The client area is 150 x 81 pixels, centred on a 1280 x 1024 screen.
    EXPECT_NE(trace.find("velmora: dialog 9050 opened \"Traced\" 565,471,715,552\n"),
                      std::string::npos) << trace;
    EXPECT_NE(trace.find("velmora:   control 1 580,487,655,510 \"OK\"\n"), std::string::npos);
    EXPECT_NE(trace.find("velmora:   control 1063 580,520,700,536 hidden \"Don't show\"\n"),
              std::string::npos);
    // The headless user's answer to the Yes/No box appears after the arrow, here No.
    EXPECT_NE(trace.find("velmora: message box \"Caption\" \"Line one\\nline two\" YesNo question -> No\n"),
              std::string::npos);
    EXPECT_NE(trace.find("velmora: beep stop\n"), std::string::npos);
    EXPECT_NE(trace.find("velmora: dialog 9050 closed \"Traced\" result 1\n"), std::string::npos);
}

}  // namespace
