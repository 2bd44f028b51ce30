// velmora chart, verify, correct and diff run as a script runs them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "measurement/measurement_file.h"
#include "tests/profile/velmora_runner.h"

namespace {

using testing_support::ScratchDir;
using testing_support::Velmora;

const std::string kData = VELMORA_TEST_DATA;
// The profile that every chart in this file is built from.
const std::string kProfile = kData + "/profiles/argyll/rgb_printer_9.icm";

// A measurement file whose colours are the chart's own targets, except
// that patch `off` is moved by `shift` in L.
std::string PerfectMeasurements(const PatchSet& chart, const std::string& off = "", double shift = 0) {
    // Builds a CTI3 table with seven fields per row: the id, device values to four decimals and
    // Lab to six. Only the patch whose id equals off has shift added to L; with the defaults, the
    // empty id matches no patch.
    std::string text = "CTI3\nNUMBER_OF_FIELDS 7\nBEGIN_DATA_FORMAT\nSAMPLE_ID RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B\n"
                       "END_DATA_FORMAT\nNUMBER_OF_SETS " + std::to_string(chart.patches.size()) + "\nBEGIN_DATA\n";
    for (const Patch& p : chart.patches) {
        // 200 bytes holds an id plus six formatted numbers.
        char row[200];
        std::snprintf(row, sizeof row, "%s %.4f %.4f %.4f %.6f %.6f %.6f\n", p.id.c_str(), p.device[0], p.device[1],
                      p.device[2], p.lab[0] + (p.id == off ? shift : 0), p.lab[1], p.lab[2]);
        text += row;
    }
    return text + "END_DATA\n";
}

// ScratchDir gives each test its own folder. chart is initialised from dir, so dir must stay
// declared before it.
class MeasurementCommandsTest : public testing::Test {
protected:
    ScratchDir dir;
    std::string chart = dir / "chart.ti1";

