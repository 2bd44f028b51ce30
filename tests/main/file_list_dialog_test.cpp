// The "Open ICC File" dialog and its list of the folder's profiles.
#include "ui/main/file_list_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/icc_profile.h"
#include "resources/dialog_1011_open_file_list_ids.h"
#include "ui/kit/controls.h"
#include "ui/kit/headless.h"

namespace {

const std::string kFolder = std::string(VELMORA_TEST_DATA) + "/profiles/folder";

std::vector<std::string> Column(const CListCtrl& list, int column) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetItemText(i, column));
    return texts;
}

int Selected(const CListCtrl& list) { return list.GetNextItem(-1, LVNI_SELECTED); }

// Runs the dialog on the test folder; `script` works it.
int RunOpenDialog(HeadlessUser& user, CFileListDlg& dialog, const std::function<void(DialogDriver&)>& script) {
    user.OnDialog(kOpenFileListTemplate, script);
    return dialog.DoModal();
}

TEST(FileListDialog, ListsTheFolderProfilesByNameWithTheirDescriptions) {
    HeadlessUser user;
    icDataClass profile;
    CFileListDlg dialog((kFolder + "/*.icm").c_str());
    dialog.m_pProfile = &profile;
    RunOpenDialog(user, dialog, [&](DialogDriver& d) {
        EXPECT_EQ("Open ICC File", d.Dialog().GetWindowText());
        auto& list = d.Item<CListCtrl>(kIdFileList);
        ASSERT_EQ(2u, list.Columns().size());
        EXPECT_EQ("File Name", list.Columns()[0].heading);
        EXPECT_EQ(150, list.Columns()[0].width);
        EXPECT_EQ("Description", list.Columns()[1].heading);
        EXPECT_EQ(300, list.Columns()[1].width);
        // Case is ignored in the order; .icc files and files too short for a
        // header are left out.
        const std::vector<std::string> names = Column(list, 0);
        ASSERT_GE(names.size(), 3u);
        EXPECT_EQ("A.icm", names[0]);
        EXPECT_EQ("b.icm", names[1]);
        for (const std::string& name : names) {
            EXPECT_NE("extra.icc", name);
            EXPECT_NE("short.icm", name);
        }
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string description = list.GetItemText(int(i), 1);
            if (names[i] == "nodesc.icm") {
                EXPECT_EQ("", description);
            } else if (names[i] == "A.icm") {
                EXPECT_NE("", description);
            }
        }
        EXPECT_EQ(-1, Selected(list));
        d.Key(kKeyEscape);
    });
}

TEST(FileListDialog, TheTypedNameSelectsItsRowAndClicksSelectNothing) {
    HeadlessUser user;
    icDataClass profile;
    CFileListDlg dialog((kFolder + "/*.icm").c_str());
    dialog.m_pProfile = &profile;
    RunOpenDialog(user, dialog, [&](DialogDriver& d) {
        auto& list = d.Item<CListCtrl>(kIdFileList);
        d.TypeFileName("B.ICM");  // the search ignores case
        EXPECT_EQ(1, Selected(list));
        d.TypeFileName("missing.icm");
        EXPECT_EQ(-1, Selected(list));
        d.ClickRow(kIdFileList, 0);
        EXPECT_EQ(-1, Selected(list));
        d.DoubleClickRow(kIdFileList, 1);
        EXPECT_EQ(-1, Selected(list));
        EXPECT_FALSE(d.Dialog().Ended());
        d.Key(kKeyEscape);
    });
}

TEST(FileListDialog, ConfirmingHandsBackThePathInParts) {
    HeadlessUser user;
    icDataClass profile;
    CFileListDlg dialog((kFolder + "/A.icm").c_str());
    dialog.m_pProfile = &profile;
    const int result = RunOpenDialog(user, dialog, [&](DialogDriver& d) {
        d.TypeFileName("b.icm");
        d.SetReadOnly(true);
        d.Confirm();
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(kFolder + "/b.icm", dialog.m_filePath.path);
    EXPECT_EQ(kFolder + "/", dialog.m_filePath.dir);
    EXPECT_STREQ("b", dialog.m_filePath.fname);
    EXPECT_STREQ(".icm", dialog.m_filePath.ext);
    EXPECT_TRUE(dialog.GetReadOnlyPref());
}

}  // namespace
