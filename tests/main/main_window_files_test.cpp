// The main window's start-up, info panel and file commands.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <utility>
#include <vector>

#include "resources/accelerators_1027_ids.h"
#include "resources/dialog_1011_open_file_list_ids.h"
#include "resources/dialog_1018_first_time_message_ids.h"
#include "tests/main/main_window_fixture.h"
#include "ui/kit/app.h"
#include "ui/kit/file_dialog.h"
#include "ui/kit/message_box.h"

namespace main_window_test {
namespace {

TEST_F(MainWindowTest, StartsWithTheLastFileOpenAndShowsItsHeader) {
    OpenLastFile(Copy("argyll/rgb_printer_9.icm", "Printer.icm"));
    // `Run` returns the code the window ended with.
    const int result = Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        EXPECT_EQ("Korvid Velmora [Printer.icm]", w.GetWindowText());
        EXPECT_TRUE(Visible(w, kIdInfoGroup));
        EXPECT_FALSE(Visible(w, kIdNoProfileHint));
        EXPECT_EQ("File Name: " + (dir / "Printer.icm").string(), d.Text(kIdFileName));
        EXPECT_EQ("RGB printer, 9 grid points", d.Text(kIdDescription));
        EXPECT_EQ("prtr", d.Text(kIdDeviceClass));
        EXPECT_EQ("Lab ", d.Text(kIdConnectionSpace));
        EXPECT_EQ("RGB ", d.Text(kIdDataSpace));
        // The profile header's creation date and time, as shown in the info panel.
        EXPECT_EQ("12/12/2026, 21:41:36", d.Text(kIdDateTime));
        EXPECT_EQ("Test data, no copyright", d.Text(kIdCopyright));
        EXPECT_EQ("9 points, 729 total", d.Text(kIdTableSize));
        // The intent list shows the file's rendering intent but cannot be changed here.
        EXPECT_EQ(1, d.Item<CComboBox>(kIdIntent).GetCurSel());
        EXPECT_FALSE(Enabled(w, kIdIntent));
        EXPECT_FALSE(Enabled(w, kIdSameData));
        EXPECT_EQ(BST_CHECKED, w.IsDlgButtonChecked(kIdSameData));  // the profile shares its B2A tables
        EXPECT_EQ(BST_CHECKED, w.IsDlgButtonChecked(kIdOpenLastFile));
        // With a profile open and unmodified, the file and editing commands are available.
        for (int id : {kCmdSave, kCmdClose, kCmdSaveAs, kCmdSpotColorsEdit, kCmdCurves, kCmdInitProfile})
            EXPECT_TRUE(MenuEnabled(w, id)) << id;
        for (int id : {kIdSpotColorsEdit, kIdSpotColorsGraph, kIdCurves, kIdResults, kIdLayerOutput})
            EXPECT_TRUE(Enabled(w, id)) << id;
        EXPECT_FALSE(Enabled(w, kIdUndo));
        EXPECT_FALSE(MenuEnabled(w, kCmdUndo));
        // Cancel is the default button while nothing is modified.
        EXPECT_EQ(IDCANCEL, w.GetDefID());
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    // A clean start shows no message box.
    EXPECT_TRUE(user.MessageBoxes().empty());
}

TEST_F(MainWindowTest, StartsEmptyWhenTheLastFileCannotBeOpened) {
    const struct {
        const char* what;
        std::string lastFile;
        bool openLast;
    } cases[] = {
        {"option off", Copy("argyll/rgb_printer_9.icm", "Printer.icm"), false},
        {"file gone", (dir / "gone.icm").string(), true},
        {"never opened: the folder pattern", (dir / "*.icm").string(), true},
    };
    for (const auto& c : cases) {
        // `SplitFilePath` stores the path in the settings' split form, as a last file saved by an
        // earlier session would be.
        SplitFilePath(settings.lastFile, c.lastFile);
        // With the option off, even an existing file is not opened.
        settings.openLastFile = c.openLast;
        Run([&](DialogDriver& d, CProfileEditorDlg& w) {
            EXPECT_EQ("Korvid Velmora", w.GetWindowText()) << c.what;
            EXPECT_FALSE(Visible(w, kIdInfoGroup)) << c.what;
            // The empty panel says how to open a profile.
            EXPECT_TRUE(Visible(w, kIdNoProfileHint)) << c.what;
            EXPECT_NE(std::string::npos, d.Text(kIdNoProfileHint).find("File > Open (Ctrl+O)")) << c.what;
            EXPECT_FALSE(Visible(w, kIdReadOnly)) << c.what;
            // Commands that need an open profile are disabled, while Open stays available.
            for (int id : {kCmdSave, kCmdClose, kCmdSaveAs, kCmdCurves}) EXPECT_FALSE(MenuEnabled(w, id)) << c.what;
            EXPECT_TRUE(MenuEnabled(w, kCmdOpen)) << c.what;
            d.Click(IDCANCEL);
        });
        // None of the three cases reports its failure in a box: the window simply starts empty.
        EXPECT_TRUE(user.MessageBoxes().empty()) << c.what;
    }
}

TEST_F(MainWindowTest, OpenCommandOpensTheChosenFileWithTheReadOnlyChoice) {
    Copy("argyll/rgb_printer_9.icm", "b.icm");
    Copy("argyll/cmyk_printer.icm", "A.icm");
    // A folder pattern as the last file gives the open dialog the test folder and no file.
    SplitFilePath(settings.lastFile, (dir / "*.icm").string());
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        user.OnDialog(kOpenFileListTemplate, [&](DialogDriver& open) {
            EXPECT_EQ("Open ICC File", open.Dialog().GetWindowText());
            auto& list = open.Item<CListCtrl>(kIdFileList);
            // The list holds both profiles, with `A.icm` first and its description in the second
            // column.
            ASSERT_EQ(2, list.GetItemCount());
            EXPECT_EQ("A.icm", list.GetItemText(0, 0));
            EXPECT_EQ("CMYK printer", list.GetItemText(0, 1));
            open.TypeFileName("b.icm");
            // Opens the file read-only even though the file itself is writable.
            open.SetReadOnly(true);
            open.Confirm();
        });
        d.Menu(kCmdOpen);
        EXPECT_EQ("Korvid Velmora [b.icm]", w.GetWindowText());
        // The dialog's read-only choice sets `document.readOnly`.
        EXPECT_EQ(1, document.readOnly);
        EXPECT_EQ(BST_UNCHECKED, w.IsDlgButtonChecked(kIdReadOnly));  // the file's own attribute
        d.Click(IDCANCEL);
    });
    // The document keeps the file name split into full path, name and extension.
    EXPECT_STREQ((dir / "b.icm").c_str(), document.fileName.path);
    EXPECT_STREQ("b", document.fileName.fname);
    EXPECT_STREQ(".icm", document.fileName.ext);
}

