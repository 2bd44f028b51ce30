/*
 * Tests icDataClass::WriteProfile in three ways: byte-for-byte round trips of packed fixtures, the
 * layout chosen when scattered blocks and shared A2B, B2A and TRC groups are rewritten, and how a
 * save fails. Failures are caused through RLIMIT_FSIZE, targets that cannot be created, and
 * signals. Each failure is then checked on four points: the raised text, the scratch folder's file
 * count, the old target's bytes, and hostOrder, which must still be set so the object can write
 * again. The signal test drives ReplacementFile directly, and LittleCMS opens every written
 * profile as an outside check.
 */
#include <gtest/gtest.h>
#include <lcms2.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <vector>

#include "profile/byte_order.h"
#include "profile/icc_profile.h"
#include "profile/replacement_file.h"
#include "tests/profile/profile_test_support.h"

using namespace testing_support;

namespace {

// Looks up a tag by signature; a missing tag fails the expectation and the 999 default is
// returned.
uint32_t IndexOf(const icDataClass& p, uint32_t sig) {
    uint32_t index = 999;
    EXPECT_TRUE(p.FindTag(sig, index)) << SigToText(sig);
    return index;
}

TEST(ProfileWriter, PackedProfileIsWrittenBackByteForByte) {
    ScratchDir dir;
    // Both fixtures are already packed, so writing them back must reproduce every byte.
    for (const char* name : {"every_type.icm", "folder/A.icm"}) {
        icDataClass p;
        ASSERT_TRUE(p.ReadProfile(Fixture(name).c_str()));
        ASSERT_TRUE(p.WriteProfile((dir / "out.icm").c_str()));
        EXPECT_EQ(ReadBytes(dir / "out.icm"), ReadBytes(Fixture(name))) << name;
    }
}

TEST(ProfileWriter, ScatteredBlocksArePackedInTableOrderWithSharedGroupsOnce) {
    ScratchDir dir;
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile(Fixture("shared_groups.icm").c_str()));
    const uint32_t sourceSize = uint32_t(ReadBytes(Fixture("shared_groups.icm")).size());
    ASSERT_TRUE(p.WriteProfile((dir / "out.icm").c_str()));
    const Bytes out = ReadBytes(dir / "out.icm");

    // The first four bytes of an ICC header hold the file size in big-endian order, and the
    // in-memory header must be updated to the same value.
    EXPECT_EQ(LoadBigLong(out.data()), out.size());
    EXPECT_EQ(p.header.size, out.size());
    // The output is smaller because the scattered source had gaps and repeated blocks that packing
    // removes.
    EXPECT_LT(out.size(), sourceSize);
    // Blocks follow the table at the next multiple of 4; later group
    // members list their group's block; the file ends with the last block.
    uint64_t end = 132 + 12 * p.tagList.count;
    std::vector<uint32_t> placed;
    for (uint32_t i = 0; i < p.tagList.count; ++i) {
        // Each entry holds a signature, an offset and a size, so the offset sits 4 bytes into the
        // entry.
        const uint32_t offset = LoadBigLong(out.data() + 136 + 12 * i);
        EXPECT_EQ(offset, p.tagList.tags[i].offset);
        // An offset before end points back at a block already placed, which is how a later group
        // member appears.
        if (offset < end) continue;
        // The value is rounded up to 4: with end at 222 the next block must start at 224, and
        // bytes 222 and 223 must be zero.
        EXPECT_EQ(offset, (end + 3) & ~uint64_t(3)) << i;
        for (uint64_t pad = end; pad < offset; ++pad) EXPECT_EQ(out[pad], 0);
        placed.push_back(i);
        end = offset + p.tagList.tags[i].size;
    }
    EXPECT_EQ(end, out.size());
    EXPECT_EQ(placed, (std::vector<uint32_t>{0, 1, 4, 7, 10}));  // desc, A2B0, B2A0, rTRC, cprt
    // The groups start at indexes 1, 4 and 7, and the next two tags after each one must carry that
    // first member's offset.
    for (uint32_t group : {1u, 4u, 7u})
        for (uint32_t member = group + 1; member < group + 3; ++member)
            EXPECT_EQ(p.tagList.tags[member].offset, p.tagList.tags[group].offset);

    icDataClass again;
    ASSERT_TRUE(again.ReadProfile((dir / "out.icm").c_str()));
    // Reading the packed file back must set all three shared flags again.
    EXPECT_TRUE(again.sharedA2B && again.sharedB2A && again.sharedTRC);
    for (uint32_t i = 0; i < p.tagList.count; ++i)
        EXPECT_EQ(0, std::memcmp(again.tagData[i], p.tagData[i], p.tagList.tags[i].size)) << i;
}

