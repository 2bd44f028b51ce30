// The main window's steps of undo and redo, and the choice and copy of the
// device table of each intent.
#include <gtest/gtest.h>

#include <cstring>

#include "profile/device_table.h"
#include "resources/accelerators_1027_ids.h"
#include "tests/main/main_window_fixture.h"
#include "ui/kit/accelerators.h"
#include "ui/kit/app.h"
#include "ui/kit/message_box.h"

namespace main_window_test {
namespace {

// Translates the module's accelerators for the active window, as the
// module's application object does.
class AcceleratorApp : public CWinApp {
public:
    // Only key-down messages go through the module's accelerator table, and a true result means
    // the key became a command. The undo test creates one so that Ctrl+Z, Ctrl+Y and Ctrl+S reach
    // the window.
    bool PreTranslateMessage(Message& m) override {
        return m.kind == KeyDown && TranslateAccelerator(GetActiveWindow(), LoadAccelerators(kModuleAccelerators), m);
    }
};

std::string Caption(CProfileEditorDlg& w, int id) { return w.GetMenu()->GetMenuString(id); }

// Copies the colour table's bytes: 9 grid points on each of 3 input axes, with 3 output values of
// 2 bytes each, is 9*9*9*3*2 = 4374 bytes. The table must be at least that large, as the fixtures'
// tables are.
std::vector<uint8_t> Clut(const LutTag& lut) {
    const auto* data = static_cast<const uint8_t*>(lut.clut.data);
    return {data, data + 9 * 9 * 9 * 3 * 2};
}

TEST_F(MainWindowTest, UndoAndRedoStepThroughTheChangesNamingEach) {
    AcceleratorApp app;
    const std::string path = Copy("argyll/rgb_printer_9.icm", "Printer.icm");
    OpenLastFile(path);
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        // Snapshot taken before any change, compared with the table after the undo below.
        const std::vector<uint8_t> original = Clut(document.workLut.tag());
        EXPECT_EQ("&Undo\tCtrl+Z", Caption(w, kCmdUndo));
        EXPECT_FALSE(MenuEnabled(w, kCmdRedo));
        d.Type(kIdDescription, "first");
        w.GotoDlgCtrl(w.GetDlgItem(IDOK));  // the keys below are the window's, not the text field's
        EXPECT_EQ("&Undo Description\tCtrl+Z", Caption(w, kCmdUndo));
        // Queued before the menu command, so Yes answers the message box that Init Profile shows.
        user.AnswerMessageBox(IDYES);
        d.Menu(kCmdInitProfile);
        const std::vector<uint8_t> initialised = Clut(document.workLut.tag());

        // Undoes Init Profile only: the table is back, but the description edit keeps the title's
        // star, and Redo now names Init Profile.
        d.Key('Z', kModCtrl);
        EXPECT_EQ(original, Clut(document.workLut.tag()));
        EXPECT_EQ("Korvid Velmora [Printer.icm*]", w.GetWindowText());
        EXPECT_EQ("&Undo Description\tCtrl+Z", Caption(w, kCmdUndo));
        EXPECT_EQ("&Redo Init Profile\tCtrl+Y", Caption(w, kCmdRedo));
        // The button works on the same steps as Ctrl+Z; with both steps undone the document
        // matches the file, so the star goes and Undo greys out.
        d.Click(kIdUndo);
        EXPECT_EQ("RGB printer, 9 grid points", d.Text(kIdDescription));
        EXPECT_EQ("Korvid Velmora [Printer.icm]", w.GetWindowText());
        EXPECT_FALSE(Enabled(w, kIdUndo));
        EXPECT_FALSE(MenuEnabled(w, kCmdUndo));
        EXPECT_EQ("&Redo Description\tCtrl+Y", Caption(w, kCmdRedo));

        // Ctrl+Shift+Z redoes as Ctrl+Y does; after both redos there is nothing left to redo.
        d.Key('Z', kModCtrl | kModShift);
        EXPECT_EQ("first", d.Text(kIdDescription));
        d.Key('Y', kModCtrl);
        EXPECT_EQ(initialised, Clut(document.workLut.tag()));
        EXPECT_FALSE(MenuEnabled(w, kCmdRedo));

        // Saved, the state is the file's; the steps stay.
        d.Key('S', kModCtrl);
        // The star follows the distance from the saved step: undoing past it marks the document
        // changed, and redoing back to it clears the star again.
        EXPECT_EQ("Korvid Velmora [Printer.icm]", w.GetWindowText());
        d.Key('Z', kModCtrl);
        EXPECT_EQ("Korvid Velmora [Printer.icm*]", w.GetWindowText());
        d.Key('Y', kModCtrl);
        EXPECT_EQ("Korvid Velmora [Printer.icm]", w.GetWindowText());
        // Cancel comes after the save, so the file keeps what was saved, which the read below
        // checks.
        d.Click(IDCANCEL);
    });
    // Read back with a fresh reader, so the description comes from the file itself.
    OnDisk saved(path);
    EXPECT_EQ("first", saved.description);
}