TEST_F(MainWindowTest, OpenWithUnsavedChangesAsksFirst) {
    OpenLastFile(Copy("argyll/rgb_printer_9.icm", "Printer.icm"));
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        d.Type(kIdDescription, "changed");
        // Cancel on the save question aborts Open before its dialog appears.
        user.AnswerMessageBox(IDCANCEL);
        d.Menu(kCmdOpen);  // Cancel: no dialog opens
        EXPECT_TRUE(w.Document().modified);
        user.AnswerMessageBox(IDNO);  // Cancel asks too: the change is dropped
        d.Click(IDCANCEL);
    });
    ASSERT_EQ(2u, user.MessageBoxes().size());
    // Only the first box is checked here: the question Open asks before replacing a modified
    // document.
    EXPECT_EQ("File is currently open, save data?", user.MessageBoxes()[0].text);
    EXPECT_EQ("Open", user.MessageBoxes()[0].caption);
    // Nothing was saved, so the file still has its original description.
    EXPECT_EQ("RGB printer, 9 grid points", OnDisk((dir / "Printer.icm").string()).description);
}

TEST_F(MainWindowTest, CmykPrinterProfileIsShownButNotEditable) {
    OpenLastFile(Copy("argyll/cmyk_printer.icm", "Cmyk.icm"));
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        EXPECT_TRUE(Visible(w, kIdInfoGroup));
        EXPECT_EQ("CMYK", d.Text(kIdDataSpace));
        EXPECT_EQ("9 points, 729 total", d.Text(kIdTableSize));
        // An empty edited-table field goes with every editing command and button being disabled.
        EXPECT_EQ("", d.Text(kIdEditedTable));  // nothing is edited
        for (int id : {kCmdSpotColorsEdit, kCmdSpotColorsGraph, kCmdCurves, kCmdInitProfile, kCmdResults,
                       kCmdCopyTable})
            EXPECT_FALSE(MenuEnabled(w, id)) << id;
        for (int id : {kIdIntent, kIdSpotColorsEdit, kIdSpotColorsGraph, kIdCurves, kIdResults, kIdLayerOutput, kIdLayerDifference})
            EXPECT_FALSE(Enabled(w, id)) << id;
        d.Click(kIdLayerOutput);  // disabled: nothing happens
        // The layer stays at input because the output button is disabled.
        EXPECT_EQ(0, w.m_nLayer);
        EXPECT_EQ(BST_CHECKED, w.IsDlgButtonChecked(kIdLayerInput));
        d.Click(IDCANCEL);
    });
}