TEST(ProfileWriter, SharedBlockHoldsTheDataTheRenderingIntentSelects) {
    ScratchDir dir;
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile(Fixture("shared_groups.icm").c_str()));  // intent 1
    // With the header's intent 1, A2B1 is the member whose data the shared block must hold.
    const uint32_t a2b1 = IndexOf(p, icSigAToB1Tag);
    p.tagData[a2b1][60] ^= 0x5A;  // an edit of A2B1 only
    const Bytes edited(p.tagData[a2b1], p.tagData[a2b1] + p.tagList.tags[a2b1].size);
    // All three members must read back as the edited A2B1 copy, not as A2B0's old data.
    ASSERT_TRUE(p.WriteProfile((dir / "out.icm").c_str()));

    icDataClass again;
    ASSERT_TRUE(again.ReadProfile((dir / "out.icm").c_str()));
    EXPECT_TRUE(again.sharedA2B);
    for (uint32_t sig : {icSigAToB0Tag, icSigAToB1Tag, icSigAToB2Tag}) {
        const uint32_t i = IndexOf(again, sig);
        // Index 1 is A2B0, so equal offsets show that all three members still use one block.
        EXPECT_EQ(again.tagList.tags[i].offset, again.tagList.tags[1].offset);
        EXPECT_EQ(Bytes(again.tagData[i], again.tagData[i] + again.tagList.tags[i].size), edited);
    }
}

TEST(ProfileWriter, ClearedFlagWritesEveryMemberOnItsOwn) {
    ScratchDir dir;
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile(Fixture("shared_groups.icm").c_str()));
    // Clearing the flag after the read must make the writer give each B2A member its own block,
    // even though the data is equal.
    p.sharedB2A = false;
    ASSERT_TRUE(p.WriteProfile((dir / "out.icm").c_str()));
    const uint32_t b0 = IndexOf(p, icSigBToA0Tag);
    // Strictly rising offsets show three separate blocks; the check relies on the B2A tags sitting
    // next to each other in the table.
    EXPECT_LT(p.tagList.tags[b0].offset, p.tagList.tags[b0 + 1].offset);
    EXPECT_LT(p.tagList.tags[b0 + 1].offset, p.tagList.tags[b0 + 2].offset);
    icDataClass again;
    ASSERT_TRUE(again.ReadProfile((dir / "out.icm").c_str()));
    EXPECT_FALSE(again.sharedB2A);
}

TEST(ProfileWriter, PartlySharedGroupKeepsDataOfItsOwn) {
    ScratchDir dir;
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile(Fixture("partly_shared.icm").c_str()));
    ASSERT_TRUE(p.WriteProfile((dir / "out.icm").c_str()));
    icDataClass again;
    ASSERT_TRUE(again.ReadProfile((dir / "out.icm").c_str()));
    for (uint32_t i = 0; i < p.tagList.count; ++i)
        EXPECT_EQ(0, std::memcmp(again.tagData[i], p.tagData[i], p.tagList.tags[i].size)) << i;
}

TEST(ProfileWriter, MemberOfAnotherSizeIsNotGivenTheSharedBlock) {
    // The user asks for shared B2A data where B2A2 has a table of another
    // size: it keeps its own block.
    fixture::Profile built;
    // Lut16(i, o, g, n, m) builds a lut16 block; B2A2's grid of 3 instead of 2 gives it a
    // different size.
    built.Add("B2A0", fixture::Lut16(3, 3, 2, 2, 2));
    built.Add("B2A1", fixture::Lut16(3, 3, 2, 2, 2));
    built.Add("B2A2", fixture::Lut16(3, 3, 3, 2, 2));
    ScratchDir dir;
    icDataClass p;
    ReadBuilt(p, dir, fixture::Build(built));
    // Sharing is requested after the read, for a group in which one member cannot take the shared
    // block.
    p.sharedB2A = true;
    const Bytes own(p.tagData[2], p.tagData[2] + p.tagList.tags[2].size);
    ASSERT_TRUE(p.WriteProfile((dir / "out.icm").c_str()));
    // B2A0 and B2A1 are the same size, so they still share.
    EXPECT_EQ(p.tagList.tags[1].offset, p.tagList.tags[0].offset);
    icDataClass again;
    ASSERT_TRUE(again.ReadProfile((dir / "out.icm").c_str()));
    EXPECT_EQ(Bytes(again.tagData[2], again.tagData[2] + again.tagList.tags[2].size), own);
}

