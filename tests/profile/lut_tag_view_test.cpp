/*
 * Checks the LutTag views handed out by icDataClass::GetLutTag. A view holds pointers into a
 * loaded tag's data for the matrix, the input tables, the colour lookup grid and the output
 * tables, along with channel counts, entry counts and precision. Profiles come from fixtures, a
 * sample file, a lut16 tag built in the test, and a folder of fuzz findings whose views are
 * bounds-checked.
 */
#include <gtest/gtest.h>

#include "hostapi/error.h"
#include "profile/byte_order.h"
#include "profile/icc_profile.h"
#include "tests/profile/profile_test_support.h"

using namespace testing_support;

namespace {

TEST(LutTagView, Lut16ViewPointsIntoTheTagData) {
    fixture::Profile built;
    built.Add("rTRC", fixture::Curve({}));
    built.Add("B2A0", fixture::Lut16(3, 3, 2, 256, 256));
    ScratchDir dir;
    icDataClass p;
    ReadBuilt(p, dir, fixture::Build(built));
    LutTag lut{};
    ASSERT_TRUE(p.GetLutTag(&lut, icSigBToA0Tag));
    // rTRC was added first, so B2A0 sits at index 1 in both tagData and the tag table.
    uint8_t* data = p.tagData[1];
    EXPECT_EQ(lut.precision, 16);
    EXPECT_EQ(lut.tagSize, p.tagList.tags[1].size);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(lut.matrix), data + 12);
    EXPECT_EQ(lut.matrix[0], 0x10000);
    EXPECT_EQ(lut.inputTable.channels, 3);
    EXPECT_EQ(lut.inputTable.entries, 256u);
    // The offsets trace the lut16 layout. The matrix is at 12 and the input tables at 52. The
    // input tables take 3 channels × 256 entries × 2 bytes = 1536 bytes. Then come 2^3 = 8 grid
    // points × 3 outputs × 2 bytes of grid, and after that the output tables.
    EXPECT_EQ(lut.inputTable.data, data + 52);
    EXPECT_EQ(lut.clut.data, data + 52 + 1536);
    EXPECT_EQ(lut.clut.gridPoints, 2);
    EXPECT_EQ(lut.clut.outputChannels, 3);
    EXPECT_EQ(lut.outputTable.data, data + 52 + 1536 + 2 * 8 * 3);
    EXPECT_EQ(lut.outputTable.entries, 256u);
    EXPECT_EQ(lut.outputTable.precision, 16);
    // Edits through the view change the profile.
    static_cast<uint16_t*>(lut.clut.data)[0] = 0xBEEF;
    // The view aliases the profile's data rather than copying it, so the value written through it
    // reads back at the same offset.
    EXPECT_EQ(LoadShort(data + 52 + 1536), 0xBEEF);
}

TEST(LutTagView, Lut8ViewHas256EntriesPerTable) {
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile(Fixture("every_type.icm").c_str()));
    LutTag lut{};
    ASSERT_TRUE(p.GetLutTag(&lut, icSigAToB0Tag));
    uint32_t i;
    ASSERT_TRUE(p.FindTag(icSigAToB0Tag, i));
    EXPECT_EQ(lut.precision, 8);
    EXPECT_EQ(lut.inputTable.entries, 256u);
    // Lut8 tables start at 48 with one byte per entry: 3 × 256 = 768 bytes of input tables, then 8
    // × 3 grid bytes before the output tables.
    EXPECT_EQ(lut.inputTable.data, p.tagData[i] + 48);
    EXPECT_EQ(lut.clut.data, p.tagData[i] + 48 + 768);
    EXPECT_EQ(lut.outputTable.data, p.tagData[i] + 48 + 768 + 8 * 3);
}

TEST(LutTagView, ThirtyThreeGridPointSampleTable) {
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile(Sample("sample-printer.icm").c_str()));
    LutTag lut{};
    ASSERT_TRUE(p.GetLutTag(&lut, icSigBToA1Tag));
    EXPECT_EQ(lut.clut.gridPoints, 33);
    EXPECT_EQ(lut.clut.inputChannels, 3);
    EXPECT_EQ(lut.outputTable.entries, 2048u);
}

TEST(LutTagView, AnswersFalseWithoutAFittingLutTag) {
    const struct {
        const char* file;
        uint32_t sig;
    } cases[] = {
        {"every_type.icm", icSigRedTRCTag},      // a curve
        {"every_type.icm", icSigBToA2Tag},       // no such tag
        {"bad/lut_overflow.icm", icSigBToA1Tag},  // tables past its data
    };
    for (const auto& c : cases) {
        icDataClass p;
        ASSERT_TRUE(p.ReadProfile(Fixture(c.file).c_str())) << c.file;
        LutTag lut{};
        lut.precision = 16;
        EXPECT_FALSE(p.GetLutTag(&lut, c.sig)) << c.file;
        // A failed lookup resets precision from 16 back to 0.
        EXPECT_EQ(lut.precision, 0);
    }
    icDataClass p;
    EXPECT_FALSE(p.GetLutTag(nullptr, icSigBToA0Tag));
}

// Inputs found by fuzzing: every view the reader hands out lies inside its
// tag (a grid of 3^255 points with no outputs once passed the size check).
TEST(LutTagView, ViewsOfFuzzFindingsStayInsideTheirTags) {
    for (const auto& entry : fs::directory_iterator(Fixture("fuzz"))) {
        icDataClass p;
        try {
            if (!p.ReadProfile(entry.path().c_str())) continue;
        } catch (const Error&) {
            continue;
        }
        for (uint32_t sig : {icSigAToB0Tag, icSigAToB1Tag, icSigAToB2Tag, icSigBToA0Tag, icSigBToA1Tag,
                             icSigBToA2Tag}) {
            LutTag lut{};
            if (!p.GetLutTag(&lut, sig)) continue;
            // The matrix sits 12 bytes into the tag, so this recovers the tag's start; end is
            // where the output tables stop, at precision/8 bytes per entry.
            const auto* start = reinterpret_cast<const uint8_t*>(lut.matrix) - 12;
            const auto* end = static_cast<const uint8_t*>(lut.outputTable.data) +
                              uint64_t(lut.outputTable.entries) * lut.outputTable.channels * lut.precision / 8;
            EXPECT_LE(end, start + lut.tagSize) << entry.path();
            uint64_t points = 1;
            for (int i = 0; i < lut.clut.inputChannels; ++i) points *= uint64_t(lut.clut.gridPoints);
            // The grid on its own must also fit within the tag size.
            EXPECT_LE(points * lut.clut.outputChannels * lut.precision / 8, lut.tagSize) << entry.path();
        }
    }
}

}  // namespace