TEST_F(MainWindowTest, RenderingIntentChoosesTheDeviceTable) {
    const struct {
        int intent, entry;
        uint32_t table;
    } cases[] = {
        {0, 0, icSigBToA0Tag}, {1, 1, icSigBToA1Tag}, {2, 2, icSigBToA2Tag},
        {3, 3, icSigBToA1Tag}, {9, 0, icSigBToA0Tag},
    };
    for (const auto& c : cases) {
        OpenLastFile(Copy("partly_shared.icm", "Intent.icm", c.intent));
        Run([&](DialogDriver& d, CProfileEditorDlg&) {
            EXPECT_EQ(c.entry, d.Item<CComboBox>(kIdIntent).GetCurSel()) << c.intent;
            uint32_t index = 0;
            // Looks up the expected tag's index in the loaded profile.
            ASSERT_TRUE(profile.FindTag(c.table, index));
            const uint8_t* block = profile.tagData[index];
            const auto* clut = static_cast<const uint8_t*>(document.profileLut.clut.data);
            // The table's data must point strictly inside that tag's bytes, after its start, which
            // shows it was taken from that tag and no other.
            EXPECT_TRUE(clut > block && clut < block + profile.tagList.tags[index].size) << c.intent;
            d.Click(IDCANCEL);
        });
    }
}

TEST_F(MainWindowTest, ProfileWithoutTheChosenTableShowsNotAvailable) {
    OpenLastFile(Copy("folder/nodesc.icm", "NoTable.icm", 2));  // has B2A0 only
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        // The file has no B2A2 table for intent 2, so there is no size to show and the graph and
        // Init Profile stay disabled.
        EXPECT_EQ("N/A", d.Text(kIdTableSize));
        EXPECT_FALSE(Enabled(w, kIdSpotColorsGraph));
        EXPECT_FALSE(MenuEnabled(w, kCmdInitProfile));
        d.Click(IDCANCEL);
    });
}

TEST_F(MainWindowTest, SavingTwiceKeepsOneModifiedSuffix) {
    const std::string path = Copy("argyll/rgb_printer_9.icm", "Printer.icm");
    OpenLastFile(path);
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        d.Type(kIdDescription, "Glossy, edited");
        EXPECT_EQ("Korvid Velmora [Printer.icm*]", w.GetWindowText());
        // A modified document makes OK the default button.
        EXPECT_EQ(IDOK, w.GetDefID());
        // A successful save clears the `*` from the title.
        d.Menu(kCmdSave);
        EXPECT_EQ("Korvid Velmora [Printer.icm]", w.GetWindowText());
        d.Menu(kCmdSave);
        EXPECT_EQ("Test data, no copyright (modified by Korvid)", d.Text(kIdCopyright));
        d.Click(IDCANCEL);
    });
    const OnDisk saved(path);
    EXPECT_EQ("Glossy, edited", saved.description);
    EXPECT_EQ("Test data, no copyright (modified by Korvid)", saved.copyright);
    // The header date is rewritten when the file is saved.
    EXPECT_GE(saved.header.date.year, 2026);  // stamped with the time of saving
    // Two stop-icon beeps are recorded over the run.
    EXPECT_EQ(std::vector<unsigned>({MB_ICONSTOP, MB_ICONSTOP}), user.Beeps());
}

TEST_F(MainWindowTest, SameDataBoxShowsTheSharingAndSavingKeepsIt) {
    // Both fixtures are used, so both settings of the shared-table flag are covered.
    for (const char* fixture : {"argyll/rgb_printer_9.icm", "partly_shared.icm"}) {
        const std::string path = Copy(fixture, "Shared.icm");
        icDataClass original;
        // `sharedB2A` is read straight from the file before the window opens, as the reference.
        ASSERT_TRUE(original.ReadProfile(path.c_str()));
        OpenLastFile(path);
        Run([&](DialogDriver& d, CProfileEditorDlg& w) {
            // The box reflects the file's sharing of the B2A tables.
            EXPECT_EQ(original.sharedB2A ? BST_CHECKED : BST_UNCHECKED, w.IsDlgButtonChecked(kIdSameData)) << fixture;
            d.Click(kIdSameData);  // disabled: the user cannot change it
            d.Menu(kCmdSave);
            d.Click(IDCANCEL);
        });
        icDataClass saved;
        ASSERT_TRUE(saved.ReadProfile(path.c_str()));
        // Saving must keep the sharing exactly as the file had it.
        EXPECT_EQ(original.sharedB2A, saved.sharedB2A) << fixture;
    }
}