    // Runs the chart command into the scratch path, then reads the result back, requiring both
    // device values and colours. A failed run is recorded as a failure, but the read is still
    // attempted.
    PatchSet MakeChart(const std::string& options = "") {
        const auto r = Velmora(dir, "chart " + kProfile + " -o " + chart + " " + options);
        EXPECT_EQ(0, r.status) << r.err;
        return ReadPatchFile(chart, kNeedDevice | kNeedColour);
    }
};

// In a 60-patch chart, patch 0 is the black corner and patch 7 the white one, as the L checks
// below require.
TEST_F(MeasurementCommandsTest, ChartHoldsCornersRampAndSpreadPatches) {
    const PatchSet set = MakeChart("--patches 60 --seed 3");
    ASSERT_EQ(60u, set.patches.size());
    EXPECT_EQ("CTI1", set.sheetType);
    EXPECT_EQ("1", set.patches[0].id);
    // The black corner prints dark, the white one light.
    EXPECT_LT(set.patches[0].lab[0], 20);
    EXPECT_GT(set.patches[7].lab[0], 90);
    // The same seed gives the same chart, another seed another one.
    std::ifstream first(chart);
    const std::string text((std::istreambuf_iterator<char>(first)), {});
    // What ArgyllCMS's printtarg asks of a chart beside the patches.
    for (const char* part : {"APPROX_WHITE_POINT \"", "COLOR_REP \"iRGB\"", "DENSITY_EXTREME_VALUES \"8\"",
                             "DEVICE_COMBINATION_VALUES \"9\""})
        EXPECT_NE(std::string::npos, text.find(part)) << part;
    // Remaking with seed 3 overwrites the same file. Comparing it with the text read earlier shows
    // the output is byte-identical, while seed 4 moves patch 30.
    EXPECT_EQ(set.patches[20].id, MakeChart("--patches 60 --seed 3").patches[20].id);
    std::ifstream again(chart);
    EXPECT_EQ(text, std::string((std::istreambuf_iterator<char>(again)), {}));
    EXPECT_NE(set.patches[30].lab[0], MakeChart("--patches 60 --seed 4").patches[30].lab[0]);
}

// Status 1 means the input profile cannot be used. Status 2 means bad options: fewer than 20
// patches, or no -o.
TEST_F(MeasurementCommandsTest, ChartRefusesWhatItCannotUse) {
    auto r = Velmora(dir, "chart " + kData + "/profiles/folder/A.icm -o " + chart);
    EXPECT_EQ(1, r.status);
    EXPECT_NE(std::string::npos, r.err.find("has no A2B tag")) << r.err;
    r = Velmora(dir, "chart " + kProfile + " -o " + chart + " --patches 5");
    EXPECT_EQ(2, r.status);
    EXPECT_NE(std::string::npos, r.err.find("--patches must be a whole number from 20")) << r.err;
    EXPECT_EQ(2, Velmora(dir, "chart " + kProfile).status);  // no -o
}

// Patch 12 of 40 is moved by 3 in L, so its id must head the worst list in the JSON report.
TEST_F(MeasurementCommandsTest, VerifyReportsJsonAndGatesOnThresholds) {
    const PatchSet set = MakeChart("--patches 40");
    const std::string measured = dir / "measured.ti3";
    WriteWholeFile(measured, PerfectMeasurements(set, "12", 3));
    auto r = Velmora(dir, "verify " + kProfile + " " + chart + " " + measured + " --json");
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_NE(std::string::npos, r.out.find("\"de2000\":{\"mean\":")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("\"count\":40}")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("\"worst\":[{\"id\":\"12\"")) << r.out;
    // Only patch 12 differs: the largest difference is its, the mean a 40th.
    r = Velmora(dir, "verify " + kProfile + " " + chart + " " + measured + " --max 0.5");
    // The one difference exceeds 0.5, so --max fails with status 1. The mean, that difference
    // divided by 40, lies between 0.01 and 0.5, so the two --max-mean gates split.
    EXPECT_EQ(1, r.status);
    EXPECT_NE(std::string::npos, r.err.find("largest dE2000")) << r.err;
    EXPECT_EQ(0, Velmora(dir, "verify " + kProfile + " " + chart + " " + measured + " --max-mean 0.5").status);
    EXPECT_EQ(1, Velmora(dir, "verify " + kProfile + " " + chart + " " + measured + " --max-mean 0.01").status);
    r = Velmora(dir, "verify " + kProfile + " " + chart + " " + measured);
    EXPECT_NE(std::string::npos, r.out.find("patches: 40 matched")) << r.out;
}

// The only measured id, X9, is not in the chart, so nothing can be matched and verify exits with
// 1.
TEST_F(MeasurementCommandsTest, VerifyRefusesMeasurementsOfAnotherChart) {
    MakeChart("--patches 20");
    const std::string measured = dir / "other.ti3";
    WriteWholeFile(measured, "CTI3\nNUMBER_OF_FIELDS 7\nBEGIN_DATA_FORMAT\nSAMPLE_ID RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B\n"
                             "END_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\nX9 0 0 0 50 0 0\nEND_DATA\n");
    const auto r = Velmora(dir, "verify " + kProfile + " " + chart + " " + measured);
    EXPECT_EQ(1, r.status);
    EXPECT_NE(std::string::npos, r.err.find("no patch id of the measurements is in the chart")) << r.err;
}

// --dry-run must report written false and leave no output file. The real run echoes its damping
// and radius, and info shows the note added by the save. A damping of 2 is rejected as a usage
// error.
TEST_F(MeasurementCommandsTest, CorrectDryRunWritesNothingAndCorrectSavesThroughTheDocument) {
    const PatchSet set = MakeChart("--patches 40");
    const std::string measured = dir / "measured.ti3";
    WriteWholeFile(measured, PerfectMeasurements(set, "30", 4));
    const std::string out = dir / "corrected.icm";
    auto r = Velmora(dir, "correct " + kProfile + " " + measured + " -o " + out + " --dry-run --json");
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_NE(std::string::npos, r.out.find("\"written\":false")) << r.out;
    EXPECT_FALSE(std::ifstream(out).good());
    r = Velmora(dir, "correct " + kProfile + " " + measured + " -o " + out + " --damping 0.5 --radius 8");
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_NE(std::string::npos, r.out.find("damping 0.5, radius 8")) << r.out;
    r = Velmora(dir, "info " + out);
    EXPECT_NE(std::string::npos, r.out.find("(modified by Korvid)")) << r.out;
    EXPECT_EQ(2, Velmora(dir, "correct " + kProfile + " " + measured + " -o " + out + " --damping 2").status);
}

// A profile compared with itself changes no nodes and has a largest difference of 0. The PNG must
// begin with the standard eight-byte PNG signature.
TEST_F(MeasurementCommandsTest, DiffOfAProfileWithItselfIsNothing) {
    const std::string png = dir / "diff.png";
    auto r = Velmora(dir, "diff " + kProfile + " " + kProfile + " --json --png " + png);
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_NE(std::string::npos, r.out.find("\"nodesChanged\":0,")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("\"max\":0.0000")) << r.out;
    std::ifstream picture(png, std::ios::binary);
    char magic[8] = {};
    picture.read(magic, 8);
    EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), std::string(magic, 8));
}

// With patch 30 moved by 4 in L, the correction must change at least one node, so the text "nodes
// changed: 0 " must not appear.
TEST_F(MeasurementCommandsTest, DiffShowsACorrection) {
    const PatchSet set = MakeChart("--patches 40");
    const std::string measured = dir / "measured.ti3", out = dir / "corrected.icm";
    WriteWholeFile(measured, PerfectMeasurements(set, "30", 4));
    ASSERT_EQ(0, Velmora(dir, "correct " + kProfile + " " + measured + " -o " + out).status);
    const auto r = Velmora(dir, "diff " + kProfile + " " + out);
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ(std::string::npos, r.out.find("nodes changed: 0 ")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("dE2000 in A's gamut")) << r.out;
}

}  // namespace
