// Control state, what a user's actions do to it, and the group box rule.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/kit/recording_dialog.h"
#include "ui/kit/controls.h"
#include "ui/kit/headless.h"

using namespace kit_test;
using testing::ElementsAre;

namespace {

// Runs `body` inside a modal run of the plain test dialog, then closes it.
void WithDialog(RecordingDlg& dialog, std::function<void(DialogDriver&)> body) {
    // The callback is bound to template 9001 and runs while DoModal is running the dialog made
    // from it.
    HeadlessUser user;
    user.OnDialog(9001, [&](DialogDriver& d) {
        body(d);
        // Tests that end the dialog themselves are left alone; the others are cancelled so that
        // DoModal returns.
        if (!d.Dialog().Ended()) d.Dialog().EndDialog(IDCANCEL);
    });
    dialog.DoModal();
}

// Drops the first `skip` entries so a test compares only what its own actions logged; `skip` must
// not exceed the log's size.
std::vector<std::string> After(const RecordingDlg& d, size_t skip = 3) {
    return {d.log.begin() + static_cast<long>(skip), d.log.end()};
}

// Clicks log "command <id>": 101 is the check box, 102 the push-like box, 110 to 113 the radios.
TEST(Buttons, ClicksToggleCheckBoxesAndMoveRadioChecksWithinTheirGroup) {
    RecordingDlg dialog;
    WithDialog(dialog, [](DialogDriver& d) {
        CDialog& dlg = d.Dialog();
        d.Click(kCheck);
        d.Click(kPushLike);
        EXPECT_EQ(dlg.IsDlgButtonChecked(kCheck), BST_CHECKED);
        EXPECT_EQ(dlg.IsDlgButtonChecked(kPushLike), BST_CHECKED);
        d.Click(kCheck);
        EXPECT_EQ(dlg.IsDlgButtonChecked(kCheck), BST_UNCHECKED);

        d.Click(kRadioA);
        d.Click(kLoneRadio);  // a group of its own: A stays checked
        EXPECT_EQ(dlg.IsDlgButtonChecked(kRadioA), BST_CHECKED);
        EXPECT_EQ(dlg.IsDlgButtonChecked(kLoneRadio), BST_CHECKED);
        d.Click(kRadioC);
        EXPECT_EQ(dlg.IsDlgButtonChecked(kRadioA), BST_UNCHECKED);
        EXPECT_EQ(dlg.IsDlgButtonChecked(kRadioC), BST_CHECKED);
        EXPECT_EQ(dlg.IsDlgButtonChecked(kLoneRadio), BST_CHECKED);

        // A checked set made by a call logs no command; the expected log ends with the click on C.
        dlg.CheckRadioButton(kRadioA, kRadioC, kRadioB);
        EXPECT_EQ(dlg.IsDlgButtonChecked(kRadioB), BST_CHECKED);
        EXPECT_EQ(dlg.IsDlgButtonChecked(kRadioC), BST_UNCHECKED);
    });
    EXPECT_THAT(After(dialog), ElementsAre("command 101", "command 102", "command 101",
                                           "command 110", "command 113", "command 112"));
}

// Only the click on the re-enabled Apply button is logged; the read-only edit keeps its text and
// logs no change.
TEST(Buttons, DisabledAndHiddenControlsIgnoreTheUser) {
    RecordingDlg dialog;
    WithDialog(dialog, [](DialogDriver& d) {
        d.Click(kDisabled);
        d.Click(kHidden);
        d.Item(kApply).EnableWindow(false);
        d.Click(kApply);
        d.Item(kApply).EnableWindow(true);
        d.Click(kApply);
        d.Type(kReadOnlyEdit, "typed");
        EXPECT_EQ(d.Text(kReadOnlyEdit), "fixed");
    });
    EXPECT_THAT(After(dialog), ElementsAre("apply"));
}

TEST(Edits, SettingTheTextNotifiesLikeTyping) {
    RecordingDlg dialog;
    WithDialog(dialog, [](DialogDriver& d) {
        d.Type(kEdit, "typed");
        d.Dialog().SetDlgItemText(kEdit, "set");
        EXPECT_EQ(d.Text(kEdit), "set");
    });
    EXPECT_THAT(After(dialog), ElementsAre("change typed", "change set"));
}

// A group box hides its children, whether the template made them its children or SetParent did,
// without changing their own shown state.
TEST(GroupBox, ShowsAndHidesTheControlsMadeItsChildren) {
    RecordingDlg dialog;
    WithDialog(dialog, [](DialogDriver& d) {
        CWnd& group = d.Item(kGroup);
        CWnd& byTemplate = d.Item(kInGroup);
        CWnd& byCall = d.Item(kAlsoInGroup);
        byCall.SetParent(&group);
        EXPECT_EQ(byCall.GetParent(), &group);
        const CRect placeBefore = byCall.PlaceInDialog();

        group.ShowWindow(SW_HIDE);
        EXPECT_FALSE(byTemplate.IsWindowVisible());
        EXPECT_FALSE(byCall.IsWindowVisible());
        EXPECT_TRUE(byCall.IsShown());  // its own state is kept
        d.Type(kAlsoInGroup, "x");       // out of the user's reach
        EXPECT_EQ(d.Text(kAlsoInGroup), "");

        // Once hidden on its own, a control stays hidden after its group box is shown again.
        byTemplate.ShowWindow(SW_HIDE);
        group.ShowWindow(SW_SHOW);
        EXPECT_FALSE(byTemplate.IsWindowVisible());  // hidden on its own
        EXPECT_TRUE(byCall.IsWindowVisible());
        EXPECT_EQ(byCall.PlaceInDialog(), placeBefore);
        EXPECT_TRUE(d.Item(kEdit).IsWindowVisible());  // not a child: untouched
    });
}

// Entries read "scroll <bar> <code> <position>"; the position is 0 except for the thumb codes,
// which carry the value given.
TEST(ScrollBars, EveryScrollCodeReachesTheHandlerWithItsBar) {
    RecordingDlg dialog;
    WithDialog(dialog, [](DialogDriver& d) {
        auto& bar = d.Item<CScrollBar>(kVBar);
        bar.SetScrollRange(0, 100);
        // SetScrollPos returns the old position, 0, and clamps 140 to the top of the range.
        EXPECT_EQ(bar.SetScrollPos(140), 0);
        EXPECT_EQ(bar.GetScrollPos(), 100);  // kept within the range
        for (int code : {SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_TOP, SB_BOTTOM,
                         SB_ENDSCROLL})
            d.Scroll(kVBar, code);
        d.Scroll(kVBar, SB_THUMBTRACK, 37);
        d.Scroll(kHBar, SB_THUMBPOSITION, 12);
        EXPECT_EQ(bar.GetScrollPos(), 100);  // the handler moves a bar, not the user
    });
    EXPECT_THAT(After(dialog),
                ElementsAre("scroll 141 0 0", "scroll 141 1 0", "scroll 141 2 0", "scroll 141 3 0",
                            "scroll 141 6 0", "scroll 141 7 0", "scroll 141 8 0",
                            "scroll 141 5 37", "scroll 140 4 12"));
}

// A line step moves the slider itself (10 to 11); a slide to 45 clamps to 30 and reports track,
// position and end-scroll, then the release of the mouse.
TEST(Trackbar, MovesItsThumbReportsAndReleasesTheMouse) {
    RecordingDlg dialog;
    WithDialog(dialog, [](DialogDriver& d) {
        auto& slider = d.Item<CSliderCtrl>(kSlider);
        slider.SetRange(0, 30);
        slider.SetPos(10);
        d.Scroll(kSlider, SB_LINEDOWN);
        EXPECT_EQ(slider.GetPos(), 11);
        d.Slide(kSlider, 45);
        EXPECT_EQ(slider.GetPos(), 30);
    });
    EXPECT_THAT(After(dialog), ElementsAre("scroll 142 1 11", "scroll 142 5 30", "scroll 142 4 30",
                                           "scroll 142 8 30", "released"));
}

// SetPos returns the old position and clamps in both directions: 300 becomes 255, and -4 becomes
// 0.
TEST(ProgressBar, KeepsItsPositionInRange) {
    RecordingDlg dialog;
    WithDialog(dialog, [](DialogDriver& d) {
        auto& bar = d.Item<CProgressCtrl>(kProgress);
        bar.SetRange(0, 255);
        EXPECT_EQ(bar.SetPos(300), 0);
        EXPECT_EQ(bar.GetPos(), 255);
        bar.SetPos(-4);
        EXPECT_EQ(bar.GetPos(), 0);
    });
}

// Three entries from the template, none selected at first; SetCurSel(5) is out of range and
// returns -1. Only the user's choice logs "select".
TEST(DropDown, EntriesComeFromTheTemplateAndTheUserSelects) {
    RecordingDlg dialog;
    WithDialog(dialog, [](DialogDriver& d) {
        auto& combo = d.Item<CComboBox>(kCombo);
        ASSERT_EQ(combo.GetCount(), 3);
        EXPECT_EQ(combo.GetLBText(2), "Two");
        EXPECT_EQ(combo.GetCurSel(), -1);
        EXPECT_EQ(combo.SetCurSel(5), -1);
        d.Select(kCombo, 1);
        EXPECT_EQ(combo.GetCurSel(), 1);
    });
    EXPECT_THAT(After(dialog), ElementsAre("select"));
}

TEST(ListView, FindsIgnoringCaseSelectsOneRowAndScrollsItIntoView) {
    RecordingDlg dialog;
    WithDialog(dialog, [&](DialogDriver& d) {
        auto& list = d.Item<CListCtrl>(kList);
        list.InsertColumn(0, "File Name", LVCFMT_LEFT, 150);
        list.InsertColumn(1, "Description", LVCFMT_LEFT, 300);
        for (int i = 0; i < 20; ++i) {
            const int row = list.InsertItem(i, "Name" + std::to_string(i) + ".icm");
            list.SetItemText(row, 1, "description " + std::to_string(i));
        }
        // Matching ignores case but must cover the whole text.
        EXPECT_EQ(list.FindItem("NAME7.ICM"), 7);
        EXPECT_EQ(list.FindItem("Name7"), -1);  // whole names only
        EXPECT_EQ(list.GetItemText(7, 1), "description 7");
        EXPECT_EQ(list.GetItemText(7, 5), "");

        // Scrolling down puts row 19 on the last visible line; scrolling back up puts row 2 at the
        // top.
        EXPECT_TRUE(list.EnsureVisible(19));
        EXPECT_EQ(list.GetTopIndex() + list.GetCountPerPage() - 1, 19);
        EXPECT_TRUE(list.EnsureVisible(2));
        EXPECT_EQ(list.GetTopIndex(), 2);

        // The whole log is compared below, so it is emptied here instead of being skipped with
        // After.
        dialog.log.clear();
        list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
        d.ClickRow(kList, 5);
        EXPECT_EQ(list.GetSelectedCount(), 1);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 5);
        list.SetItemState(5, 0, LVIS_SELECTED);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
        d.DoubleClickRow(kList, 40);
    });
    // Selecting row 3 by call logs a change; the click clears row 3, changes row 5, then reports
    // the click on row 5; the double click on row 40, which does not exist, reports row -1.
    EXPECT_THAT(dialog.log, ElementsAre("changed 3 2", "changed 3 0", "changed 5 3", "click 5 0",
                                        "changed 5 1", "click -1 0", "dblclick -1 0"));
}

