#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "profile/byte_order.h"
#include "profile/icc_profile.h"
#include "tests/profile/profile_test_support.h"

using namespace testing_support;

namespace {

class TextTags : public ::testing::Test {
protected:
    // Each test gets a freshly loaded profile, so one test's edits do not reach another.
    void SetUp() override { ASSERT_TRUE(p.ReadProfile(Fixture("every_type.icm").c_str())); }
    icDataClass p;
};

TEST_F(TextTags, GettersPointIntoTheTagData) {
    const char* text = nullptr;
    ASSERT_TRUE(p.GetTextDescriptionTag(icSigProfileDescriptionTag, text));
    EXPECT_STREQ(text, "Every tag type");
    // The text starts 12 bytes in, after the type signature, the reserved bytes and the ASCII
    // count.
    EXPECT_EQ(text, reinterpret_cast<char*>(p.tagData[0] + 12));
    ASSERT_TRUE(p.GetTextTag(icSigCopyrightTag, text));
    EXPECT_STREQ(text, "No copyright, test data");
}

TEST_F(TextTags, GettersAnswerFalseForMissingTagsAndOtherTypes) {
    const char* text = nullptr;
    EXPECT_FALSE(p.GetTextDescriptionTag(icSigCopyrightTag, text));   // a 'text' tag
    EXPECT_FALSE(p.GetTextTag(icSigProfileDescriptionTag, text));     // a 'desc' tag
    EXPECT_FALSE(p.GetTextTag(IccSig("nope"), text));
    // Failed lookups leave the output pointer untouched.
    EXPECT_EQ(text, nullptr);
}

TEST_F(TextTags, DescriptionOfThreeCharactersMakesA94ByteTagAndMovesLaterTags) {
    const uint32_t laterOffset = p.tagList.tags[1].offset;
    const uint32_t oldSize = p.tagList.tags[0].size;
    // 94 bytes: the ASCII count of 4 includes the terminator, and the fixed fields with the zeroed
    // Unicode and ScriptCode parts make up the other 90.
    ASSERT_TRUE(p.SetTextDescriptionTag(icSigProfileDescriptionTag, "abc"));
    EXPECT_EQ(p.tagList.tags[0].size, 94u);
    const uint8_t* data = p.tagData[0];
    EXPECT_EQ(LoadLong(data), icSigTextDescriptionType);
    EXPECT_EQ(LoadLong(data + 8), 4u);
    EXPECT_STREQ(reinterpret_cast<const char*>(data + 12), "abc");
    for (int i = 16; i < 94; ++i) EXPECT_EQ(data[i], 0) << i;
    // Later blocks move by the change in size, kept on multiples of 4.
    EXPECT_EQ(p.tagList.tags[1].offset, (p.tagList.tags[0].offset + 94 + 3) & ~3u);
    EXPECT_NE(p.tagList.tags[1].offset, laterOffset);
    EXPECT_NE(oldSize, 94u);

    ScratchDir dir;
    ASSERT_TRUE(p.WriteProfile((dir / "out.icm").c_str()));
    icDataClass again;
    ASSERT_TRUE(again.ReadProfile((dir / "out.icm").c_str()));
    const char* text = nullptr;
    ASSERT_TRUE(again.GetTextDescriptionTag(icSigProfileDescriptionTag, text));
    EXPECT_STREQ(text, "abc");
}

TEST_F(TextTags, TextTagTakesItsTextWithTerminator) {
    // 9 bytes is the type signature, the reserved bytes and a lone terminator; the 30-character
    // text gives 39.
    const struct {
        std::string text;
        uint32_t size;
    } cases[] = {{"", 9}, {"Copyright (modified by Korvid)", 39}};
    for (const auto& c : cases) {
        ASSERT_TRUE(p.SetTextTag(icSigCopyrightTag, c.text.c_str()));
        EXPECT_EQ(p.tagList.tags[1].size, c.size);
        const char* text = nullptr;
        ASSERT_TRUE(p.GetTextTag(icSigCopyrightTag, text));
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(TextTags, SettersChangeNothingWithoutATagOfTheirType) {
    const icTagList before = p.tagList;
    EXPECT_FALSE(p.SetTextDescriptionTag(icSigCopyrightTag, "x"));
    EXPECT_FALSE(p.SetTextTag(icSigProfileDescriptionTag, "x"));
    EXPECT_FALSE(p.SetTextTag(IccSig("nope"), "x"));
    // Comparing the whole table bytewise shows that no count, offset or size changed.
    EXPECT_EQ(0, std::memcmp(&before, &p.tagList, sizeof before));
}

TEST(TextTagGuard, TextWithoutTerminatorEndsInsideItsBlock) {
    fixture::Profile built;
    built.Add("cprt", fixture::Body("text").Text("abcdefgh", 8));  // no terminator
    ScratchDir dir;
    icDataClass p;
    ReadBuilt(p, dir, fixture::Build(built));
    const char* text = nullptr;
    ASSERT_TRUE(p.GetTextTag(icSigCopyrightTag, text));
    // The returned string must end inside the block, although the file gives no terminator.
    EXPECT_STREQ(text, "abcdefgh");
}

}  // namespace