TEST_F(MainWindowTest, SaveShowsTheDescriptionNoticeBeforeTheReloadWarning) {
    // All first-time notices are enabled, so the first save shows both.
    settings.firstTimeMask = 0;
    OpenLastFile(Copy("argyll/rgb_printer_9.icm", "Printer.icm"));
    std::vector<std::string> titles, texts;
    Run([&](DialogDriver& d, CProfileEditorDlg&) {
        // Two handlers are queued, one for each notice the first save shows.
        for (int i = 0; i < 2; ++i)
            user.OnDialog(kFirstTimeTemplate, [&](DialogDriver& notice) {
                titles.push_back(notice.Dialog().GetWindowText());
                texts.push_back(notice.Text(kIdFirstTimeMessage));
                // Ticking "Don't show again" sets that notice's bit in `firstTimeMask`.
                notice.Click(kIdFirstTimeDontShowAgain);  // don't show again
                notice.Click(IDOK);
            });
        d.Type(kIdDescription, "new words");
        d.Menu(kCmdSave);
        // The second save opens no notice, so no handler is left over.
        d.Menu(kCmdSave);  // both silenced now
        d.Click(IDCANCEL);
    });
    // The description notice comes before the reload warning.
    EXPECT_EQ(std::vector<std::string>({"Information!", "Warning!"}), titles);
    // Both name the host the module runs in.
    ASSERT_EQ(2u, texts.size());
    // Both texts are matched from their start, `find` == 0, naming the host.
    EXPECT_EQ(0u, texts[0].find("You may need to restart filterhost to see your description changes.\r\n\r\n"
                                "filterhost caches all"));
    EXPECT_EQ(0u, texts[1].find("You may need to force filterhost to reload the profile before seeing changes. "
                                "filterhost may cache"));
    // The two notices use bits 2 and 4, so the mask ends at 6.
    EXPECT_EQ(2 | 4, settings.firstTimeMask);
}

TEST_F(MainWindowTest, SaveAsNamesTheNewFileEverywhereKeepingTheFilesEnding) {
    // Both ICC endings are tried, to show the new name inherits whichever one the open file has.
    for (const std::string ending : {".icm", ".icc"}) {
        SCOPED_TRACE(ending);
        const std::string old = Copy("argyll/rgb_printer_9.icm", ("Printer" + ending).c_str());
        OpenLastFile(old);
        const std::string renamed = (dir / ("Copy" + ending)).string();
        Run([&](DialogDriver& d, CProfileEditorDlg& w) {
            // `kAnyDialog` answers the first dialog that opens, here the Save As file dialog.
            user.OnDialog(HeadlessUser::kAnyDialog, [&](DialogDriver& save) {
                const auto& filters = static_cast<CFileDialog&>(save.Dialog()).Filters();
                // The file dialog offers a single filter covering both endings.
                ASSERT_EQ(1u, filters.size());
                EXPECT_EQ("ICC profiles (*.icc, *.icm)", filters[0].name);
                EXPECT_EQ("*.icc;*.icm", filters[0].pattern);
                save.TypeFileName("Copy");  // the extension comes from the current file
                save.Confirm();
            });
            d.Menu(kCmdSaveAs);
            // The title and the file name field both change to the new file.
            EXPECT_EQ("Korvid Velmora [Copy" + ending + "]", w.GetWindowText());
            EXPECT_EQ("File Name: " + renamed, d.Text(kIdFileName));
            d.Type(kIdDescription, "only in the copy");
            d.Menu(kCmdSave);
            d.Click(IDCANCEL);
        });
        // The later Save writes to the copy, and the old file keeps its description.
        EXPECT_EQ("only in the copy", OnDisk(renamed).description);
        EXPECT_EQ("RGB printer, 9 grid points", OnDisk(old).description);
        // The new file becomes the last file.
        EXPECT_STREQ(renamed.c_str(), settings.lastFile.path);
    }
}

