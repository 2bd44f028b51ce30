// Modal runs, message maps, the scripted user and keyboard handling.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "hostapi/error.h"
#include "tests/kit/recording_dialog.h"
#include "ui/kit/app.h"
#include "ui/kit/headless.h"
#include "ui/kit/message_box.h"

using namespace kit_test;
using testing::ElementsAre;

namespace {

// An application object that translates the test accelerators for whichever
// dialog is active, as the module's own does.
class AcceleratorApp : public CWinApp {
public:
    // Only key-down messages go to the accelerator table, and always against the window active at
    // that moment, so in nested runs the topmost dialog gets the command; a true result tells the
    // kit the key was used up.
    bool PreTranslateMessage(Message& m) override {
        return m.kind == KeyDown && TranslateAccelerator(GetActiveWindow(), &kAccelerators, m);
    }
};

// The test expects every run to log "init", "shown" and "paint" before the script acts; Apply then
// reaches its own handler, while the cancel id falls to the catch-all entry, which ends the run
// with IDCANCEL.
TEST(MessageMap, CommandsReachTheirHandlerAndOthersTheCatchAll) {
    HeadlessUser user;
    RecordingDlg dialog;
    user.OnDialog(9001, [](DialogDriver& d) {
        d.Click(kApply);
        d.Click(kCancel + 0);  // mapped by the catch-all, which cancels
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_THAT(dialog.log, ElementsAre("init", "shown", "paint", "apply"));
}

TEST(MessageMap, UnmappedCommandsAndCloseFallToTheDefaults) {
    // Each row pairs a user action with the result that default handling must give when the dialog
    // has no message map: OK and Return end with IDOK, the close box and Escape with IDCANCEL.
    struct Row { const char* what; std::function<void(DialogDriver&)> act; int result; };
    const Row rows[] = {
        {"OK button", [](DialogDriver& d) { d.Click(kOk); }, IDOK},
        {"close box", [](DialogDriver& d) { d.Close(); }, IDCANCEL},
        {"Escape", [](DialogDriver& d) { d.Key(kKeyEscape); }, IDCANCEL},
        {"Return", [](DialogDriver& d) { d.Key(kKeyReturn); }, IDOK},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets a new user and dialog, so each run sees only that row's script for 9001.
        HeadlessUser user;
        CDialog dialog(kPlain);  // no message map at all
        user.OnDialog(9001, row.act);
        EXPECT_EQ(dialog.DoModal(), row.result);
    }
}

// The script's events arrive in order and are logged with their fields; the final Escape cancels
// without adding an entry.
TEST(MessageMap, HandlersReceiveTheMessageFields) {
    HeadlessUser user;
    RecordingDlg dialog;
    user.OnDialog(9001, [](DialogDriver& d) {
        d.Key('Q', kModShift);
        d.MouseDown({380, 40});  // right of the buttons: the dialog itself
        d.MouseMove({381, 41});
        d.MouseUp({382, 42});
        d.Key(kKeyEscape);
    });
    dialog.DoModal();
    // Skips the three entries every run opens with. In the expected tail, 81 is 'Q' in ASCII,
    // logged with the modifier value 2 that Shift gave; each mouse message follows a "cursor 0 1"
    // entry; and the last number of each mouse entry is 1 while the button is held and 0 after the
    // release.
    const std::vector<std::string> tail(dialog.log.begin() + 3, dialog.log.end());
    EXPECT_THAT(tail, ElementsAre("key 81 2", "cursor 0 1", "down 380,40 1", "cursor 0 1",
                                  "move 381,41 1", "cursor 0 1", "up 382,42 0"));
}

// Each dialog's Apply opens the next one, so three runs are active at once, and each ends by its
// own script: the first and third with OK, the second with Escape.
TEST(ModalRun, NestsThreeDeepAndEachLevelEndsOnItsOwn) {
    HeadlessUser user;
    RecordingDlg first(kPlain), second(kSecond), third(kThird);
    std::vector<std::string> active;
    int secondResult = 0, thirdResult = 0;
    // Each handler calls the next dialog's DoModal, so it returns only when the inner run has
    // ended; the lambdas capture by reference, so results and titles land in the test's locals.
    first.onApply = [&] { secondResult = second.DoModal(); };
    second.onApply = [&] { thirdResult = third.DoModal(); };
    third.onApply = [&] { active.push_back(GetActiveWindow()->GetWindowText()); };

    // The script reads the active title before Apply and again after the nested runs have
    // returned; in between, the third dialog's handler adds its own, giving Plain, Third, Plain.
    user.OnDialog(9001, [&](DialogDriver& d) {
        active.push_back(GetActiveWindow()->GetWindowText());
        d.Click(kApply);
        active.push_back(GetActiveWindow()->GetWindowText());
        d.Click(kOk);
    });
    user.OnDialog(9002, [&](DialogDriver& d) {
        d.Click(kApply);
        d.Key(kKeyEscape);
    });
    user.OnDialog(9003, [](DialogDriver& d) {
        d.Click(kApply);
        d.Click(kOk);
    });

    EXPECT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(secondResult, IDCANCEL);
    EXPECT_EQ(thirdResult, IDOK);
    EXPECT_THAT(active, ElementsAre("Plain", "Third", "Plain"));
    EXPECT_THAT(user.DialogsOpened(), ElementsAre(9001, 9002, 9003));
    // Once the outermost run returns, no window is active and the first dialog's controls are
    // gone, so GetDlgItem gives null.
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(first.GetDlgItem(kOk), nullptr);  // controls live for one run only
}

// Each row makes one kind of script mistake: no action at all, a script registered for 9002 when
// 9001 opens, a click after OK has ended the run, and a click on control 4242, which the template
// lacks. Each must end the run by throwing an Error with exactly the text given.
TEST(ModalRun, ScriptMistakesAreReportedAsErrors) {
    struct Row {
        const char* what;
        int expected;
        std::function<void(DialogDriver&)> script;
        const char* message;
    };
    const Row rows[] = {
        {"left open", 9001, [](DialogDriver&) {}, "Headless: the script left dialog 9001 open."},
        {"wrong dialog", 9002, [](DialogDriver& d) { d.Click(kOk); },
         "Headless: dialog 9001 opened where the script expected 9002."},
        {"acts after the end", 9001,
         [](DialogDriver& d) {
             d.Click(kOk);
             d.Click(kApply);
         },
         "Headless: dialog 9001 has ended; the script acts on it still."},
        {"unknown control", 9001, [](DialogDriver& d) { d.Click(4242); },
         "Headless: dialog 9001 has no control 4242."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        HeadlessUser user;
        RecordingDlg dialog;
        user.OnDialog(row.expected, row.script);
        try {
            dialog.DoModal();
            // Reached only when DoModal returns normally, which counts as a failure here.
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), row.message);
        }
        // Even a run that ends in an error leaves no window active.
        EXPECT_EQ(GetActiveWindow(), nullptr);
    }
}

// The handler's Error passes up through both nested DoModal calls, and both levels must close on
// the way out.
TEST(ModalRun, AnErrorThrownByAHandlerLeavesEveryLevelClosed) {
    HeadlessUser user;
    RecordingDlg first(kPlain), second(kSecond);
    first.onApply = [&] { second.DoModal(); };
    second.onApply = [] { throw Error("Handler: failed"); };
    user.OnDialog(9001, [](DialogDriver& d) { d.Click(kApply); });
    user.OnDialog(9002, [](DialogDriver& d) { d.Click(kApply); });
    EXPECT_THROW(first.DoModal(), Error);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    // The first dialog no longer counts as running, which is what lets the same object run again
    // below.
    EXPECT_FALSE(first.IsRunning());
    // The dialog object can run again afterwards.
    user.OnDialog(9001, [](DialogDriver& d) { d.Click(kOk); });
    EXPECT_EQ(first.DoModal(), IDOK);
}

// EndDialog called from the init handler ends the run before the user ever sees it, so no script
// is needed and none is recorded as opened.
TEST(ModalRun, EndingInsideInitSkipsTheScript) {
    HeadlessUser user;
    RecordingDlg dialog;
    dialog.onInit = [&] { dialog.EndDialog(IDCANCEL); };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(user.DialogsOpened().size(), 0u);
}

// The accelerator goes to whichever dialog is active: Ctrl+O and Apply are logged by the first,
// the second dialog's three keys only by the second, and Shift+Z, which is not in the table,
// arrives as a plain key with modifier 2.
TEST(Accelerators, KeysReachTheActiveDialogOnly) {
    AcceleratorApp app;
    HeadlessUser user;
    RecordingDlg first(kPlain), second(kSecond);
    first.onApply = [&] { second.DoModal(); };
    user.OnDialog(9001, [](DialogDriver& d) {
        d.Key('O', kModCtrl);
        d.Click(kApply);
        d.Key(kKeyEscape);
    });
    user.OnDialog(9002, [](DialogDriver& d) {
        d.Key(kKeyLeft);
        d.Key('Z', kModCtrl);
        d.Key('Z', kModShift);  // not in the table: an ordinary key
        d.Key(kKeyEscape);
    });
    first.DoModal();
    EXPECT_THAT(std::vector<std::string>(first.log.begin() + 3, first.log.end()),
                ElementsAre("command 57601", "apply"));
    EXPECT_THAT(std::vector<std::string>(second.log.begin() + 3, second.log.end()),
                ElementsAre("command 32794", "command 57643", "key 90 2"));
}

// A grayed menu item swallows its accelerator as well as a menu pick: Ctrl+G and the Gradient pick
// are lost while the template grays it, Ctrl+Z and Undo are lost once Undo is grayed, so only the
// last Ctrl+G and the Open pick produce commands.
TEST(Accelerators, AGrayedMenuCommandSwallowsItsKey) {
    AcceleratorApp app;
    HeadlessUser user;
    const DialogTemplate withMenu{9004, "Menu", 260, 300, kControls, kMenu.id};
    RecordingDlg dialog(withMenu);
    user.OnDialog(9004, [](DialogDriver& d) {
        d.Key('G', kModCtrl);            // grayed in the template
        d.Menu(kMenuGradient);
        d.Dialog().GetMenu()->EnableMenuItem(kMenuUndo, MF_GRAYED);
        d.Key('Z', kModCtrl);
        d.Menu(kMenuUndo);
        d.Dialog().GetMenu()->EnableMenuItem(kMenuGradient, MF_ENABLED);
        d.Key('G', kModCtrl);
        d.Menu(kMenuOpen);
        d.Key(kKeyEscape);
    });
    dialog.DoModal();
    EXPECT_THAT(std::vector<std::string>(dialog.log.begin() + 3, dialog.log.end()),
                ElementsAre("command 32790", "command 57601"));
}

// Return presses whichever button SetDefID named, but only while that button is enabled: the first
// Return logs apply, the second does nothing and leaves the run going, and the third presses OK
// and ends it with IDOK.
TEST(Keyboard, ReturnPressesTheDefaultButtonWhileItIsEnabled) {
    HeadlessUser user;
    RecordingDlg dialog;
    user.OnDialog(9001, [](DialogDriver& d) {
        d.Dialog().SetDefID(kApply);
        d.Key(kKeyReturn);
        d.Item(kApply).EnableWindow(false);
        d.Key(kKeyReturn);
        d.Dialog().SetDefID(kOk);
        d.Key(kKeyReturn);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "apply"), 1);
}

// A text field with the focus keeps its editing keys (left to the native
// control: PressKey answers false) and takes Return without ending the
// dialog; Escape still cancels. A read-only field is no text field.
TEST(Keyboard, TextFieldsKeepTheirKeysBeforeAcceleratorsAndTheDefaultButton) {
    AcceleratorApp app;
    HeadlessUser user;
    RecordingDlg dialog;
    user.OnDialog(9001, [](DialogDriver& d) {
        CDialog& dlg = d.Dialog();
        d.Type(kEdit, "typed");
        const struct { int key; unsigned modifiers; bool used; } keys[] = {
            {kKeyLeft, kModNone, false}, {kKeyHome, kModShift, false}, {'Z', kModCtrl, false},
            {'V', kModCtrl, false},      {kKeyBack, kModNone, false},  {'Q', kModNone, false},
            {kKeyReturn, kModNone, true}, {'O', kModCtrl, true},       // Ctrl+O is no editing key
        };
        // A false result means the key is left to the native control; the key code is streamed so
        // that a failure names the key.
        for (const auto& k : keys) EXPECT_EQ(k.used, dlg.PressKey(k.key, k.modifiers)) << k.key;
        // Return was used by the text field, yet the run goes on.
        EXPECT_FALSE(dlg.Ended());
        dlg.SetFocusControl(dlg.GetDlgItem(kReadOnlyEdit));
        EXPECT_TRUE(dlg.PressKey(kKeyLeft, kModNone));  // the accelerator's again
        d.Type(kEdit, "again");
        d.Key(kKeyEscape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_THAT(std::vector<std::string>(dialog.log.begin() + 3, dialog.log.end()),
                ElementsAre("change typed", "command 57601", "command 32794", "change again"));
}

// One answer is queued, so only the first box takes it; each later box falls back to its Escape
// answer.
TEST(MessageBoxes, AnswersComeFromTheScriptAndEveryBoxIsRecorded) {
    HeadlessUser user;
    user.AnswerMessageBox(IDNO);
    EXPECT_EQ(MessageBox("Save data?", "Exit", MB_YESNOCANCEL | MB_ICONWARNING), IDNO);
    // Without a queued answer a box gets its Escape answer.
    EXPECT_EQ(MessageBox("Undo changes?", "Undo", MB_YESNO | MB_ICONWARNING), IDNO);
    // The Escape answer depends on the buttons: a box with Cancel gives IDCANCEL, a Yes/No box
    // gives IDNO and an OK box gives IDOK.
    EXPECT_EQ(MessageBox("Really?", "Ask", MB_YESNOCANCEL | MB_ICONQUESTION), IDCANCEL);
    EXPECT_EQ(MessageBox("Error opening file.", "Open", MB_OK | MB_ICONSTOP), IDOK);
    MessageBeep(MB_OK);
    MessageBeep(MB_ICONEXCLAMATION);

    // Four boxes are recorded; the two beeps are kept apart in Beeps() and add no boxes.
    ASSERT_EQ(user.MessageBoxes().size(), 4u);
    const MessageBoxRecord& first = user.MessageBoxes()[0];
    EXPECT_EQ(first.text, "Save data?");
    EXPECT_EQ(first.caption, "Exit");
    EXPECT_STREQ(ButtonSetName(first.type), "YesNoCancel");
    EXPECT_STREQ(IconName(first.type), "warning");
    EXPECT_TRUE(first.answered);
    // Only the box that took the queued answer counts as answered.
    EXPECT_FALSE(user.MessageBoxes()[1].answered);
    EXPECT_STREQ(IconName(user.MessageBoxes()[3].type), "stop");
    EXPECT_THAT(user.Beeps(), ElementsAre(MB_OK, MB_ICONEXCLAMATION));
}

// The answer is queued inside the first dialog's script but taken by a box shown two levels down,
// in the second dialog's Apply handler; afterwards the queue is empty.
TEST(MessageBoxes, ABoxInsideANestedDialogTakesTheNextAnswer) {
    HeadlessUser user;
    RecordingDlg first(kPlain), second(kSecond);
    int answer = 0;
    first.onApply = [&] { second.DoModal(); };
    second.onApply = [&] { answer = second.MessageBox("Proceed?", "Init", MB_YESNO); };
    user.OnDialog(9001, [&](DialogDriver& d) {
        user.AnswerMessageBox(IDYES);
        d.Click(kApply);
        d.Click(kOk);
    });
    user.OnDialog(9002, [](DialogDriver& d) {
        d.Click(kApply);
        d.Click(kOk);
    });
    first.DoModal();
    EXPECT_EQ(answer, IDYES);
    EXPECT_EQ(user.PendingAnswers(), 0u);
}

}  // namespace

namespace {

// One control for each way of following a resizable dialog's edges.
constexpr ControlTemplate kEdgeControls[] = {
    {1, ControlKind::PushButton, "Stays", kStyleNone, 4, 4, 40, 14},
    {2, ControlKind::PushButton, "Right", kStyleFollowRight, 60, 4, 40, 14},
    {3, ControlKind::PushButton, "Corner", kStyleFollowRight | kStyleFollowBottom, 60, 40, 40, 14},
    {4, ControlKind::StaticFrame, nullptr, kStyleGrowRight | kStyleGrowDown, 4, 20, 50, 30},
};
// The two templates differ only in the trailing true, which lets the growing one resize, while the
// fixed one keeps its size.
constexpr DialogTemplate kGrowing{9010, "Growing", 110, 60, kEdgeControls, 0, true};
constexpr DialogTemplate kFixedSize{9011, "Fixed", 110, 60, kEdgeControls};

// Worked growth for the first case: 110 x 60 units are 165 x 98 pixels, so asking for 200 x 160
// grows the dialog by 35 x 62. A request below the template size clamps to no growth, and in the
// third case only the width grows, because 90 is below 98.
TEST(ResizableDialog, ControlsFollowTheEdgesTheirStylesNameAndTheTemplateIsTheLeast) {
    const struct {
        const DialogTemplate* dialog;
        CSize asked;
        int dx, dy;  // the growth the dialog takes
    } cases[] = {
        {&kGrowing, {200, 160}, 200 - 165, 160 - 98},  // 110 x 60 units are 165 x 98 pixels
        {&kGrowing, {100, 50}, 0, 0},                   // never below the template's size
        {&kGrowing, {300, 90}, 300 - 165, 0},
        {&kFixedSize, {300, 200}, 0, 0},                // a fixed dialog keeps its size
    };
    for (const auto& c : cases) {
        HeadlessUser user;
        CDialog dialog(*c.dialog);
        user.OnDialog(c.dialog->id, [&](DialogDriver& d) {
            // Measured before the resize, this is the template's own size, the least the dialog
            // may take.
            const CSize least = dialog.ClientSize();
            std::vector<CRect> before;
            for (int id = 1; id <= 4; ++id) before.push_back(dialog.GetDlgItem(id)->PlaceInDialog());
            d.Resize(c.asked);
            EXPECT_EQ((CSize{least.cx + c.dx, least.cy + c.dy}), dialog.ClientSize());
            // Control 1 stays put, control 2 moves right by dx, control 3 moves by both, and
            // control 4 keeps its top-left corner while its right and bottom edges stretch; in the
            // first case, control 2 moves 35 pixels right.
            CRect want[4] = {before[0], before[1], before[2], before[3]};
            want[1].OffsetRect(c.dx, 0);
            want[2].OffsetRect(c.dx, c.dy);
            want[3].right += c.dx;
            want[3].bottom += c.dy;
            for (int id = 1; id <= 4; ++id) EXPECT_EQ(want[id - 1], dialog.GetDlgItem(id)->PlaceInDialog()) << id;
            // The frame's drawing surface is two pixels narrower than its placement, one border
            // pixel on each side.
            EXPECT_EQ(want[3].Width() - 2, dialog.GetDlgItem(4)->Surface().Width());  // inside its border
            d.Key(kKeyEscape);
        });
        dialog.DoModal();
    }
}

}  // namespace
