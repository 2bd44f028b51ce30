// The About box and the first-time message, run by a scripted user.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "resources/dialog_1017_about_ids.h"
#include "resources/dialog_1018_first_time_message_ids.h"
#include "ui/kit/controls.h"
#include "ui/kit/headless.h"
#include "ui/main/about_dialog.h"
#include "ui/main/first_time_message.h"

using testing::ElementsAre;

namespace {

// The description notice that the first-time message shows. The test compares it character for
// character with the edit control's text, so the CR LF pairs must stay exactly as written.
constexpr const char* kDescriptionNotice =
    "You may need to restart Photoshop to see your description changes.\r\n\r\n"
    "Photoshop caches all the profile descriptions on startup.";

// The script given to OnDialog runs when DoModal opens the About template. Clicking item 1, the OK
// button's id, ends the box, so DoModal returns IDOK.
TEST(AboutBox, ShowsNameVersionPurposeAndNotice) {
    HeadlessUser user;
    CAboutDlg about;
    user.OnDialog(kAboutTemplate, [](DialogDriver& d) {
        EXPECT_EQ(d.Dialog().GetWindowText(), "About");
        EXPECT_EQ(d.Text(kIdAboutName), "Korvid Velmora");
        EXPECT_EQ(d.Text(kIdAboutVersion), "Version 1.0.3");
        EXPECT_EQ(d.Text(kIdAboutDescription), "Color Profile Editor");
        EXPECT_THAT(d.Text(kIdAboutNotice), testing::HasSubstr("Korvid team"));
        d.Click(1);
    });
    EXPECT_EQ(about.DoModal(), IDOK);
}

// Each pass builds a fresh HeadlessUser and dialog, so Escape and the close box are each checked
// on their own. Both must end the box with IDCANCEL.
TEST(AboutBox, EscapeAndTheCloseBoxCancel) {
    for (auto close : {std::function<void(DialogDriver&)>([](DialogDriver& d) { d.Key(kKeyEscape); }),
                       std::function<void(DialogDriver&)>([](DialogDriver& d) { d.Close(); })}) {
        HeadlessUser user;
        CAboutDlg about;
        user.OnDialog(kAboutTemplate, close);
        EXPECT_EQ(about.DoModal(), IDCANCEL);
    }
}

// The title passed to ShowFirstTimeMessage must replace the template's caption. The text must land
// in a read-only edit, the don't-show-again box must start unticked, and exactly one dialog must
// open.
TEST(FirstTimeMessage, ShowsTheTextUnderItsOwnTitle) {
    HeadlessUser user;
    SettingsRecord settings{};
    user.OnDialog(kFirstTimeTemplate, [](DialogDriver& d) {
        EXPECT_EQ(d.Dialog().GetWindowText(), "Information!");  // never the template's "Dialog"
        EXPECT_EQ(d.Text(kIdFirstTimeMessage), kDescriptionNotice);
        EXPECT_TRUE(d.Item<CEdit>(kIdFirstTimeMessage).IsReadOnly());
        EXPECT_EQ(d.Dialog().IsDlgButtonChecked(kIdFirstTimeDontShowAgain), BST_UNCHECKED);
        d.Click(1);
    });
    ShowFirstTimeMessage(&settings, kDescriptionNotice, "Information!", 2);
    EXPECT_EQ(user.DialogsOpened().size(), 1u);
}

// The mask holds one bit per notice, and the flag picks that bit. The bit is added only when the
// box ends ticked and the dialog closes with OK or Return. Escape, the close box, or a tick
// clicked twice leave the mask as it was.
TEST(FirstTimeMessage, OnlyTickingAndOkSilencesTheNotice) {
    struct Row {
        const char* what;
        uint16_t maskBefore;
        uint16_t flag;
        std::function<void(DialogDriver&)> user;  // null: no box expected
        uint16_t maskAfter;
    };
    // Wraps any closing action so the box is ticked first. close is captured by value because the
    // returned lambda is stored in rows and outlives this call.
    auto tickThen = [](std::function<void(DialogDriver&)> close) {
        return [close](DialogDriver& d) {
            d.Click(kIdFirstTimeDontShowAgain);
            close(d);
        };
    };
    auto ok = [](DialogDriver& d) { d.Click(1); };
    auto enter = [](DialogDriver& d) { d.Key(kKeyReturn); };
    auto escape = [](DialogDriver& d) { d.Key(kKeyEscape); };
    auto closeBox = [](DialogDriver& d) { d.Close(); };
    // Worked row: "bit 4 silenced, bit 2 still shows" starts at mask 4, asks for flag 2, then
    // ticks and presses OK, so the mask becomes 4 | 2 = 6. In "other bits are kept", mask 5 with
    // flag 2 and no tick stays 5.
    const Row rows[] = {
        {"ticked, OK", 0, 4, tickThen(ok), 4},
        {"ticked, Return", 0, 1, tickThen(enter), 1},
        {"not ticked, OK", 0, 4, ok, 0},
        {"ticked, Escape", 0, 4, tickThen(escape), 0},
        {"ticked, close box", 0, 4, tickThen(closeBox), 0},
        {"ticked twice, OK", 0, 2,
         [](DialogDriver& d) {
             d.Click(kIdFirstTimeDontShowAgain);
             d.Click(kIdFirstTimeDontShowAgain);
             d.Click(IDOK);
         },
         0},
        {"silenced already", 4, 4, nullptr, 4},
        {"bit 4 silenced, bit 2 still shows", 4, 2, tickThen(ok), 6},
        {"other bits are kept", 5, 2, ok, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        HeadlessUser user;
        SettingsRecord settings{};
        settings.firstTimeMask = row.maskBefore;
        // No script is registered for a null row, so the counts below expect no dialog at all when
        // the flag's bit is already in the mask.
        if (row.user) user.OnDialog(kFirstTimeTemplate, row.user);
        ShowFirstTimeMessage(&settings, "Notice", "Warning!", row.flag);
        EXPECT_EQ(settings.firstTimeMask, row.maskAfter);
        EXPECT_EQ(user.DialogsOpened().size(), row.user ? 1u : 0u);
        // Zero pending scripts shows that every registered script was used, meaning a dialog
        // really opened whenever one was expected.
        EXPECT_EQ(user.PendingScripts(), 0u);
    }
}

// The same dialog object is shown twice. After the ticked run m_bDontShowAgain reads 1. After the
// second run, closed with Escape, it reads 0, so the first answer does not carry over.
TEST(FirstTimeMessage, EachRunStartsNotSilenced) {
    HeadlessUser user;
    CFirstTimeMsgDlg dialog("Text", "Warning!");
    user.OnDialog(kFirstTimeTemplate, [](DialogDriver& d) {
        d.Click(kIdFirstTimeDontShowAgain);
        d.Click(1);
    });
    user.OnDialog(kFirstTimeTemplate, [](DialogDriver& d) { d.Key(kKeyEscape); });
    dialog.DoModal();
    EXPECT_EQ(dialog.m_bDontShowAgain, 1);
    dialog.DoModal();
    EXPECT_EQ(dialog.m_bDontShowAgain, 0);
}

// Both scripts are alike: each records the title and clicks OK. titles therefore shows one dialog
// per call, in call order.
TEST(FirstTimeMessage, TwoNoticesShowOneAfterTheOther) {
    HeadlessUser user;
    SettingsRecord settings{};
    std::vector<std::string> titles;
    for (int i = 0; i < 2; ++i)
        user.OnDialog(kFirstTimeTemplate, [&](DialogDriver& d) {
            titles.push_back(d.Dialog().GetWindowText());
            d.Click(1);
        });
    ShowFirstTimeMessage(&settings, kDescriptionNotice, "Information!", 2);
    ShowFirstTimeMessage(&settings, "Reload", "Warning!", 4);
    EXPECT_THAT(titles, ElementsAre("Information!", "Warning!"));
}

}  // namespace