TEST(ProfileWriter, ObjectStaysLoadedInHostOrderAndWritesAgain) {
    ScratchDir dir;
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile(Fixture("every_type.icm").c_str()));
    std::vector<Bytes> before;
    for (uint32_t i = 0; i < p.tagList.count; ++i)
        before.emplace_back(p.tagData[i], p.tagData[i] + p.tagList.tags[i].size);
    // Writing converts the blocks to file order for output, then must convert them back, so the
    // data is unchanged and a second write gives the same file.
    ASSERT_TRUE(p.WriteProfile((dir / "one.icm").c_str()));
    EXPECT_TRUE(p.hostOrder);
    for (uint32_t i = 0; i < p.tagList.count; ++i)
        EXPECT_EQ(Bytes(p.tagData[i], p.tagData[i] + p.tagList.tags[i].size), before[i]) << i;
    ASSERT_TRUE(p.WriteProfile((dir / "two.icm").c_str()));
    EXPECT_EQ(ReadBytes(dir / "one.icm"), ReadBytes(dir / "two.icm"));
}

TEST(ProfileWriter, EmptyObjectWritesNothing) {
    ScratchDir dir;
    icDataClass p;
    // With no profile loaded, the write fails before the target is created.
    EXPECT_FALSE(p.WriteProfile((dir / "out.icm").c_str()));
    EXPECT_EQ(dir.FileCount(), 0u);
}

TEST(ProfileWriter, DataLeftInFileOrderByAFailedReadIsNotWritten) {
    ScratchDir dir;
    icDataClass p;
    // The failed read leaves its blocks in file order, and the writer must refuse them.
    EXPECT_NE(RaisedText([&] { p.ReadProfile(Fixture("bad/curv_overflow.icm").c_str()); }), "");
    EXPECT_FALSE(p.WriteProfile((dir / "out.icm").c_str()));
    EXPECT_EQ(dir.FileCount(), 0u);
}

TEST(ProfileWriter, TargetThatCannotBeCreatedIsReported) {
    ScratchDir dir;
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile(Fixture("folder/A.icm").c_str()));
    const std::string missing = "/no-such-velmora-folder/out.icm";
    // The message names the path and ends in two newlines; the failed open must leave the object
    // in host order.
    EXPECT_EQ(RaisedText([&] { p.WriteProfile(missing.c_str()); }), "Error opening file: " + missing + "\n\n");
    EXPECT_TRUE(p.hostOrder);
    // A folder in the target's place.
    fs::create_directory(dir / "folder.icm");
    // Only the fact that something is raised is checked; the count of one shows the folder is left
    // and no temporary file remains.
    EXPECT_NE(RaisedText([&] { p.WriteProfile((dir / "folder.icm").c_str()); }), "(nothing raised)");
    EXPECT_EQ(dir.FileCount(), 1u);
}

TEST(ProfileWriter, TagOfSizeZeroCannotBeWritten) {
    ScratchDir dir;
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile(Fixture("zero_size_tag.icm").c_str()));
    // Tag 3 has size zero, so the write fails at that tag, and neither the target nor a temporary
    // file is left.
    EXPECT_EQ(RaisedText([&] { p.WriteProfile((dir / "out.icm").c_str()); }), "Error writing tag #3\n");
    EXPECT_TRUE(p.hostOrder);
    EXPECT_EQ(dir.FileCount(), 0u);
}

// Writes fail once the file reaches the size limit; each step's failure
// leaves the old file untouched and no temporary file behind.
TEST(ProfileWriter, WriteFailuresLeaveTheTargetAsItWas) {
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile(Fixture("every_type.icm").c_str()));
    const uint32_t tableEnd = 132 + 12 * p.tagList.count;
    // Each limit makes one step fail: 100 falls inside the 128-byte header, 130 inside the 4-byte
    // count, 140 inside the table, the table's end at tag 0's data, and 3 bytes into tag 5 inside
    // that tag.
    const struct {
        rlim_t limit;
        std::string message;
    } cases[] = {
        {100, "Error writing header\n"},
        {130, "Error writing tag count\n"},
        {140, "Error writing tag tagdirectory\n"},
        {tableEnd, "Error writing tag #0\n"},
        {p.tagList.tags[5].offset + 3, "Error writing tag #5\n"},
    };
    ScratchDir dir;
    const std::string target = dir / "target.icm";
    const Bytes old = {'o', 'l', 'd'};
    // Ignoring SIGXFSZ makes crossing the limit a failed write instead of ending the test process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    // The saved limit is restored right after each write, so the test's own file writes are not
    // cut short.
    getrlimit(RLIMIT_FSIZE, &saved);
    for (const auto& c : cases) {
        // Each case starts from three known bytes, so a changed target is caught.
        WriteBytes(target, old);
        rlimit limit = saved;
        limit.rlim_cur = c.limit;
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string raised = RaisedText([&] { p.WriteProfile(target.c_str()); });
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_EQ(raised, c.message);
        EXPECT_EQ(ReadBytes(target), old);
        // One file left means the replacement's temporary file was removed.
        EXPECT_EQ(dir.FileCount(), 1u);
        EXPECT_TRUE(p.hostOrder);
    }
    // And the object still writes the same profile afterwards.
    ASSERT_TRUE(p.WriteProfile(target.c_str()));
    // every_type.icm is packed, so a write after all these failures must still match it exactly.
    EXPECT_EQ(ReadBytes(target), ReadBytes(Fixture("every_type.icm")));
}