TEST_F(MainWindowTest, ExitAnsweredNoClosesWithCancelWithoutSaving) {
    const std::string path = Copy("argyll/rgb_printer_9.icm", "Printer.icm");
    OpenLastFile(path);
    const auto before = ReadBytes(path);
    // No to Exit's "Save data?" question ends without saving.
    user.AnswerMessageBox(IDNO);
    const int result = Run([&](DialogDriver& d, CProfileEditorDlg&) {
        d.Type(kIdDescription, "dropped");
        d.Menu(kCmdExit);
    });
    EXPECT_EQ(IDCANCEL, result);
    // Exit asks exactly once.
    EXPECT_EQ(std::vector<std::string>({"Save data?"}), BoxTexts());
    EXPECT_EQ(before, ReadBytes(path));
}

// Cancel, Escape and the close box end the window as Exit does: asking
// first when there are unsaved changes, at once without.
TEST_F(MainWindowTest, CancelEscapeAndCloseBoxAskBeforeDroppingChanges) {
    // Each way is tried first with a change, where it must ask, and then without one, where it
    // must not.
    const struct {
        const char* how;
        std::function<void(DialogDriver&)> end;
    } ways[] = {
        {"Cancel", [](DialogDriver& d) { d.Click(IDCANCEL); }},
        {"Escape", [](DialogDriver& d) { d.Key(kKeyEscape); }},
        {"close box", [](DialogDriver& d) { d.Close(); }},
    };
    const std::string path = Copy("argyll/rgb_printer_9.icm", "Printer.icm");
    OpenLastFile(path);
    const auto before = ReadBytes(path);
    for (const auto& way : ways) {
        // Message box count before this way, so only its own boxes are counted.
        const size_t boxes = user.MessageBoxes().size();
        // Answers are queued in order: Cancel for the first end attempt and No for the second.
        user.AnswerMessageBox(IDCANCEL);  // stays
        user.AnswerMessageBox(IDNO);      // drops the change
        const int result = Run([&](DialogDriver& d, CProfileEditorDlg& w) {
            d.Type(kIdDescription, "dropped");
            // The first attempt is answered Cancel, so the window must stay open and modified.
            way.end(d);
            EXPECT_FALSE(w.Ended()) << way.how;
            EXPECT_TRUE(w.Document().modified) << way.how;
            way.end(d);
        });
        EXPECT_EQ(IDCANCEL, result) << way.how;
        // Each way asks exactly twice, with the same warning question.
        ASSERT_EQ(boxes + 2, user.MessageBoxes().size()) << way.how;
        for (size_t i = boxes; i < boxes + 2; ++i) {
            EXPECT_EQ("Save data?", user.MessageBoxes()[i].text) << way.how;
            EXPECT_EQ(unsigned{MB_YESNOCANCEL | MB_ICONWARNING}, user.MessageBoxes()[i].type) << way.how;
        }
        EXPECT_EQ(before, ReadBytes(path)) << way.how;
        // The last file is recorded even when the window ends with Cancel.
        EXPECT_STREQ(path.c_str(), settings.lastFile.path) << way.how;

        // Without changes they close at once.
        EXPECT_EQ(IDCANCEL, Run([&](DialogDriver& d, CProfileEditorDlg&) { way.end(d); })) << way.how;
        // Ending without a change adds no box.
        EXPECT_EQ(boxes + 2, user.MessageBoxes().size()) << way.how;
    }
    // Yes saves and ends with OK.
    user.AnswerMessageBox(IDYES);
    // Yes to Escape's question saves the change and ends with OK.
    EXPECT_EQ(IDOK, Run([&](DialogDriver& d, CProfileEditorDlg&) {
        d.Type(kIdDescription, "kept");
        d.Key(kKeyEscape);
    }));
    EXPECT_EQ("kept", OnDisk(path).description);
}