TEST(Coordinates, ClientAndScreenPointsConvertBothWays) {
    RecordingDlg dialog;
    WithDialog(dialog, [](DialogDriver& d) {
        CWnd& canvas = d.Item(kCanvas);   // framed: one pixel of border
        CWnd& sunken = d.Item(kSunken);   // sunken: two
        CRect window, client;
        canvas.GetWindowRect(&window);
        canvas.GetClientRect(&client);
        // The framed canvas has a one-pixel border on each side, so its client origin lies one
        // pixel in from its window corner.
        EXPECT_EQ(client.Width(), window.Width() - 2);
        CPoint p{0, 0};
        canvas.ClientToScreen(&p);
        EXPECT_EQ(p, (CPoint{window.left + 1, window.top + 1}));
        d.Dialog().ScreenToClient(&p);
        EXPECT_EQ(p, (CPoint{canvas.PlaceInDialog().left + 1, canvas.PlaceInDialog().top + 1}));
        sunken.GetClientRect(&client);
        // Two pixels of sunken border on top and bottom take 4 from the height.
        EXPECT_EQ(client.Height(), sunken.PlaceInDialog().Height() - 4);
        // 100 dialog units across are 150 pixels.
        EXPECT_EQ(canvas.PlaceInDialog().Width(), 150);

        // The cursor moves in dialog client coordinates and converts back to the same point.
        d.MouseMove({20, 30});
        CPoint cursor;
        GetCursorPos(&cursor);
        d.Dialog().ScreenToClient(&cursor);
        EXPECT_EQ(cursor, (CPoint{20, 30}));
    });
}

