// velmora lookup, adjust, curve and init, run as a script runs them, with
// the results read back through the profile store and the engine.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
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

const std::string kPrinter = Fixture("argyll/rgb_printer_9.icm");  // intent 1: B2A1

// The numbers of a JSON array member "name":[...] of `json`.
std::vector<double> JsonNumbers(const std::string& json, const std::string& name) {
    std::vector<double> values;
    size_t at = json.find("\"" + name + "\":[");
    if (at == std::string::npos) return values;
    at += name.size() + 4;
    while (at < json.size() && json[at] != ']') {
        size_t used = 0;
        values.push_back(std::stod(json.substr(at), &used));
        at += used;
        if (json[at] == ',') ++at;
    }
    return values;
}

// The profile's device table, read back.
struct Table {
    icDataClass profile;
    LutTag lut{};
    explicit Table(const std::string& path, uint32_t sig = icSigBToA1Tag) {
        EXPECT_TRUE(profile.ReadProfile(path.c_str())) << path;
        EXPECT_TRUE(profile.GetLutTag(&lut, sig));
    }
    std::vector<uint16_t> Block(const void* data, size_t count) const {
        const auto* v = static_cast<const uint16_t*>(data);
        return {v, v + count};
    }
};

TEST(VelmoraLookup, ReportsTheEngineOnTheIntentsDeviceTable) {
    ScratchDir dir;
    const VelmoraResult r = Velmora(dir, "lookup " + kPrinter + " 62.5 -20 35 --json");
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ(0u, r.out.find("{\"tag\":\"B2A1\","));

    Table t(kPrinter);
    const double lab[3] = {62.5, -20, 35};
    double device[4], input[3], grid[3], clut[4];
    ProcessLutTag(device, lab, t.lut, input, grid, clut);
    const struct {
        const char* name;
        const double* want;
    } members[] = {{"device", device}, {"clutStage", clut}, {"inputStage", input}, {"gridPosition", grid}};
    for (const auto& m : members) {
        const std::vector<double> got = JsonNumbers(r.out, m.name);
        ASSERT_EQ(3u, got.size()) << m.name;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(m.want[i], got[i], 1e-7) << m.name;
    }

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
    ProcessLutTag(device, lab, t.lut);
    const std::vector<double> got = JsonNumbers(r.out, "device");
    ASSERT_EQ(4u, got.size());
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(device[i], got[i], 1e-7);
}

TEST(VelmoraAdjust, MovesTheClutOutputOfTheColourToTheTarget) {
    ScratchDir dir;
    const std::string out = dir / "adjusted.icm";
    const VelmoraResult r = Velmora(dir, "adjust " + kPrinter + " " + out + " 55 10 -5 140 100 90");
    ASSERT_EQ(0, r.status) << r.err;

    Table before(kPrinter), after(out);
    const double lab[3] = {55, 10, -5};
    double clut[4];
    ProcessLutTag(nullptr, lab, after.lut, nullptr, nullptr, clut);
    EXPECT_NEAR(140, clut[0], 0.49);
    EXPECT_NEAR(100, clut[1], 0.5);
    EXPECT_NEAR(90, clut[2], 0.5);
    // Only the CLUT moved.
    const size_t curve = size_t{3} * before.lut.outputTable.entries;
    EXPECT_EQ(before.Block(before.lut.outputTable.data, curve), after.Block(after.lut.outputTable.data, curve));
    EXPECT_EQ(before.Block(before.lut.inputTable.data, curve), after.Block(after.lut.inputTable.data, curve));
}

