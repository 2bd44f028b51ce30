/*
 * Exercises FileList over fixture folders. LoadFileList scans a folder through an icDataClass,
 * keeps files by the .icc/.icm flags and a device class filter, and returns how many it listed.
 * SortFileList then orders the list by file name (key 0) or by description (key 1), and GetItem
 * walks it by index. The FolderList fixture gives each test a fresh list and profile object over
 * the shared "folder" fixture. Other tests build scratch folders to reach long paths, equal sort
 * keys, dangling links, FIFOs and directories named like profiles.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "profile/file_list.h"
#include "profile/icc_profile.h"
#include "tests/profile/profile_test_support.h"

using namespace testing_support;

namespace {

// Walks the list by index from 0 to count-1, so it also checks that count matches the items
// GetItem can reach.
std::vector<std::string> Names(const FileList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.count; ++i) names.push_back(list.GetItem(i)->fileName);
    return names;
}

class FolderList : public ::testing::Test {
protected:
    icDataClass profile;
    FileList list;
    const std::string folder = Fixture("folder");
};

TEST_F(FolderList, ListsIcmProfilesSortedByNameIgnoringCase) {
    // The arguments after the folder are: .icc wanted, .icm wanted, and a device class filter
    // where 0 keeps any class; six .icm files pass here.
    EXPECT_EQ(list.LoadFileList(&profile, folder.c_str(), false, true, 0), 6);
    // Key 0 compares file names without regard to case, so A.icm, b.icm and c.ICM come out in
    // alphabetical order.
    list.SortFileList(0);
    // short.icm (100 bytes) is left out, extra.icc is not asked for.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A.icm", "b.icm", "c.ICM", "long_desc.icm",
                                                     "monitor.icm", "nodesc.icm"}));
    const FileListItem* a = list.GetItem(0);
    EXPECT_STREQ(a->deviceClass, "prtr");
    EXPECT_STREQ(a->colorSpace, "RGB ");
    EXPECT_STREQ(a->pcs, "Lab ");
    EXPECT_STREQ(a->description, "Alpha");
    EXPECT_STREQ(list.GetItem(5)->description, "");
    // Index 3 is long_desc.icm; its description is expected to be exactly 80 characters, 40 'L'
    // followed by 40 'M'.
    EXPECT_EQ(std::string(list.GetItem(3)->description), std::string(40, 'L') + std::string(40, 'M'));
}

TEST_F(FolderList, FiltersExtensionsAndDeviceClass) {
    const struct {
        bool icc, icm;
        uint32_t deviceClass;
        int count;
    } cases[] = {
        {false, true, 0, 6},
        {true, true, 0, 7},
        {true, false, 0, 1},
        {false, true, icSigOutputClass, 5},  // the monitor profile is not counted
        {false, false, 0, 0},
    };
    // Each case reloads the same list object and the count follows from the filter alone: icc-only
    // finds just extra.icc, and the output-class filter drops monitor.icm, taking six down to
    // five.
    for (const auto& c : cases)
        EXPECT_EQ(list.LoadFileList(&profile, folder.c_str(), c.icc, c.icm, c.deviceClass), c.count);
}

TEST_F(FolderList, SortsByDescriptionWithKeyOne) {
    list.LoadFileList(&profile, folder.c_str(), false, true, 0);
    // Key 1 sorts by description, so nodesc.icm with its empty description comes before every
    // other file.
    list.SortFileList(1);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"nodesc.icm", "A.icm", "b.icm", "c.ICM",
                                                     "long_desc.icm", "monitor.icm"}));
}

TEST_F(FolderList, EqualKeysKeepTheirOrder) {
    ScratchDir dir;
    for (const char* name : {"x.icm", "y.icm", "z.icm"})
        WriteBytes(dir / name, ReadBytes(Fixture("folder/nodesc.icm")));
    list.LoadFileList(&profile, dir.path().c_str(), false, true, 0);
    // The name sort fixes the order x, y, z first; the description sort must then be stable for
    // equal keys to stay in that order.
    list.SortFileList(0);
    list.SortFileList(1);  // every description is empty
    EXPECT_EQ(Names(list), (std::vector<std::string>{"x.icm", "y.icm", "z.icm"}));
}

TEST_F(FolderList, GetItemBounds) {
    list.LoadFileList(&profile, folder.c_str(), false, true, 0);
    list.SortFileList(0);
    // Only the high end gives null: an index equal to count is past the end, while -1 answers the
    // head just as 0 does.
    EXPECT_EQ(list.GetItem(list.count), nullptr);
    EXPECT_EQ(list.GetItem(-1), list.head);
    EXPECT_EQ(list.GetItem(0), list.head);
}

TEST_F(FolderList, NeedsAProfileObjectAndAFolder) {
    EXPECT_EQ(RaisedText([&] { list.LoadFileList(nullptr, folder.c_str(), false, true, 0); }),
              "Load File List: Error, icDataClass is NULL.");
    // A null folder lists nothing yet still records the profile object, as the next check shows; a
    // missing folder also lists nothing instead of raising.
    EXPECT_EQ(list.LoadFileList(&profile, nullptr, false, true, 0), 0);
    EXPECT_EQ(list.profile, &profile);
    EXPECT_EQ(list.LoadFileList(&profile, (folder + "/missing").c_str(), false, true, 0), 0);
}

TEST_F(FolderList, PathsTooLongForTheBuffersListNothing) {
    const std::string longFolder = "/tmp/" + std::string(300, 'd');
    EXPECT_EQ(list.LoadFileList(&profile, longFolder.c_str(), false, true, 0), 0);
    // A folder that fits but whose file paths would not.
    const std::string name(200, 'n');
    ScratchDir dir;
    const std::string deep = (dir.path() / std::string(100, 'f')).string();
    fs::create_directories(deep);
    WriteBytes(deep + "/" + name + ".icm", ReadBytes(Fixture("folder/A.icm")));
    WriteBytes(deep + "/ok.icm", ReadBytes(Fixture("folder/A.icm")));
    // Only the file with the 200-character name is dropped; ok.icm in the same deep folder is
    // still listed, so one overlong path does not end the scan.
    EXPECT_EQ(list.LoadFileList(&profile, deep.c_str(), false, true, 0), 1);
    EXPECT_STREQ(list.head->fileName, "ok.icm");
}

TEST_F(FolderList, ShortOrUnterminatedDescriptionsStayInsideTheirBlock) {
    const struct {
        fixture::Bytes desc;
        const char* expected;
    } cases[] = {
        {fixture::Body("desc").U32(0), ""},             // 12 bytes: no text
        {fixture::Body("desc").U32(3).Text("abc", 3), "abc"},  // no terminator
        {fixture::Body("desc").U32(5).Text(std::string(200, 'q'), 200), nullptr},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        fixture::Profile built;
        built.Add("desc", c.desc);
        WriteBytes(dir / "one.icm", fixture::Build(built));
        ASSERT_EQ(list.LoadFileList(&profile, dir.path().c_str(), false, true, 0), 1);
        // A null expectation stands for 80 'q': a stated length of 5 does not shorten the
        // 200-character text, and the result is 80 characters long.
        EXPECT_EQ(std::string(list.head->description), c.expected ? c.expected : std::string(80, 'q'));
    }
}

// For the open dialog: files that cannot be read are listed with the reason
// as their description; folders, FIFOs and a device class filter still keep
// entries out.
TEST_F(FolderList, UnreadableFilesAreListedWithTheReasonWhenAsked) {
    ScratchDir dir;
    fs::copy_file(Fixture("folder/A.icm"), dir / "A.icm");
    fs::copy_file(Fixture("folder/short.icm"), dir / "short.icm");
    fs::create_symlink(dir / "missing.icm", dir / "gone.icm");
    fs::create_directory(dir / "folder.icm");
    ASSERT_EQ(mkfifo((dir / "pipe.icm").c_str(), 0644), 0);
    list.listUnreadable = true;
    // Three entries: A.icm, the dangling link gone.icm and the 100-byte short.icm; the directory
    // and the FIFO named .icm stay out.
    ASSERT_EQ(list.LoadFileList(&profile, dir.path().c_str(), false, true, 0), 3);
    list.SortFileList(0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A.icm", "gone.icm", "short.icm"}));
    EXPECT_FALSE(list.GetItem(0)->unreadable);
    EXPECT_STREQ(list.GetItem(0)->description, "Alpha");
    EXPECT_TRUE(list.GetItem(1)->unreadable);
    EXPECT_STREQ(list.GetItem(1)->description, "No such file or directory");
    EXPECT_STREQ(list.GetItem(1)->deviceClass, "");
    EXPECT_TRUE(list.GetItem(2)->unreadable);
    EXPECT_STREQ(list.GetItem(2)->description, "Not a profile: 100 bytes, too short for a header");

    // Unreadable entries carry an empty device class, so an output-class filter leaves only A.icm.
    EXPECT_EQ(list.LoadFileList(&profile, dir.path().c_str(), false, true, icSigOutputClass), 1);
    list.listUnreadable = false;
    EXPECT_EQ(list.LoadFileList(&profile, dir.path().c_str(), false, true, 0), 1);
}

}  // namespace

TEST(ProfileFiles, FifosAndFoldersNamedLikeProfilesAreNotRead) {
    // Without a writer a FIFO blocks a plain open for ever; the alarm ends
    // the test should that happen.
    ScratchDir dir;
    fs::copy_file(Fixture("folder/A.icm"), dir / "A.icm");
    ASSERT_EQ(mkfifo((dir / "pipe.icm").c_str(), 0644), 0);
    fs::create_directory(dir / "folder.icm");
    alarm(20);
    FileList list;
    icDataClass profile;
    // The folder path ends in a slash here, and A.icm is still listed.
    EXPECT_EQ(list.LoadFileList(&profile, (dir.path().string() + "/").c_str(), false, true, 0), 1);
    EXPECT_EQ(Names(list), std::vector<std::string>{"A.icm"});
    // ReadProfile refuses the FIFO and the directory by returning false rather than raising.
    EXPECT_FALSE(profile.ReadProfile((dir / "pipe.icm").c_str()));
    EXPECT_FALSE(profile.ReadProfile((dir / "folder.icm").c_str()));
    // Cancels the pending alarm so it cannot fire during a later test.
    alarm(0);
}