TEST(ProfileWriter, ReplacedFileKeepsItsPermissionBits) {
    ScratchDir dir;
    const std::string target = dir / "target.icm";
    WriteBytes(target, {'o', 'l', 'd'});
    // A mode set before the save must survive the file being replaced.
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile(Fixture("folder/A.icm").c_str()));
    ASSERT_TRUE(p.WriteProfile(target.c_str()));
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(target), ReadBytes(Fixture("folder/A.icm")));
}

TEST(ProfileWriter, SavingThroughALinkReplacesTheFileItNames) {
    ScratchDir dir;
    WriteBytes(dir / "real.icm", {'o', 'l', 'd'});
    // The link must stay a link, and the file it names takes the new contents.
    fs::create_symlink(dir / "real.icm", dir / "link.icm");
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile(Fixture("folder/A.icm").c_str()));
    ASSERT_TRUE(p.WriteProfile((dir / "link.icm").c_str()));
    EXPECT_TRUE(fs::is_symlink(dir / "link.icm"));
    EXPECT_EQ(ReadBytes(dir / "real.icm"), ReadBytes(Fixture("folder/A.icm")));
}

TEST(ProfileWriter, LittleCmsOpensEveryWrittenProfile) {
    const struct {
        std::string file;
        bool measured;  // a real printer profile whose tables mean colours
    } sources[] = {
        {Fixture("every_type.icm"), false},          {Fixture("shared_groups.icm"), false},
        {Fixture("partly_shared.icm"), false},       {Fixture("argyll/rgb_printer_17.icm"), true},
        {Fixture("argyll/rgb_printer_9.icm"), true}, {Fixture("argyll/cmyk_printer.icm"), true},
        {Sample("sample-printer.icm"), true},        {Sample("matte-printer.icm"), true},
    };
    ScratchDir dir;
    for (const auto& [source, measured] : sources) {
        icDataClass p;
        ASSERT_TRUE(p.ReadProfile(source.c_str())) << source;
        // Not every source has a description tag this setter accepts, so the text is checked only
        // when it was set.
        const bool described = p.SetTextDescriptionTag(icSigProfileDescriptionTag, "Written again");
        ASSERT_TRUE(p.WriteProfile((dir / "out.icm").c_str()));
        cmsHPROFILE written = cmsOpenProfileFromFile((dir / "out.icm").c_str(), "r");
        ASSERT_NE(written, nullptr) << source;
        char text[64] = {};
        // cmsGetProfileInfoASCII writes at most the buffer's 64 bytes.
        cmsGetProfileInfoASCII(written, cmsInfoDescription, "en", "US", text, sizeof text);
        if (described) {
            EXPECT_STREQ(text, "Written again") << source;
        }
        if (measured) {
            // The device tables work: Lab to device through the written profile.
            cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
            const bool rgb = cmsGetColorSpace(written) == cmsSigRgbData;
            cmsHTRANSFORM t =
                cmsCreateTransform(lab, TYPE_Lab_DBL, written, rgb ? TYPE_RGB_16 : TYPE_CMYK_16, 0, 0);
            EXPECT_NE(t, nullptr) << source;
            if (t) {
                // White paper: RGB near full, CMYK near no ink.
                const cmsCIELab white = {100, 0, 0};
                uint16_t device[4] = {};
                cmsDoTransform(t, &white, device, 1);
                if (rgb) {
                    // 0xF000 is a loose bound near full scale, so measured tables with a slight
                    // paper tint still pass.
                    EXPECT_GT(device[0], 0xF000) << source;
                } else {
                    EXPECT_LT(device[0], 0x1000) << source;
                }
            }
            // The transform is released before the profiles it uses are closed.
            if (t) cmsDeleteTransform(t);
            cmsCloseProfile(lab);
        }
        cmsCloseProfile(written);
    }
}

}  // namespace