TEST(VelmoraCurve, SetsEveryOutputCurveAtThePoint) {
    ScratchDir dir;
    const std::string sharp = dir / "sharp.icm", soft = dir / "soft.icm";
    ASSERT_EQ(0, Velmora(dir, "curve " + kPrinter + " " + sharp + " --at 128 --value 10,20,30.5").status);
    ASSERT_EQ(0, Velmora(dir, "curve " + kPrinter + " " + soft + " --at=128 --value=10,20,30.5 --q=10").status);

    Table before(kPrinter), s(sharp), q(soft);
    const uint32_t e = s.lut.outputTable.entries;
    const uint32_t p = (e - 1) * 128 / 255;
    const auto* v = static_cast<const uint16_t*>(s.lut.outputTable.data);
    const auto* old = static_cast<const uint16_t*>(before.lut.outputTable.data);
    const auto* spread = static_cast<const uint16_t*>(q.lut.outputTable.data);
    const uint16_t want[3] = {10 * 257, 20 * 257, uint16_t(30.5 * 257)};
    for (uint32_t c = 0; c < 3; ++c) {
        EXPECT_EQ(want[c], v[c * e + p]);
        EXPECT_EQ(old[c * e + p - 10], v[c * e + p - 10]);  // no spread: neighbours kept
        EXPECT_EQ(want[c], spread[c * e + p]);
        EXPECT_NE(old[c * e + p - 10], spread[c * e + p - 10]);  // spread: neighbours follow
    }
}

TEST(VelmoraInit, RebuildsTheTableFromTheColourServices) {
    ScratchDir dir;
    const std::string out = dir / "init.icm";
    const VelmoraResult r = Velmora(dir, "init " + kPrinter + " " + out);
    ASSERT_EQ(0, r.status) << r.err;

    Table t(out);
    EXPECT_EQ(65536, t.lut.matrix[0]);
    EXPECT_EQ(0, t.lut.matrix[1]);
    // A grid point's colour comes out as the colour services convert it.
    const int g = t.lut.clut.gridPoints;
    double lab[3] = {4, 2, 6};
    GridPositionToLab(lab, lab, g - 1, t.lut.precision == 16);
    double device[4], rgb[3] = {};
    ProcessLutTag(device, lab, t.lut);
    LabToRGB(rgb, lab, HostColorServices);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(rgb[c], device[c], 2) << c;
}

TEST(VelmoraEditCommands, SaveStampsDateAndCopyrightAsTheWindowDoes) {
    ScratchDir dir;
    const std::string once = dir / "once.icm", twice = dir / "twice.icm";
    ASSERT_EQ(0, Velmora(dir, "curve " + kPrinter + " " + once + " --at 10 --value 12,10,10").status);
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
        EXPECT_EQ(1, r.status) << c.args;
        if (c.message) {
            EXPECT_EQ(c.message, r.err) << c.args;
        }
        EXPECT_FALSE(r.err.empty()) << c.args;
        EXPECT_EQ(2u, dir.FileCount()) << c.args;  // stdout, stderr and nothing else
    }
}

TEST(VelmoraEditCommands, RefuseMalformedArgumentsAsUsageErrors) {
    ScratchDir dir;
    const std::string out = dir / "out.icm";
    for (const std::string& args : {
             "lookup " + kPrinter + " 50 0",
             "lookup " + kPrinter + " 50 0 x",
             "lookup " + kPrinter + " 101 0 0",
             "lookup " + kPrinter + " 50 0 0 --tag B2A",
             "adjust " + kPrinter + " " + out + " 50 0 0 1 2 256",
             "adjust " + kPrinter + " " + out + " 50 0 0 1 2 nan",
             "curve " + kPrinter + " " + out + " --at 256 --value 1,2,3",
             "curve " + kPrinter + " " + out + " --at 2.5 --value 1,2,3",
             "curve " + kPrinter + " " + out + " --at 2 --value 1,2",
             "curve " + kPrinter + " " + out + " --at 2 --value 1,2,3 --q 31",
             "curve " + kPrinter + " " + out + " --value 1,2,3",
             "init " + kPrinter,
         }) {
        const VelmoraResult r = Velmora(dir, args);
        EXPECT_EQ(2, r.status) << args;
        EXPECT_NE(std::string::npos, r.err.find("usage:")) << args;
        EXPECT_EQ(2u, dir.FileCount()) << args;
    }
}

}  // namespace