TEST_F(MainWindowTest, TheIntentListChoosesTheTableWhenEachIntentHasItsOwn) {
    OpenLastFile(Copy("argyll/rgb_printer_intents.icm", "Printer.icm"));
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        auto& intent = d.Item<CComboBox>(kIdIntent);
        EXPECT_TRUE(Enabled(w, kIdIntent));
        EXPECT_EQ(1, intent.GetCurSel());  // the header's intent
        EXPECT_EQ("Editing the B2A1 table", d.Text(kIdEditedTable));

        // With no unsaved changes the switch happens at once, and no message box is shown.
        d.Select(kIdIntent, 2);
        EXPECT_EQ(icSigBToA2Tag, document.editedTable);
        EXPECT_EQ("Editing the B2A2 table", d.Text(kIdEditedTable));
        EXPECT_TRUE(user.MessageBoxes().empty());

        // With unsaved changes it asks; Cancel stays, No keeps the changes.
        d.Type(kIdDescription, "changed");
        // Cancel leaves the table as it was and puts the list back on index 2.
        user.AnswerMessageBox(IDCANCEL);
        d.Select(kIdIntent, 0);
        EXPECT_EQ(icSigBToA2Tag, document.editedTable);
        EXPECT_EQ(2, intent.GetCurSel());
        // No switches to B2A0 and keeps the typed description, so the title keeps its star.
        user.AnswerMessageBox(IDNO);
        d.Select(kIdIntent, 0);
        EXPECT_EQ(icSigBToA0Tag, document.editedTable);
        EXPECT_EQ("Korvid Velmora [Printer.icm*]", w.GetWindowText());
        d.Menu(kCmdUndo);  // the description: the table chosen stays
        EXPECT_EQ(icSigBToA0Tag, document.editedTable);
        // Switching tables is not an undo step: undoing the description alone makes the document
        // unmodified again.
        EXPECT_FALSE(document.modified);
        d.Click(IDCANCEL);
    });
    // Only the two prompts were shown; the first has the Rendering Intent caption and Yes, No and
    // Cancel buttons.
    ASSERT_EQ(2u, user.MessageBoxes().size());
    EXPECT_EQ("Rendering Intent", user.MessageBoxes()[0].caption);
    EXPECT_EQ(unsigned(MB_YESNOCANCEL), user.MessageBoxes()[0].type);
}

TEST_F(MainWindowTest, SharedTablesKeepTheIntentListAndTheCopyDisabled) {
    OpenLastFile(Copy("argyll/rgb_printer_9.icm", "Printer.icm"));
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        // The intents of this fixture share one table, so there is nothing to choose between or to
        // copy into.
        EXPECT_FALSE(Enabled(w, kIdIntent));
        EXPECT_FALSE(MenuEnabled(w, kCmdCopyTable));
        EXPECT_EQ("Editing the B2A1 table", d.Text(kIdEditedTable));
        d.Click(IDCANCEL);
    });
}

TEST_F(MainWindowTest, CopyTableAsksNamingTheTablesItReplaces) {
    const std::string path = Copy("argyll/rgb_printer_intents.icm", "Printer.icm");
    OpenLastFile(path);
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        EXPECT_TRUE(MenuEnabled(w, kCmdCopyTable));
        // The prompt answered No changes nothing; the second one, answered Yes, copies the table
        // and adds an undo step named Copy Table.
        user.AnswerMessageBox(IDNO);
        d.Menu(kCmdCopyTable);
        EXPECT_FALSE(document.modified);
        user.AnswerMessageBox(IDYES);
        d.Menu(kCmdCopyTable);
        EXPECT_TRUE(document.modified);
        EXPECT_EQ("&Undo Copy Table\tCtrl+Z", Caption(w, kCmdUndo));
        d.Click(IDOK);  // saves without asking
    });
    // The first box is the copy prompt, naming the edited table and the two it replaces.
    ASSERT_LE(2u, user.MessageBoxes().size());
    EXPECT_EQ("Copy the edited table (B2A1) into B2A0 and B2A2?\n\nTheir own data will be replaced.",
              user.MessageBoxes()[0].text);
    EXPECT_EQ("Copy Table to Other Intents", user.MessageBoxes()[0].caption);
    ProfileDocument saved;
    // Reopened from disk; the profile starts on B2A1, the header's intent, so edited holds the
    // saved B2A1 table.
    ASSERT_TRUE(saved.Open(path.c_str()));
    const std::vector<uint8_t> edited = Clut(saved.profileLut);
    // Switching to B2A0 and finding the same bytes shows that the copy reached the file.
    saved.EditTable(icSigBToA0Tag);
    EXPECT_EQ(edited, Clut(saved.profileLut));
}

}  // namespace
}  // namespace main_window_test