// While the description has the focus, its editing keys and Return are its
// own: no accelerator, no default button, no Cancel by mistake.
TEST_F(MainWindowTest, DescriptionKeepsItsKeysAndReturnEndsNoWindow) {
    // The module's application object translates the accelerators.
    struct App : CWinApp {
        // Loads the module's accelerator table once, when the test's app object is built.
        HACCEL keys = LoadAccelerators(kModuleAccelerators);
        // Only key-down messages are translated, and only for the active window. Returning true
        // means the accelerator consumed the key.
        bool PreTranslateMessage(Message& m) override {
            return m.kind == KeyDown && TranslateAccelerator(GetActiveWindow(), keys, m);
        }
    } app;
    const std::string path = Copy("argyll/rgb_printer_9.icm", "Printer.icm");
    OpenLastFile(path);
    const auto before = ReadBytes(path);
    user.AnswerMessageBox(IDNO);
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        d.Type(kIdDescription, "typed");
        EXPECT_EQ(IDOK, w.GetDefID());  // modified: OK is the default button
        // The list covers Return, undo, movement, selection, clipboard and deletion keys.
        for (const auto& [key, modifiers] : std::vector<std::pair<int, uint8_t>>{
                 {kKeyReturn, kModNone}, {'Z', kModCtrl}, {kKeyLeft, kModNone}, {kKeyRight, kModNone},
                 {kKeyHome, kModNone}, {kKeyEnd, kModShift}, {'A', kModCtrl}, {'C', kModCtrl},
                 {'X', kModCtrl}, {'V', kModCtrl}, {kKeyDelete, kModNone}, {kKeyBack, kModNone}}) {
            // The field edits with them; Return is taken and does nothing.
            EXPECT_EQ(key == kKeyReturn, w.PressKey(key, modifiers)) << key;
            // None of these keys may end the window, Return included.
            EXPECT_FALSE(w.Ended()) << key;
        }
        // No box appears, so Ctrl+Z in the field did not reach the window's Revert or Undo.
        EXPECT_TRUE(user.MessageBoxes().empty());  // not "Undo changes?"
        EXPECT_EQ("typed", d.Text(kIdDescription));
        // Elsewhere the keys are the window's again.
        d.Click(kIdOpenLastFile);
        const std::string typed = d.Text(kIdDescription);
        d.Key('Z', kModCtrl);  // Edit > Undo: the description's step
        EXPECT_TRUE(user.MessageBoxes().empty());
        // Window-level Undo, with the focus elsewhere, takes back the typed text.
        EXPECT_NE(typed, d.Text(kIdDescription));
        d.Key('Y', kModCtrl);  // Edit > Redo
        EXPECT_EQ(typed, d.Text(kIdDescription));
        d.Key(kKeyReturn);  // the default button: OK saves and ends
    });
    // OK, reached through Return, saved the description that Redo brought back.
    EXPECT_EQ("typed", OnDisk(path).description);
    EXPECT_NE(before, ReadBytes(path));
}

TEST_F(MainWindowTest, IconButtonsSayWhatTheyDoAndUnEditableProfilesSayWhy) {
    // Each icon button with the tooltip it must show.
    const std::pair<int, const char*> tips[] = {
        {kIdUndo, "Undo"},          {kIdMakeGradient, "Make Gradient"},
        {kIdSpotColorsEdit, "Edit LUT Table"}, {kIdSpotColorsGraph, "Graph LUT Output"},
        {kIdCurves, "Graph Output Table"},     {kIdResults, "Graph Profile Output"},
    };
    const struct {
        const char* fixture;
        int intent;
        const char* reason;
    } profiles[] = {
        {"argyll/rgb_printer_9.icm", -1, ""},
        {"argyll/cmyk_printer.icm", -1, "Not editable: the printer's colours are not RGB."},
        {"folder/nodesc.icm", 2, "Not editable: no lut8 or lut16 table for its rendering intent."},
    };
    for (const auto& p : profiles) {
        OpenLastFile(Copy(p.fixture, "Printer.icm", p.intent));
        Run([&](DialogDriver& d, CProfileEditorDlg& w) {
            for (const auto& [id, tip] : tips) EXPECT_EQ(tip, d.Item<CButton>(id).ToolTip()) << id;
            EXPECT_EQ(p.reason, d.Text(kIdNotEditable)) << p.fixture;
            // A profile is editable exactly when it has no reason text.
            EXPECT_EQ(*p.reason == 0, w.Document().Editable()) << p.fixture;
            // The notice control stays visible even when its text is empty.
            EXPECT_TRUE(Visible(w, kIdNotEditable));
            d.Click(IDCANCEL);
        });
    }
}

TEST_F(MainWindowTest, OkSavesWithoutAskingAndRecordsTheLastFile) {
    const std::string path = Copy("argyll/rgb_printer_9.icm", "Printer.icm");
    OpenLastFile(path);
    const int result = Run([&](DialogDriver& d, CProfileEditorDlg&) {
        d.Type(kIdDescription, "kept");
        // Clicking the open-last-file box turns the option off, and OK records that.
        d.Click(kIdOpenLastFile);  // off
        d.Click(IDOK);
    });
    EXPECT_EQ(IDOK, result);
    // OK saves without asking, even though the document was modified.
    EXPECT_TRUE(user.MessageBoxes().empty());
    EXPECT_EQ("kept", OnDisk(path).description);
    EXPECT_EQ(0, settings.openLastFile);
    EXPECT_STREQ(path.c_str(), settings.lastFile.path);
    // Ending with OK frees the working table, so its precision reads 0 (Make Gradient keeps it).
    EXPECT_EQ(0, document.workLut.tag().precision);  // tables released
}

