// The open and save dialogs on the headless backend.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ui/kit/controls.h"
#include "ui/kit/file_dialog.h"
#include "ui/kit/headless.h"
#include "ui/kit/message_box.h"

using testing::ElementsAre;
namespace fs = std::filesystem;

namespace {

constexpr ControlTemplate kChildControls[] = {
    {-1, ControlKind::StaticLeft, "Files:", kStyleNone, 4, 4, 100, 8},
    {1029, ControlKind::ListViewReport, nullptr, kStyleBorder, 4, 14, 200, 80},
};
constexpr DialogTemplate kChild{9011, nullptr, 210, 100, kChildControls};

// Records what the overridables are told, and refuses one name.
class ListingFileDialog : public CFileDialog {
public:
    using CFileDialog::CFileDialog;
    std::vector<std::string> events;
    std::string refuse;

protected:
    // The child template is used only when OFN_ENABLETEMPLATE is set, so only the first test runs
    // as dialog 9011; the other tests use the base template and register their scripts for any
    // dialog.
    const DialogTemplate* LoadTemplate() override {
        return (m_ofn.Flags & OFN_ENABLETEMPLATE) ? &kChild : CFileDialog::LoadTemplate();
    }
    // Logs the folder's last path component. The list is filled only when the template supplies
    // control 1029, so the pointer is checked before use.
    void OnFolderChange() override {
        events.push_back("folder " + fs::path(GetFolderPath()).filename().string());
        auto* list = static_cast<CListCtrl*>(GetDlgItem(1029));
        if (list) list->InsertItem(0, "listed");
    }
    void OnFileNameChange() override { events.push_back("name " + GetFileName()); }
    // A true result rejects the name: the refusal test sets refuse and expects the dialog to stay
    // open after Confirm.
    bool OnFileNameOK() override {
        events.push_back("ok " + fs::path(GetPathName()).filename().string());
        return fs::path(GetPathName()).filename() == refuse;
    }
};

class FileDialogTest : public testing::Test {
protected:
    void SetUp() override {
        // Puts the process id in the folder name so that test processes running at once use
        // separate folders; each test starts with an empty "sub" folder and one existing file,
        // Printer.icm.
        folder = fs::temp_directory_path() / ("velmora_kit_files_" + std::to_string(::getpid()));
        fs::create_directories(folder / "sub");
        std::ofstream(folder / "Printer.icm") << "x";
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

// The initial name is a pattern, so it sets the folder but leaves the file name empty. Entering
// "sub" and typing "Printer" then gives the events in order, and Confirm adds the default
// extension, making Printer.icm.
TEST_F(FileDialogTest, OpenStartsInTheInitialFolderAndAddsTheDefaultExtension) {
    HeadlessUser user;
    const std::string initial = (folder / "*.icm").string();
    ListingFileDialog dialog(true, ".icm", initial.c_str(), OFN_ENABLETEMPLATE,
                             "Icc Color Profiles (*.icm)|*.icm||");
    dialog.m_ofn.lpstrTitle = "Open ICC File";
    user.OnDialog(9011, [](DialogDriver& d) {
        EXPECT_EQ(d.Dialog().GetWindowText(), "Open ICC File");
        EXPECT_EQ(d.Item<CListCtrl>(1029).GetItemCount(), 1);  // filled on entering
        EXPECT_EQ(static_cast<CFileDialog&>(d.Dialog()).GetFileName(), "");  // a pattern is no name
        d.EnterFolder((static_cast<CFileDialog&>(d.Dialog()).GetFolderPath()) + "/sub");
        d.TypeFileName("Printer");
        d.SetReadOnly(true);
        d.Confirm();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_THAT(dialog.events,
                ElementsAre("folder " + folder.filename().string(), "folder sub", "name Printer",
                            "ok Printer.icm"));
    EXPECT_EQ(dialog.GetPathName(), (folder / "sub" / "Printer.icm").string());
    EXPECT_EQ(dialog.GetFileName(), "Printer.icm");
    EXPECT_TRUE(dialog.GetReadOnlyPref());
    // The filter string parses into a single filter whose pattern is *.icm.
    ASSERT_EQ(dialog.Filters().size(), 1u);
    EXPECT_EQ(dialog.Filters()[0].pattern, "*.icm");
}

// The initial path names an existing file, so the dialog opens with Printer.icm as its name; the
// refused name keeps it open, and Escape leaves the path empty.
TEST_F(FileDialogTest, ARefusedNameKeepsTheDialogOpen) {
    HeadlessUser user;
    ListingFileDialog dialog(true, "icm", (folder / "Printer.icm").string().c_str(), 0);
    dialog.refuse = "Bad.icm";
    user.OnDialog(HeadlessUser::kAnyDialog, [](DialogDriver& d) {
        EXPECT_EQ(static_cast<CFileDialog&>(d.Dialog()).GetFileName(), "Printer.icm");
        d.TypeFileName("Bad.icm");
        d.Confirm();
        EXPECT_FALSE(d.Dialog().Ended());
        d.Key(kKeyEscape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetPathName(), "");
}

// The typed name already exists in the folder, so saving asks once: IDNO keeps the dialog open and
// the script cancels it, giving IDCANCEL, while IDYES lets it end with IDOK.
TEST_F(FileDialogTest, SavingOverAFileAsksFirst) {
    struct Row { int answer; int result; };
    for (const Row row : {Row{IDNO, IDCANCEL}, Row{IDYES, IDOK}}) {
        HeadlessUser user;
        CFileDialog dialog(false, ".icm", (folder / "New.icm").string().c_str(),
                           OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
        user.AnswerMessageBox(row.answer);
        user.OnDialog(HeadlessUser::kAnyDialog, [](DialogDriver& d) {
            d.TypeFileName("Printer.icm");
            d.Confirm();
            if (!d.Dialog().Ended()) d.Key(kKeyEscape);
        });
        EXPECT_EQ(dialog.DoModal(), row.result);
        ASSERT_EQ(user.MessageBoxes().size(), 1u);
        EXPECT_EQ(user.MessageBoxes()[0].text, "Printer.icm already exists.\nDo you want to replace it?");
        EXPECT_EQ(user.MessageBoxes()[0].caption, "Save As");
    }
}

}  // namespace
