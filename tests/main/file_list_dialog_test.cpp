// The "Open ICC File" dialog and its list of the folder's profiles.
#include "ui/main/file_list_dialog.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "profile/icc_profile.h"
#include "resources/dialog_1011_open_file_list_ids.h"
#include "ui/kit/controls.h"
#include "ui/kit/headless.h"

namespace {

// VELMORA_TEST_DATA is a path supplied by the build.
const std::string kFolder = std::string(VELMORA_TEST_DATA) + "/profiles/folder";

// The texts of one column, in row order.
std::vector<std::string> Column(const CListCtrl& list, int column) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetItemText(i, column));
    return texts;
}

// Searching from -1 starts at the first row; the result is -1 when no row is selected.
int Selected(const CListCtrl& list) { return list.GetNextItem(-1, LVNI_SELECTED); }

// Runs the dialog on the test folder; `script` works it.
int RunOpenDialog(HeadlessUser& user, CFileListDlg& dialog, const std::function<void(DialogDriver&)>& script) {
    // The script is registered for the template before DoModal, which returns once the script ends
    // the dialog.
    user.OnDialog(kOpenFileListTemplate, script);
    return dialog.DoModal();
}

TEST(FileListDialog, ListsTheFolderProfilesByNameWithTheirDescriptions) {
    HeadlessUser user;
    icDataClass profile;
    // The pattern names only *.icm, yet .icc files are expected in the list too.
    CFileListDlg dialog((kFolder + "/*.icm").c_str());
    dialog.m_pProfile = &profile;
    RunOpenDialog(user, dialog, [&](DialogDriver& d) {
        EXPECT_EQ("Open ICC File", d.Dialog().GetWindowText());
        ASSERT_EQ(1u, dialog.Filters().size());
        EXPECT_EQ("ICC profiles (*.icc, *.icm)", dialog.Filters()[0].name);
        EXPECT_EQ("*.icc;*.icm", dialog.Filters()[0].pattern);
        auto& list = d.Item<CListCtrl>(kIdFileList);
        const struct {
            const char* heading;
            int width;
        } columns[] = {{"File Name", 150}, {"Description", 360}, {"Device Class", 80}, {"Color Space", 80}};
        ASSERT_EQ(std::size(columns), list.Columns().size());
        int width = 0;
        for (size_t i = 0; i < std::size(columns); ++i) {
            EXPECT_EQ(columns[i].heading, list.Columns()[i].heading);
            EXPECT_EQ(columns[i].width, list.Columns()[i].width);
            width += columns[i].width;
        }
        // The columns fit the list side by side.
        CRect client;
        list.GetClientRect(&client);
        // The four widths add up to 670.
        EXPECT_LE(width, client.Width());
        // Case is ignored in the order; .icc and .icm files are listed alike,
        // a file too short for a header says so.
        const std::vector<std::string> names = Column(list, 0);
        // Order ignores case: A.icm, b.icm, c.ICM.
        EXPECT_EQ(names, (std::vector<std::string>{"A.icm", "b.icm", "c.ICM", "extra.icc", "long_desc.icm",
                                                   "monitor.icm", "nodesc.icm", "short.icm"}));
        EXPECT_EQ(Column(list, 1)[0], "Alpha");
        // A description of 80 characters is shown whole.
        EXPECT_EQ(Column(list, 1)[4], std::string(40, 'L') + std::string(40, 'M'));
        EXPECT_EQ(Column(list, 1)[6], "");
        // short.icm is 100 bytes, too short for a header, so its row explains that and leaves the
        // other columns empty.
        EXPECT_EQ(Column(list, 1)[7], "Not a profile: 100 bytes, too short for a header");
        EXPECT_EQ(Column(list, 2), (std::vector<std::string>{"prtr", "prtr", "prtr", "prtr", "prtr", "mntr",
                                                             "prtr", ""}));
        EXPECT_EQ(Column(list, 3)[0], "RGB ");
        EXPECT_EQ(Column(list, 3)[7], "");
        // No row is selected until the user acts.
        EXPECT_EQ(-1, Selected(list));
        // Escape ends the dialog so DoModal returns.
        d.Key(kKeyEscape);
    });
}

TEST(FileListDialog, TheTypedNameSelectsItsRowAndAClickedRowPicksItsFile) {
    HeadlessUser user;
    icDataClass profile;
    CFileListDlg dialog((kFolder + "/*.icm").c_str());
    dialog.m_pProfile = &profile;
    std::vector<std::string> shown;  // what the platform's chooser is told to show
    dialog.onSelectFile = [&](const std::string& path) { shown.push_back(path); };
    RunOpenDialog(user, dialog, [&](DialogDriver& d) {
        auto& list = d.Item<CListCtrl>(kIdFileList);
        // "B.ICM" finds b.icm at row 1.
        d.TypeFileName("B.ICM");  // the search ignores case
        EXPECT_EQ(1, Selected(list));
        // A name with no row clears the selection.
        d.TypeFileName("missing.icm");
        EXPECT_EQ(-1, Selected(list));
        d.ClickRow(kIdFileList, 2);
        EXPECT_EQ(2, Selected(list));
        EXPECT_EQ("c.ICM", dialog.GetFileName());
        // The folder has 8 rows, so row 99 hits none.
        d.ClickRow(kIdFileList, 99);  // below the rows: nothing changes
        EXPECT_EQ("c.ICM", dialog.GetFileName());
        EXPECT_FALSE(d.Dialog().Ended());
        d.Key(kKeyEscape);
    });
    // Only the clicked row sent a path to the chooser; typed names sent none.
    EXPECT_EQ(shown, std::vector<std::string>{kFolder + "/c.ICM"});
}

TEST(FileListDialog, ADoubleClickedRowOpensItsFile) {
    HeadlessUser user;
    icDataClass profile;
    // The pattern may name a single file, yet the whole folder is still listed.
    CFileListDlg dialog((kFolder + "/A.icm").c_str());
    dialog.m_pProfile = &profile;
    // Row 1 is b.icm; the double click ends the dialog with IDOK without a separate confirm.
    const int result = RunOpenDialog(user, dialog, [&](DialogDriver& d) { d.DoubleClickRow(kIdFileList, 1); });
    EXPECT_EQ(IDOK, result);
    // fname holds the name without its extension.
    EXPECT_EQ(kFolder + "/b.icm", dialog.m_filePath.path);
    EXPECT_STREQ("b", dialog.m_filePath.fname);
}

TEST(FileListDialog, ConfirmingHandsBackThePathInParts) {
    HeadlessUser user;
    icDataClass profile;
    CFileListDlg dialog((kFolder + "/A.icm").c_str());
    dialog.m_pProfile = &profile;
    const int result = RunOpenDialog(user, dialog, [&](DialogDriver& d) {
        d.TypeFileName("b.icm");
        // Turns on the read-only check, read back below through GetReadOnlyPref.
        d.SetReadOnly(true);
        d.Confirm();
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(kFolder + "/b.icm", dialog.m_filePath.path);
    // dir keeps its trailing slash, so dir + fname + ext rebuilds the path.
    EXPECT_EQ(kFolder + "/", dialog.m_filePath.dir);
    EXPECT_STREQ("b", dialog.m_filePath.fname);
    EXPECT_STREQ(".icm", dialog.m_filePath.ext);
    EXPECT_TRUE(dialog.GetReadOnlyPref());
}

}  // namespace