TEST_F(MainWindowTest, ClosingAProfileThenOkStillRecordsItAsTheLastFile) {
    OpenLastFile(Copy("argyll/rgb_printer_9.icm", "First.icm"));
    const std::string second = Copy("argyll/cmyk_printer.icm", "Second.icm");
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        user.OnDialog(kOpenFileListTemplate, [&](DialogDriver& open) {
            open.TypeFileName("Second.icm");
            open.Confirm();
        });
        d.Menu(kCmdOpen);
        // Close empties the window without Open's question, since nothing was modified.
        d.Menu(kCmdClose);
        EXPECT_FALSE(Visible(w, kIdInfoGroup));
        EXPECT_TRUE(Visible(w, kIdNoProfileHint));
        EXPECT_EQ("Korvid Velmora", w.GetWindowText());
        EXPECT_FALSE(MenuEnabled(w, kCmdSave));
        d.Click(IDOK);
    });
    // The closed file is still recorded as the last file when OK ends the window.
    EXPECT_STREQ(second.c_str(), settings.lastFile.path);
    EXPECT_EQ(0, document.open);
}

TEST_F(MainWindowTest, WriteProtectedFileAsksBeforeOverwritingAndStaysProtected) {
    const std::string path = Copy("argyll/rgb_printer_9.icm", "Locked.icm");
    // Removes write permission for everyone, so the file is write-protected for this user.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    OpenLastFile(path);
    const auto before = ReadBytes(path);
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        // A protected file opens read-only, with the box ticked.
        EXPECT_EQ(1, document.readOnly);
        EXPECT_EQ(BST_CHECKED, w.IsDlgButtonChecked(kIdReadOnly));
        d.Type(kIdDescription, "second try");
        // No to the overwrite question leaves both the file and the modified flag as they were.
        user.AnswerMessageBox(IDNO);
        d.Menu(kCmdSave);
        EXPECT_TRUE(w.Document().modified);
        EXPECT_EQ(before, ReadBytes(path));
        // Yes overwrites the protected file and clears the modified flag.
        user.AnswerMessageBox(IDYES);
        d.Menu(kCmdSave);
        EXPECT_FALSE(w.Document().modified);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(std::vector<std::string>(2, "This file is write protected.\n\nOverwrite?"), BoxTexts());
    EXPECT_EQ("second try", OnDisk(path).description);
    // Saving over the file leaves it protected afterwards.
    EXPECT_EQ(1, IsFileReadOnly(path.c_str()));
}

TEST_F(MainWindowTest, ReadOnlyBoxDecidesTheAttributeAfterSaving) {
    const std::string path = Copy("argyll/rgb_printer_9.icm", "Printer.icm");
    OpenLastFile(path);
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        // Ticking the box sets `readOnly` and counts as a change, so OK saves.
        d.Click(kIdReadOnly);
        EXPECT_EQ(1, document.readOnly);
        EXPECT_TRUE(w.Document().modified);
        d.Click(IDOK);  // saves, then protects the file
    });
    EXPECT_EQ(1, IsFileReadOnly(path.c_str()));
    // `IsFileReadOnly` returns -1 for a file that does not exist.
    EXPECT_EQ(-1, IsFileReadOnly((dir / "none.icm").c_str()));
}

// Opened as writable, a protected file stays ticked until a save makes it
// writable: then the box shows that.
TEST_F(MainWindowTest, ReadOnlyBoxShowsTheFilesStateAfterASave) {
    const std::string path = Copy("argyll/rgb_printer_9.icm", "Locked.icm");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        user.OnDialog(kOpenFileListTemplate, [&](DialogDriver& open) {
            open.EnterFolder(dir.string());
            open.TypeFileName("Locked.icm");
            // The dialog's read-only choice is off, yet the box is ticked from the file's own
            // protection.
            open.SetReadOnly(false);
            open.Confirm();
        });
        d.Menu(kCmdOpen);
        EXPECT_EQ(BST_CHECKED, w.IsDlgButtonChecked(kIdReadOnly));
        user.AnswerMessageBox(IDYES);  // overwrite the protected file
        d.Menu(kCmdSave);
        // After a save with Yes, the file is writable and the box shows it.
        EXPECT_EQ(0, IsFileReadOnly(path.c_str()));
        EXPECT_EQ(BST_UNCHECKED, w.IsDlgButtonChecked(kIdReadOnly));
        d.Click(IDCANCEL);
    });
}

