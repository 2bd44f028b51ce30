// velmora lookup, adjust, curve and init, run as a script runs them, with
// the results read back through the profile store and the engine.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "colour/color_conversions.h"
#include "colour/lut_evaluation.h"
#include "host/services/color_services.h"
#include "tests/profile/velmora_runner.h"

using namespace testing_support;

namespace {

// This printer profile has a rendering intent whose device table is B2A1, so lookups without --tag
// read that tag.
const std::string kPrinter = Fixture("argyll/rgb_printer_9.icm");  // intent 1: B2A1

// The numbers of a JSON array member "name":[...] of `json`.
std::vector<double> JsonNumbers(const std::string& json, const std::string& name) {
    // A missing member and an empty array both give an empty vector.
    std::vector<double> values;
    size_t at = json.find("\"" + name + "\":[");
    if (at == std::string::npos) return values;
    // Skips the opening quote, the name, the closing quote, the colon and the bracket. For
    // "device" that is 6 + 4 = 10 characters, leaving at on the first number.
    at += name.size() + 4;
    while (at < json.size() && json[at] != ']') {
        size_t used = 0;
        // std::stod skips leading blanks and reports how many characters it consumed. A member
        // that holds something other than numbers makes it throw.
        values.push_back(std::stod(json.substr(at), &used));
        at += used;
        if (json[at] == ',') ++at;
    }
    return values;
}

// The profile's device table, read back.
struct Table {
    // The profile stays alive as long as the Table, because lut refers to the profile's data.
    // EXPECT rather than ASSERT lets a failed read be reported while the test goes on.
    icDataClass profile;
    LutTag lut{};
    explicit Table(const std::string& path, uint32_t sig = icSigBToA1Tag) {
        EXPECT_TRUE(profile.ReadProfile(path.c_str())) << path;
        EXPECT_TRUE(profile.GetLutTag(&lut, sig));
    }
    // Copies count 16-bit entries from a table block so that two profiles can be compared as
    // vectors. Only lut16 tables read correctly this way.
    std::vector<uint16_t> Block(const void* data, size_t count) const {
        const auto* v = static_cast<const uint16_t*>(data);
        return {v, v + count};
    }
};

TEST(VelmoraLookup, ReportsTheEngineOnTheIntentsDeviceTable) {
    ScratchDir dir;
    // With --json the output must start with the tag that was used, followed by the engine's
    // intermediate stages.
    const VelmoraResult r = Velmora(dir, "lookup " + kPrinter + " 62.5 -20 35 --json");
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ(0u, r.out.find("{\"tag\":\"B2A1\","));

    Table t(kPrinter);
    const double lab[3] = {62.5, -20, 35};
    double device[4], input[3], grid[3], clut[4];
    // The optional outputs receive the value after each stage: input curves, position in the grid,
    // CLUT result and final device value. The command must report these same numbers.
    ProcessLutTag(device, lab, t.lut, input, grid, clut);
    const struct {
        const char* name;
        const double* want;
    } members[] = {{"device", device}, {"clutStage", clut}, {"inputStage", input}, {"gridPosition", grid}};
    for (const auto& m : members) {
        const std::vector<double> got = JsonNumbers(r.out, m.name);
        // The printer is RGB, so each stage has three numbers, even though device and clut have
        // room for four.
        ASSERT_EQ(3u, got.size()) << m.name;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(m.want[i], got[i], 1e-7) << m.name;
    }

    // Without --json the same data is printed as plain "name: values" lines, starting with the tag
    // that --tag chose.
    const VelmoraResult other = Velmora(dir, "lookup " + kPrinter + " 62.5 -20 35 --tag B2A0");
    ASSERT_EQ(0, other.status) << other.err;
    EXPECT_EQ(0u, other.out.find("tag: B2A0\ndevice: "));
    EXPECT_NE(std::string::npos, other.out.find("\ngridPosition: "));
}

TEST(VelmoraLookup, AnswersForCMYKPrintersToo) {
    ScratchDir dir;
    const std::string cmyk = Fixture("argyll/cmyk_printer.icm");
    const VelmoraResult r = Velmora(dir, "lookup " + cmyk + " 50 10 -10 --json");
    ASSERT_EQ(0, r.status) << r.err;
    Table t(cmyk);
    const double lab[3] = {50, 10, -10};
    double device[4];
    // Only the device value is compared here; a CMYK table yields four device numbers.
    ProcessLutTag(device, lab, t.lut);
    const std::vector<double> got = JsonNumbers(r.out, "device");
    ASSERT_EQ(4u, got.size());
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(device[i], got[i], 1e-7);
}

TEST(VelmoraAdjust, MovesTheColourToTheTargetInDeviceOrWithClutInClutStageValues) {
    const double lab[3] = {55, 10, -5}, target[3] = {140, 100, 90};
    // The adjusted profile is written to a fresh scratch directory on each pass, so the two modes
    // never read each other's output.
    for (const bool clutStage : {false, true}) {
        SCOPED_TRACE(clutStage);
        ScratchDir dir;
        const std::string out = dir / "adjusted.icm";
        const VelmoraResult r =
            Velmora(dir, "adjust " + kPrinter + " " + out + " 55 10 -5 140 100 90" + (clutStage ? " --clut" : ""));
        ASSERT_EQ(0, r.status) << r.err;

        Table before(kPrinter), after(out);
        double device[4], clut[4];
        // Evaluates the colour through the written profile, keeping the CLUT stage as well, to see
        // where the adjustment put it.
        ProcessLutTag(device, lab, after.lut, nullptr, nullptr, clut);
        // The CLUT stage is moved within half a unit; through the output
        // curves that may be a little more in device values.
        const double* reached = clutStage ? clut : device;
        const double tolerance = clutStage ? 0.5 : 1.0;
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(target[c], reached[c], tolerance) << c;
        // The printed report must equal exactly these two lines, each value with six decimals,
        // taken from the written profile.
        char printed[200];
        std::snprintf(printed, sizeof printed, "device: %.6f %.6f %.6f\nclutStage: %.6f %.6f %.6f\n", device[0],
                      device[1], device[2], clut[0], clut[1], clut[2]);
        EXPECT_EQ(printed, r.out);
        // Only the CLUT moved.
        const size_t curve = size_t{3} * before.lut.outputTable.entries;
        EXPECT_EQ(before.Block(before.lut.outputTable.data, curve), after.Block(after.lut.outputTable.data, curve));
        EXPECT_EQ(before.Block(before.lut.inputTable.data, curve), after.Block(after.lut.inputTable.data, curve));
    }
}

TEST(VelmoraCurve, SetsEveryOutputCurveAtThePoint) {
    ScratchDir dir;
    const std::string sharp = dir / "sharp.icm", soft = dir / "soft.icm";
    // Options are accepted both as "--at 128" and as "--at=128". Only the second file gets --q,
    // which spreads the change to nearby entries.
    ASSERT_EQ(0, Velmora(dir, "curve " + kPrinter + " " + sharp + " --at 128 --value 10,20,30.5").status);
    ASSERT_EQ(0, Velmora(dir, "curve " + kPrinter + " " + soft + " --at=128 --value=10,20,30.5 --q=10").status);

    Table before(kPrinter), s(sharp), q(soft);
    const uint32_t e = s.lut.outputTable.entries;
    // Maps the 0 to 255 position onto a curve index. With 256 entries this gives 255 * 128 / 255 =
    // 128; integer division rounds down for other sizes.
    const uint32_t p = (e - 1) * 128 / 255;
    const auto* v = static_cast<const uint16_t*>(s.lut.outputTable.data);
    const auto* old = static_cast<const uint16_t*>(before.lut.outputTable.data);
    const auto* spread = static_cast<const uint16_t*>(q.lut.outputTable.data);
    // Multiplying by 257 scales 0 to 255 onto 0 to 65535. 30.5 * 257 = 7838.5 is truncated to
    // 7838, which the command must also store.
    const uint16_t want[3] = {10 * 257, 20 * 257, uint16_t(30.5 * 257)};
    for (uint32_t c = 0; c < 3; ++c) {
        EXPECT_EQ(want[c], v[c * e + p]);
        // Ten entries below the point lie inside the --q 10 spread but are untouched without it.
        EXPECT_EQ(old[c * e + p - 10], v[c * e + p - 10]);  // no spread: neighbours kept
        EXPECT_EQ(want[c], spread[c * e + p]);
        EXPECT_NE(old[c * e + p - 10], spread[c * e + p - 10]);  // spread: neighbours follow
    }
}

TEST(VelmoraCurve, ADashKeepsThatChannelsCurveBitIdentical) {
    ScratchDir dir;
    const std::string out = dir / "red.icm";
    // A dash in --value leaves that channel alone, even when --q spreads the change on the others.
    ASSERT_EQ(0, Velmora(dir, "curve " + kPrinter + " " + out + " --at 100 --value 150,-,- --q 10").status);
    Table before(kPrinter), after(out);
    const uint32_t e = after.lut.outputTable.entries;
    const auto curve = [e](const Table& t, int c) {
        return t.Block(static_cast<const uint16_t*>(t.lut.outputTable.data) + size_t(c) * e, e);
    };
    EXPECT_NE(curve(before, 0), curve(after, 0));
    EXPECT_EQ(curve(before, 1), curve(after, 1));
    EXPECT_EQ(curve(before, 2), curve(after, 2));
}

// init replaces the device table with one computed from the host colour services, which the test
// checks at a single grid point.
TEST(VelmoraInit, RebuildsTheTableFromTheColourServices) {
    ScratchDir dir;
    const std::string out = dir / "init.icm";
    const VelmoraResult r = Velmora(dir, "init " + kPrinter + " " + out);
    ASSERT_EQ(0, r.status) << r.err;

    Table t(out);
    // 65536 is 1.0 in the table's fixed-point matrix, so an identity matrix is expected.
    EXPECT_EQ(65536, t.lut.matrix[0]);
    EXPECT_EQ(0, t.lut.matrix[1]);
    // A grid point's colour comes out as the colour services convert it.
    const int g = t.lut.clut.gridPoints;
    // Holds grid indices at first; GridPositionToLab rewrites them in place as the Lab colour of
    // that point in a grid of g points.
    double lab[3] = {4, 2, 6};
    GridPositionToLab(lab, lab, g - 1, t.lut.precision == 16);
    double device[4], rgb[3] = {};
    ProcessLutTag(device, lab, t.lut);
    LabToRGB(rgb, lab, HostColorServices);
    // A tolerance of two device units allows for CLUT interpolation and table precision.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(rgb[c], device[c], 2) << c;
}

TEST(VelmoraEditCommands, SaveStampsDateAndCopyrightAsTheWindowDoes) {
    ScratchDir dir;
    const std::string once = dir / "once.icm", twice = dir / "twice.icm";
    ASSERT_EQ(0, Velmora(dir, "curve " + kPrinter + " " + once + " --at 10 --value 12,10,10").status);
    // init runs on an already marked profile, to show that a second save adds no second mark.
    ASSERT_EQ(0, Velmora(dir, "init " + once + " " + twice).status);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const auto copyright = [](const icDataClass& p) {
        const char* text = nullptr;
        return p.GetTextTag(icSigCopyrightTag, text) && text ? std::string(text) : std::string();
    };
    Table original(kPrinter), first(once), second(twice);
    const std::string mark = " (modified by Korvid)";
    EXPECT_EQ(copyright(original.profile) + mark, copyright(first.profile));
    // The mark is added once only.
    EXPECT_EQ(copyright(first.profile), copyright(second.profile));
    // The header date must be today's local year and month; tm_year counts from 1900 and tm_mon
    // from zero.
    EXPECT_EQ(local.tm_year + 1900, second.profile.header.date.year);
    EXPECT_EQ(local.tm_mon + 1, second.profile.header.date.month);
}

TEST(VelmoraEditCommands, RefuseProfilesTheEditorsCannotEditAndWriteNothing) {
    ScratchDir dir;
    const std::string cmyk = Fixture("argyll/cmyk_printer.icm"), missing = dir / "missing.icm";
    const std::string out = dir / "out.icm";
    const struct {
        std::string args;
        const char* message;
    } cases[] = {
        {"adjust " + cmyk + " " + out + " 50 0 0 1 2 3",
         "Not an RGB printer profile with Lab connection space and a device table.\n"},
        {"curve " + cmyk + " " + out + " --at 3 --value 1,2,3",
         "Not an RGB printer profile with Lab connection space and a device table.\n"},
        {"init " + cmyk + " " + out, "Not an RGB printer profile with Lab connection space and a device table.\n"},
        {"init " + missing + " " + out, "Error opening file.\n"},
        {"init " + kPrinter + " " + dir / "no-such-folder/out.icm", nullptr},
        {"lookup " + kPrinter + " 50 0 0 --tag wtpt", "No lut8 or lut16 tag 'wtpt' in the profile.\n"},
    };
    for (const auto& c : cases) {
        const VelmoraResult r = Velmora(dir, c.args);
        // Status 1 means the command ran but refused the profile or failed. Usage errors use
        // status 2, as the next test checks.
        EXPECT_EQ(1, r.status) << c.args;
        if (c.message) {
            EXPECT_EQ(c.message, r.err) << c.args;
        }
        EXPECT_FALSE(r.err.empty()) << c.args;
        // The scratch directory holds only the captured stdout and stderr, so a refused command
        // must not leave a partial output file.
        EXPECT_EQ(2u, dir.FileCount()) << c.args;  // stdout, stderr and nothing else
    }
}

TEST(VelmoraEditCommands, RefuseMalformedArgumentsAsUsageErrors) {
    ScratchDir dir;
    const std::string out = dir / "out.icm";
    const struct {
        std::string args;
        // An empty string always matches, so those cases check only the status and the usage text.
        const char* says;  // besides the usage
    } cases[] = {
        {"lookup " + kPrinter + " 50 0", ""},
        {"lookup " + kPrinter + " 50 0 x", "b must be a number from -128 to 127, not \"x\""},
        {"lookup " + kPrinter + " 150 0 0", "L must be a number from 0 to 100, not \"150\""},
        {"lookup " + kPrinter + " 50 -129 0", "a must be a number from -128 to 127"},
        {"lookup " + kPrinter + " 50 0 0 --tag B2A", "--tag must be a signature of four characters"},
        {"adjust " + kPrinter + " " + out + " 50 0 0 1 2 256", "B must be a number from 0 to 255, not \"256\""},
        {"adjust " + kPrinter + " " + out + " 50 0 0 -1 2 3", "R must be a number from 0 to 255"},
        {"adjust " + kPrinter + " " + out + " 50 0 0 1 2 nan", "B must be a number from 0 to 255"},
        {"curve " + kPrinter + " " + out + " --at 256 --value 1,2,3", "--at must be a whole number from 0 to 255"},
        {"curve " + kPrinter + " " + out + " --at 2.5 --value 1,2,3", "--at must be a whole number from 0 to 255"},
        {"curve " + kPrinter + " " + out + " --at 2 --value 1,2", "--value must be R,G,B"},
        {"curve " + kPrinter + " " + out + " --at 2 --value 1,300,3", "G must be a number from 0 to 255"},
        {"curve " + kPrinter + " " + out + " --at 2 --value 1,2,3 --q 31", "--q must be a whole number from 0 to 30"},
        {"curve " + kPrinter + " " + out + " --value 1,2,3", ""},
        {"init " + kPrinter, ""},
    };
    for (const auto& c : cases) {
        const VelmoraResult r = Velmora(dir, c.args);
        // Every malformed argument must fail with status 2, print the usage, name the problem and
        // write no file.
        EXPECT_EQ(2, r.status) << c.args;
        EXPECT_NE(std::string::npos, r.err.find("usage:")) << c.args;
        EXPECT_NE(std::string::npos, r.err.find(c.says)) << c.args << "\n" << r.err;
        EXPECT_EQ(2u, dir.FileCount()) << c.args;
    }
}

}  // namespace