// The first release outside the dialog reaches no one; after SetCapture the dialog hears it.
// Releasing the capture keeps it from reaching later tests.
TEST(Mouse, OutsideTheDialogOnlyTheCaptureHears) {
    RecordingDlg dialog;
    WithDialog(dialog, [](DialogDriver& d) {
        d.MouseUp({-5, 10});
        d.Dialog().SetCapture();
        d.MouseUp({-5, 10});
        ReleaseCapture();
    });
    EXPECT_THAT(After(dialog), ElementsAre("up -5,10 0"));
}

// When the handler answers false, default handling replaces the wait cursor with the arrow; when
// it answers true, the cursor set before stays.
TEST(Cursor, TheHandlerChoosesOrTheArrowStays) {
    RecordingDlg dialog;
    HCURSOR pick = nullptr;
    WithDialog(dialog, [&](DialogDriver& d) {
        SetCursor(LoadStandardCursor(IDC_WAIT));
        d.MouseMove({380, 40});
        EXPECT_EQ(GetCursor()->id, IDC_ARROW);  // default handling
        dialog.cursorHandled = true;
        SetCursor(LoadStandardCursor(IDC_WAIT));
        d.MouseMove({380, 41});
        EXPECT_EQ(GetCursor()->id, IDC_WAIT);  // the handler answered true
        pick = GetCursor();
    });
    // A non-null pick shows that the body ran.
    EXPECT_NE(pick, nullptr);
    // Setting no cursor makes GetCursor return the arrow, not null.
    SetCursor(nullptr);
    EXPECT_EQ(GetCursor()->id, IDC_ARROW);
}

}  // namespace
