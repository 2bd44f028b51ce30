/*
 * Tests icDataClass's reader. ReadProfile loads the header, the tag table and one data block per
 * tag in host order, and it raises an Error with a specific message for each kind of damaged file.
 * Lookups then go through FindTag, the intent-based A2B/B2A finders and SigToText. Other cases
 * cover the version limit, missing files, empty profiles, zero-size tags, the shared-group flags,
 * and CloseProfile returning the object to its empty state.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "profile/byte_order.h"
#include "profile/icc_profile.h"
#include "tests/profile/profile_test_support.h"

using namespace testing_support;
using fixture::Sig;

namespace {

// Reads a 32-bit value from a tag's block as a host-order number, for comparison with the
// big-endian bytes in the file.
uint32_t HostLongAt(const icDataClass& p, uint32_t index, std::size_t offset) {
    return LoadLong(p.tagData[index] + offset);
}

uint32_t IndexOf(const icDataClass& p, const char (&sig)[5]) {
    // 999 lets a miss show as an out-of-range index, while the expectation marks the running test
    // as failed.
    uint32_t index = 999;
    EXPECT_TRUE(p.FindTag(IccSig(sig), index)) << sig;
    return index;
}

TEST(ProfileReader, ReadsHeaderTableAndDataIntoHostOrder) {
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile(Fixture("every_type.icm").c_str()));
    const Bytes file = ReadBytes(Fixture("every_type.icm"));

    EXPECT_TRUE(p.hostOrder);
    EXPECT_EQ(p.header.size, file.size());
    EXPECT_EQ(p.header.version, 0x02100000u);
    EXPECT_STREQ(SigToText(p.header.deviceClass), "prtr");
    EXPECT_EQ(p.header.pcs, icSigLabData);
    EXPECT_EQ(p.header.date.year, 2024);
    EXPECT_EQ(p.header.date.seconds, 1);
    EXPECT_EQ(p.header.attributes[0], 0x01020304u);
    EXPECT_EQ(p.header.attributes[1], 0x05060708u);
    EXPECT_EQ(p.header.illuminant.X, 0xF6D6);
    EXPECT_EQ(0, std::memcmp(p.header.reserved, file.data() + 84, 44));
    EXPECT_EQ(p.tagList.count, 29u);

    // Each block is a copy of its bytes in the file; the type signature is
    // now a host number.
    for (uint32_t i = 0; i < p.tagList.count; ++i) {
        const icTag& tag = p.tagList.tags[i];
        // Directory entries are 12 bytes each and start at 132, after the 128-byte header and the
        // 4-byte count; the file's big-endian values must match the host-order table.
        EXPECT_EQ(LoadBigLong(file.data() + 132 + 12 * i), tag.sig);
        EXPECT_EQ(HostLongAt(p, i, 0), LoadBigLong(file.data() + tag.offset)) << SigToText(tag.sig);
    }
    // The count at offset 8 of gTRC is 1, so the 16-bit value at 12 is its single curve entry.
    EXPECT_EQ(HostLongAt(p, IndexOf(p, "gTRC"), 8), 1u);
    EXPECT_EQ(LoadShort(p.tagData[IndexOf(p, "gTRC")] + 12), 0x0233);
    // The table has a slot one past the last tag, and it reads as size 0.
    EXPECT_EQ(p.tagList.tags[p.tagList.count].size, 0u);
}

TEST(ProfileReader, AcceptsVersionsUpToThreeNineNine) {
    const struct {
        uint32_t version;
        bool accepted;
    } cases[] = {{0x04200000, false}, {0x04000000, false}, {0x03990001, false},
                 {0x03990000, true},  {0x02100000, true},  {0, true}};
    ScratchDir dir;
    // Each case patches the version field at byte 8 of a good file. The cut-off lies between
    // 0x03990000 and 0x03990001, and version 0 is still accepted.
    for (const auto& c : cases) {
        Bytes file = ReadBytes(Fixture("folder/A.icm"));
        fixture::PutU32(file, 8, c.version);
        icDataClass p;
        const std::string raised = RaisedText([&] { ReadBuilt(p, dir, file); });
        EXPECT_EQ(raised, c.accepted ? "(nothing raised)" : "Icc profile version incompatible!")
            << std::hex << c.version;
    }
}

TEST(ProfileReader, RaisesEveryReadFailureAndClosesTheFile) {
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"bad/short_header.icm", "Error reading profile header.\n"},
        {"bad/version_4.icm", "Icc profile version incompatible!"},
        {"version4/rgb_printer_v4.icm", "Icc profile version incompatible!"},
        {"bad/no_tag_count.icm", "Error reading tag count.\n"},
        {"bad/short_tag_directory.icm", "Error reading tag directory.\n"},
        {"bad/truncated_tag_data.icm", "Error reading tag data.\n"},
        {"bad/too_many_tags.icm", "Error reading tag count: 101 tags, at most 100.\n"},
        {"bad/desc_overflow.icm",
         "ERROR: Swaping TextDescriptionType Tag#2\nERROR: data overflows tag size\n"},
        // Cut at 80 characters.
        {"bad/pseq_bad_embedded.icm",
         "ERROR: Swaping ProfileSequenceDescType Embedded Tag#3\nERROR: icTextDescription_S"},
        {"bad/rcs2_nine_channels.icm", "Swap: icSigResponseCurveSet16Type: channels>max.\n"},
        {"bad/rcs2_overflow.icm", "ERROR: data overflows tag size"},
        {"bad/curv_overflow.icm", "ERROR: data overflows tag size"},
        {"bad/tiny_tag.icm", "ERROR: data overflows tag size"},
    };
    for (const auto& c : cases) {
        icDataClass p;
        // Counting open descriptors before and after each read shows that a read which raises
        // still closes its file.
        const std::size_t filesBefore = OpenFileCount();
        const std::string raised = RaisedText([&] { p.ReadProfile(Fixture(c.file).c_str()); });
        EXPECT_EQ(raised, c.message) << c.file;
        EXPECT_EQ(OpenFileCount(), filesBefore) << c.file;
        // No message exceeds kMaxMessage characters.
        EXPECT_LE(raised.size(), icDataClass::kMaxMessage);
    }
}

TEST(ProfileReader, MissingFileReturnsFalseAndKeepsTheLoadedProfile) {
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile(Fixture("every_type.icm").c_str()));
    // A missing file returns false without raising, and the 29 tags of the earlier profile stay
    // loaded.
    EXPECT_FALSE(p.ReadProfile(Fixture("no_such_file.icm").c_str()));
    EXPECT_EQ(p.tagList.count, 29u);
    EXPECT_TRUE(p.hostOrder);
    EXPECT_NE(p.tagData[0], nullptr);
}

TEST(ProfileReader, ProfileWithoutTagsReads) {
    ScratchDir dir;
    icDataClass p;
    ReadBuilt(p, dir, fixture::Build({}));
    EXPECT_EQ(p.tagList.count, 0u);
    EXPECT_TRUE(p.hostOrder);
    // With no tags at all, none of the shared-group flags is set.
    EXPECT_FALSE(p.sharedA2B || p.sharedB2A || p.sharedTRC);
}

TEST(ProfileReader, TagOfSizeZeroHasNoData) {
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile(Fixture("zero_size_tag.icm").c_str()));
    const uint32_t zero = IndexOf(p, "zero");
    EXPECT_EQ(p.tagList.tags[zero].size, 0u);
    // A tag of size 0 gets no block, so its data pointer is null rather than pointing to an empty
    // allocation.
    EXPECT_EQ(p.tagData[zero], nullptr);
}

TEST(ProfileReader, SharedGroupsGetSeparateEqualBlocks) {
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile(Fixture("shared_groups.icm").c_str()));
    EXPECT_TRUE(p.sharedA2B);
    EXPECT_TRUE(p.sharedB2A);  // also with the A2B group before it in the table
    EXPECT_TRUE(p.sharedTRC);
    const uint32_t a0 = IndexOf(p, "A2B0"), a2 = IndexOf(p, "A2B2");
    // Tags that share data in the file still get blocks of their own, with equal contents.
    EXPECT_NE(p.tagData[a0], p.tagData[a2]);
    EXPECT_EQ(0, std::memcmp(p.tagData[a0], p.tagData[a2], p.tagList.tags[a0].size));
}

TEST(ProfileReader, SharingAnalysisFlagsOnlyWhollySharedGroups) {
    const struct {
        const char* file;
        bool a2b, b2a, trc;
    } cases[] = {
        {"shared_groups.icm", true, true, true},
        {"every_type.icm", false, false, false},  // one A2B tag; TRC curves of their own
        {"partly_shared.icm", false, false, false},  // A2B1, B2A2 hold their own data
        {"argyll/rgb_printer_17.icm", true, true, false},
    };
    // A group is flagged only when all of its tags share data; a single tag, or tags holding their
    // own data, leave the flag clear.
    for (const auto& c : cases) {
        icDataClass p;
        ASSERT_TRUE(p.ReadProfile(Fixture(c.file).c_str()));
        EXPECT_EQ(p.sharedA2B, c.a2b) << c.file;
        EXPECT_EQ(p.sharedB2A, c.b2a) << c.file;
        EXPECT_EQ(p.sharedTRC, c.trc) << c.file;
    }
}

TEST(ProfileReader, RenderingIntentSelectsTheA2BAndB2ATags) {
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile(Fixture("shared_groups.icm").c_str()));
    const struct {
        uint32_t intent;
        const char* a2b;  // null: nothing found
        const char* b2a;
    } cases[] = {{0, "A2B0", "B2A0"}, {1, "A2B1", "B2A1"}, {2, "A2B2", "B2A2"},
                 {3, "A2B1", "B2A1"}, {7, nullptr, nullptr}};
    for (const auto& c : cases) {
        p.header.renderingIntent = c.intent;
        uint32_t a2b = 999, b2a = 999;
        // Intent 3 selects A2B1 and B2A1, and intent 7 finds neither tag while leaving the index
        // at 999.
        ASSERT_EQ(p.FindIntentA2BTag(a2b), c.a2b != nullptr);
        ASSERT_EQ(p.FindIntentB2ATag(b2a), c.b2a != nullptr);
        if (!c.a2b) {
            EXPECT_EQ(a2b, 999u);
            continue;
        }
        EXPECT_STREQ(SigToText(p.tagList.tags[a2b].sig), c.a2b);
        EXPECT_STREQ(SigToText(p.tagList.tags[b2a].sig), c.b2a);
    }
}

TEST(ProfileReader, FindTagAnswersTheFirstOfEqualSignatures) {
    fixture::Profile built;
    built.Add("ui08", fixture::Body("ui08").U8(1));
    built.Add("ui08", fixture::Body("ui08").U8(2));
    ScratchDir dir;
    icDataClass p;
    ReadBuilt(p, dir, fixture::Build(built));
    uint32_t index = 999;
    // There are two tags with the same signature, and the lookup answers index 0, the first of
    // them.
    EXPECT_TRUE(p.FindTag(IccSig("ui08"), index));
    EXPECT_EQ(index, 0u);
    EXPECT_FALSE(p.FindTag(IccSig("desc"), index));
    // A miss returns false, and the index still reads 0 afterwards.
    EXPECT_EQ(index, 0u);
}

TEST(ProfileReader, SigToTextGivesTheFourCharacters) {
    EXPECT_STREQ(SigToText(0x70727472), "prtr");
    EXPECT_STREQ(SigToText(icSigAToB0Tag), "A2B0");
}

TEST(ProfileReader, CloseEmptiesTheObject) {
    icDataClass p;
    // A read that raises comes first, so the test also shows that a later read succeeds and that
    // CloseProfile then clears the header, the table, the flags and every block pointer.
    EXPECT_NE(RaisedText([&] { p.ReadProfile(Fixture("bad/short_header.icm").c_str()); }), "");
    ASSERT_TRUE(p.ReadProfile(Fixture("shared_groups.icm").c_str()));
    p.CloseProfile();
    EXPECT_EQ(p.tagList.count, 0u);
    EXPECT_EQ(p.header.size, 0u);
    EXPECT_FALSE(p.hostOrder || p.sharedA2B || p.sharedB2A || p.sharedTRC);
    for (uint8_t* data : p.tagData) EXPECT_EQ(data, nullptr);
}

}  // namespace