// Files may grow to `bytes` at most while it lives.
class FileSizeLimit {
public:
    // Saves the old limit, then lowers only the soft limit. Ignoring SIGXFSZ makes a write past
    // the limit fail with an error instead of ending the process, the signal's default action.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit first and the old handler after it.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    // The limits in force before the constructor, restored by the destructor.
    rlimit m_old{};
    // The SIGXFSZ handler in force before the constructor.
    void (*m_handler)(int);
};

TEST_F(MainWindowTest, FailedSaveKeepsTheFileAndTheChanges) {
    const std::string path = Copy("argyll/rgb_printer_9.icm", "Printer.icm");
    OpenLastFile(path);
    const auto before = ReadBytes(path);
    const int result = Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        d.Type(kIdDescription, "not written");
        {
            // The block scope lifts the limit again before Exit and Cancel.
            FileSizeLimit limit(4096);
            d.Menu(kCmdSave);
            // The failed save keeps the document modified and its `*` in the title.
            EXPECT_TRUE(w.Document().modified);
            EXPECT_EQ("Korvid Velmora [Printer.icm*]", w.GetWindowText());
            d.Click(IDOK);  // its save fails too: the window stays open
            EXPECT_FALSE(w.Ended());
        }
        // Cancel to Exit's question keeps the window open.
        user.AnswerMessageBox(IDCANCEL);
        d.Menu(kCmdExit);  // still asks
        // No to Cancel's question ends the window without saving.
        user.AnswerMessageBox(IDNO);
        d.Click(IDCANCEL);  // asks as Exit does
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(before, ReadBytes(path));
    // Four boxes in order: two save errors, Exit's question and Cancel's question.
    ASSERT_EQ(4u, user.MessageBoxes().size());
    EXPECT_EQ("Save data?", user.MessageBoxes()[3].text);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ("Save", user.MessageBoxes()[i].caption);
        // Only the icon bits of the box type are compared.
        EXPECT_EQ(unsigned(MB_ICONSTOP), user.MessageBoxes()[i].type & kMessageBoxIcon);
    }
    EXPECT_EQ("Save data?", user.MessageBoxes()[2].text);
    std::vector<std::string> left;
    // The folder must hold only the original file, with nothing left behind by the failed writes.
    for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(std::vector<std::string>({"Printer.icm"}), left);  // no temporary file left behind
}

TEST_F(MainWindowTest, FailedSaveAsKeepsTheOldName) {
    OpenLastFile(Copy("argyll/rgb_printer_9.icm", "Printer.icm"));
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        user.OnDialog(HeadlessUser::kAnyDialog, [&](DialogDriver& save) {
            save.TypeFileName("Big.icm");
            save.Confirm();
        });
        {
            // The limit is held only around Save As, so the later Cancel is unaffected.
            FileSizeLimit limit(4096);
            d.Menu(kCmdSaveAs);
        }
        // The title keeps the old name and shows the document as modified.
        EXPECT_EQ("Korvid Velmora [Printer.icm*]", w.GetWindowText());
        user.AnswerMessageBox(IDNO);
        d.Click(IDCANCEL);
    });
    // Of the three boxes, the second is the Save As error and the third is Cancel's question,
    // answered No.
    ASSERT_EQ(3u, user.MessageBoxes().size());
    EXPECT_EQ("Error saving file.", user.MessageBoxes()[1].text);
    EXPECT_EQ("Save As", user.MessageBoxes()[1].caption);
    // The failed Save As leaves no partial file under the new name.
    EXPECT_FALSE(fs::exists(dir / "Big.icm"));
}

TEST_F(MainWindowTest, ShowFirstTimeMessagesClearsTheMaskOnYesOnly) {
    for (int answer : {IDNO, IDYES}) {
        // Bits 2 and 4 set, as both notices silenced in the earlier test.
        settings.firstTimeMask = 6;
        user.AnswerMessageBox(answer);
        Run([&](DialogDriver& d, CProfileEditorDlg&) {
            d.Menu(kCmdShowFirstTimeMessages);
            d.Click(IDCANCEL);
        });
        // Only Yes clears the mask, so every notice shows again.
        EXPECT_EQ(answer == IDYES ? 0 : 6, settings.firstTimeMask);
    }
    EXPECT_EQ("Show all first time messages?", user.MessageBoxes().back().text);
    EXPECT_EQ(unsigned(MB_YESNO | MB_ICONQUESTION), user.MessageBoxes().back().type);
}

}  // namespace
}  // namespace main_window_test
