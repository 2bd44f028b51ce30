// Chart and measurement files: ArgyllCMS's own formats read as they are,
// broken files refused one by one with the file and line named, and the
// paper white normalisation.
#include <gtest/gtest.h>

#include <string>

#include "hostapi/error.h"
#include "measurement/measurement_file.h"

namespace {

// Fixtures live under the measurement folder of the test data.
std::string Fixture(const std::string& name) { return std::string(VELMORA_TEST_DATA) + "/measurement/" + name; }

// The message ReadPatchFile raises for `name`, or "" when it reads.
std::string Refusal(const std::string& name, unsigned needs = kNeedDevice | kNeedColour) {
    // Only Error is caught and turned into its message; other exception types propagate to the
    // test.
    try {
        ReadPatchFile(Fixture(name), needs);
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

// Only the first of the three tables is read, giving 30 patches. Find returns null for an id past
// them.
TEST(PatchFileTest, ThreeTableTi1ReadsTheFirstTable) {
    const PatchSet set = ReadPatchFile(Fixture("argyll_three_tables.ti1"), kNeedDevice | kNeedColour);
    EXPECT_EQ("CTI1", set.sheetType);
    ASSERT_EQ(30u, set.patches.size());
    EXPECT_EQ("3", set.patches[2].id);
    EXPECT_DOUBLE_EQ(41.0478, set.patches[2].device[0]);
    EXPECT_DOUBLE_EQ(58.8036, set.patches[2].device[2]);
    EXPECT_DOUBLE_EQ(19.1587, set.patches[2].xyz[1]);
    ASSERT_NE(nullptr, set.Find("30"));
    EXPECT_EQ(nullptr, set.Find("31"));
}

// Read needing only device values, since a ti2 file carries no colours.
TEST(PatchFileTest, Ti2WithLocationsKeysOnSampleId) {
    const PatchSet set = ReadPatchFile(Fixture("argyll_locations.ti2"), kNeedDevice);
    EXPECT_EQ("CTI2", set.sheetType);
    // printtarg's padding (id 0) is left out.
    ASSERT_EQ(30u, set.patches.size());
    EXPECT_EQ("1", set.patches[0].id);
    EXPECT_DOUBLE_EQ(100, set.patches[0].device[1]);
}

// Reflectance 0.88 at every wavelength gives Y near 88 and a, b near zero.
TEST(PatchFileTest, SpectralTi3TakesItsXyzAndLab) {
    const PatchSet set = ReadPatchFile(Fixture("argyll_spectral.ti3"), kNeedDevice | kNeedColour);
    ASSERT_EQ(6u, set.patches.size());
    // Reflectance 0.88 everywhere: a neutral of Y 88.
    EXPECT_NEAR(88, set.patches[0].xyz[1], 0.01);
    EXPECT_NEAR(0, set.patches[0].lab[1], 0.05);
    EXPECT_NEAR(0, set.patches[0].lab[2], 0.05);
}

// good.ti3 gives Lab, and XYZ is computed from it. For L 10, ((10 + 16) / 116)^3 is about 0.01126,
// giving Y 1.126 on a 100 scale.
TEST(PatchFileTest, LabIsConvertedToXyz) {
    const PatchSet set = ReadPatchFile(Fixture("good.ti3"), kNeedDevice | kNeedColour);
    ASSERT_EQ(4u, set.patches.size());
    EXPECT_DOUBLE_EQ(12.5, set.patches[3].device[0]);  // a quoted number is a number
    EXPECT_DOUBLE_EQ(20.25, set.patches[2].lab[1]);
    EXPECT_NEAR(1.1263, set.patches[1].xyz[1], 1e-3);  // L 10
}

// The message is everything after the path and ": " that Refusal's text starts with.
struct BrokenFile {
    const char* file;
    const char* message;  // after "<path>: "
};

class BrokenFileTest : public testing::TestWithParam<BrokenFile> {};

// The whole message must equal the fixture path, ": ", and the case's message. Row and field
// faults also name the file's line and the patch id.
TEST_P(BrokenFileTest, IsRefusedNamingFileAndPlace) {
    const BrokenFile& c = GetParam();
    EXPECT_EQ(Fixture(c.file) + ": " + c.message, Refusal(c.file));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFileTest,
    testing::Values(
        BrokenFile{"comma_decimal.ti3", "line 15: comma decimal \"25,5\" in RGB_G; numbers need a decimal point"},
        BrokenFile{"missing_value.ti3",
                   "line 14: 6 values where the format has 7 fields (a value missing or extra)"},
        BrokenFile{"extra_value.ti3", "line 14: 8 values where the format has 7 fields (a value missing or extra)"},
        BrokenFile{"non_numeric.ti3", "line 15: patch A3: LAB_A is \"abc\", not a number"},
        BrokenFile{"duplicate_id.ti3", "line 16: patch id \"A2\" already used on line 14"},
        BrokenFile{"sets_disagree.ti3", "line 11: NUMBER_OF_SETS says 5 but the table has 4 rows"},
        BrokenFile{"fields_disagree.ti3", "line 7: NUMBER_OF_FIELDS says 8 but the format names 7"},
        BrokenFile{"no_device.ti3", "no device values (RGB_R, RGB_G, RGB_B fields)"},
        BrokenFile{"partial_colour.ti3", "the field LAB_B is missing"},
        BrokenFile{"no_id.ti3", "no patch id field (SAMPLE_ID, SampleID, SAMPLE_NAME or SAMPLE_LOC)"},
        BrokenFile{"device_range.ti3", "line 15: patch A3: RGB_R must lie from 0 to 100 (percent)"},
        BrokenFile{"no_end_data.ti3", "the file ends inside its data (END_DATA is missing)"},
        BrokenFile{"absent.ti3", "cannot be opened"}),
    [](const testing::TestParamInfo<BrokenFile>& info) {
        // The test name is the file name up to its first dot, so comma_decimal.ti3 runs as case
        // comma_decimal.
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

// Missing colour fields are an error only when kNeedColour is asked for; the same text passes with
// kNeedDevice alone.
TEST(PatchFileTest, MissingColourIsRefusedOnlyWhenNeeded) {
    EXPECT_EQ("", Refusal("argyll_locations.ti2", kNeedDevice));
    const std::string text = "CTI1\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID RGB_R RGB_G RGB_B\nEND_DATA_FORMAT\n"
                             "NUMBER_OF_SETS 1\nBEGIN_DATA\n1 0 0 0\nEND_DATA\n";
    EXPECT_NO_THROW(ParsePatchText(text, "t", kNeedDevice));
    EXPECT_THROW(ParsePatchText(text, "t", kNeedColour), Error);
    // What LittleCMS's parser refuses comes with its own words.
    try {
        // A format with no NUMBER_OF_FIELDS fails inside the parsing library, and its message is
        // passed on after the given name "t".
        ParsePatchText("CTI1\nBEGIN_DATA_FORMAT\nSAMPLE_ID\nEND_DATA_FORMAT\nBEGIN_DATA\n1\nEND_DATA\n", "t", 0);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_STREQ("t: Line 3, AllocateDataFormat: Unknown NUMBER_OF_FIELDS", e.what());
    }
}

// An embedded NUL byte, empty text, and a table with no rows are each refused with an Error.
TEST(PatchFileTest, BinaryAndEmptyInputsAreRefused) {
    EXPECT_THROW(ParsePatchText(std::string("CTI1\0x", 6), "t", 0), Error);
    EXPECT_THROW(ParsePatchText("", "t", 0), Error);
    EXPECT_THROW(ParsePatchText("CTI1\nBEGIN_DATA_FORMAT\nSAMPLE_ID\nEND_DATA_FORMAT\nBEGIN_DATA\nEND_DATA\n", "t", 0),
                 Error);
}

// Normalising divides by the paper's Y of 88, so a patch with Y grey ends at grey * 100 / 88.
TEST(PaperWhiteTest, AbsoluteMeasurementsBecomeRelativeToThePaper) {
    PatchSet set = ReadPatchFile(Fixture("argyll_spectral.ti3"), kNeedDevice | kNeedColour);
    const double grey = set.patches[5].xyz[1];
    NormaliseToPaperWhite(set);
    ASSERT_TRUE(set.normalised);
    EXPECT_NEAR(88, set.paperWhite[1], 0.01);
    // The white (device 100 100 100) becomes D50 itself.
    EXPECT_NEAR(100, set.patches[0].lab[0], 1e-9);
    EXPECT_NEAR(0, set.patches[0].lab[1], 1e-9);
    EXPECT_NEAR(0, set.patches[0].lab[2], 1e-9);
    EXPECT_NEAR(grey * 100 / set.paperWhite[1], set.patches[5].xyz[1], 1e-9);
}

// Lab-only measurements are normalised the same way: the first patch becomes L 100, b 0.
TEST(PaperWhiteTest, LabMeasurementsUseTheSameWhite) {
    PatchSet set = ReadPatchFile(Fixture("good.ti3"), kNeedDevice | kNeedColour);
    NormaliseToPaperWhite(set);
    EXPECT_TRUE(set.normalised);
    EXPECT_NEAR(100, set.patches[0].lab[0], 1e-9);
    EXPECT_NEAR(0, set.patches[0].lab[2], 1e-9);
}

// With no patch at device white, the lightest patch, L 90, is taken as paper. L 90 is Y about
// 76.3, so the patch at L 50 (Y 18.42) is rescaled to L about 56.226.
TEST(PaperWhiteTest, WithoutADeviceWhiteTheLightestPatchIsThePaper) {
    PatchSet set = ParsePatchText("CTI3\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
                                  "NUMBER_OF_SETS 2\nBEGIN_DATA\n1 50 0 0\n2 90 1 1\nEND_DATA\n",
                                  "t", kNeedColour);
    NormaliseToPaperWhite(set);
    EXPECT_NEAR(100, set.patches[1].lab[0], 1e-9);
    EXPECT_NEAR(56.226, set.patches[0].lab[0], 1e-3);  // Y 18.42 of a white of Y 76.3
}

// The first patch is already the D50 white at Y 100, so normalised stays false and the XYZ values
// are left untouched.
TEST(PaperWhiteTest, RelativeMeasurementsStayAsTheyAre) {
    PatchSet set = ParsePatchText("CTI3\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID XYZ_X XYZ_Y XYZ_Z\nEND_DATA_FORMAT\n"
                                  "NUMBER_OF_SETS 2\nBEGIN_DATA\n1 96.42 100 82.49\n2 20 20 20\nEND_DATA\n",
                                  "t", kNeedColour);
    NormaliseToPaperWhite(set);
    EXPECT_FALSE(set.normalised);
    EXPECT_DOUBLE_EQ(20, set.patches[1].xyz[0]);
}

}  // namespace