TEST(ProfileWriter, HeaderSizeOfZeroIsWrittenAsTheSizeOfTheLayout) {
    ScratchDir dir;
    Bytes bytes = ReadBytes(Fixture("folder/A.icm"));
    // Zeroes the header's size field, so the writer must compute the size from the layout rather
    // than copy the field.
    std::fill(bytes.begin(), bytes.begin() + 4, uint8_t{0});
    WriteBytes(dir / "zero.icm", bytes);
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile((dir / "zero.icm").c_str()));
    ASSERT_TRUE(p.WriteProfile((dir / "out.icm").c_str()));
    EXPECT_EQ(ReadBytes(dir / "out.icm"), ReadBytes(Fixture("folder/A.icm")));
}

TEST(ProfileWriter, NamesUpToTheLongestAFolderTakesAreSaved) {
    // The temporary file beside the target must fit in 255 bytes too.
    ScratchDir dir;
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile(Fixture("folder/A.icm").c_str()));
    // Lengths 248 to 255 reach the 255-byte limit on a single name, which the writer's temporary
    // name in the same folder must also respect.
    for (std::size_t length = 248; length <= 255; ++length) {
        // length includes the '.icm' suffix, so the run of 'n' is four shorter.
        const std::string target = dir / (std::string(length - 4, 'n') + ".icm");
        // The inner check is on the return value; the outer one shows that nothing was raised.
        EXPECT_EQ(RaisedText([&] { EXPECT_TRUE(p.WriteProfile(target.c_str())); }), "(nothing raised)") << length;
        EXPECT_EQ(ReadBytes(target), ReadBytes(Fixture("folder/A.icm"))) << length;
    }
    // Eight targets remain, and no temporary file.
    EXPECT_EQ(dir.FileCount(), 8u);
}

// Runs `body` in a child process; the child's wait status.
int InChild(const std::function<int()>& body) {
    // The child leaves through _exit, so gtest's exit handlers and buffered output do not run a
    // second time.
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(ProfileWriter, SaveEndedBySignalLeavesNoTemporaryFile) {
    for (int signal : {SIGINT, SIGTERM}) {
        ScratchDir dir;
        const std::string target = dir / "target.icm";
        WriteBytes(target, {'o', 'l', 'd'});
        const int status = InChild([&] {
            // The default action is restored so the raised signal ends the child; the parent then
            // checks what was left behind.
            std::signal(signal, SIG_DFL);
            ReplacementFile file(target.c_str());
            // Return codes 1 and 2 mark a failed setup and a signal that did not end the child, so
            // both show up as a wrong status.
            if (!file.ok() || !file.Write("partial", 7)) return 1;
            raise(signal);  // as if the user or the system ended the save here
            return 2;
        });
        // The child must have died from the raised signal itself rather than exiting.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << ": " << status;
        // Only the old target remains; the temporary file holding 'partial' is gone.
        EXPECT_EQ(dir.FileCount(), 1u) << signal;
        EXPECT_EQ(ReadBytes(target), (Bytes{'o', 'l', 'd'}));
    }
}

TEST(ProfileWriter, FileSizeLimitFailsTheWriteInsteadOfEndingTheProcess) {
    // SIGXFSZ left as the process got it: it would end the process.
    ScratchDir dir;
    const std::string target = dir / "target.icm";
    WriteBytes(target, {'o', 'l', 'd'});
    const int status = InChild([&] {
        // With the default action, a crossing of the limit that reached the signal would kill the
        // child and fail the exit-status check.
        std::signal(SIGXFSZ, SIG_DFL);
        icDataClass p;
        if (!p.ReadProfile(Fixture("every_type.icm").c_str())) return 1;
        rlimit limit;
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 132 + 12 * p.tagList.count;  // the end of the tag table
        setrlimit(RLIMIT_FSIZE, &limit);
        // Returns 0 only if the write failed at tag 0 with the expected text.
        return RaisedText([&] { p.WriteProfile(target.c_str()); }) == "Error writing tag #0\n" ? 0 : 3;
    });
    // A normal exit with 0 shows the process survived the limit and the save failed with its
    // message.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(dir.FileCount(), 1u);
    EXPECT_EQ(ReadBytes(target), (Bytes{'o', 'l', 'd'}));
}
