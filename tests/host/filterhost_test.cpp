// filterhost as a user runs it, with the module the build makes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/host/image_files.h"

namespace {

struct Outcome {
    int status;
    std::string output;  // standard output and error
};

Outcome Filterhost(const std::string& args) {
    const std::string command = std::string(FILTERHOST_PATH) + " " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    Outcome o{-1, {}};
    if (!p) return o;
    std::array<char, 512> buffer;
    while (std::fgets(buffer.data(), buffer.size(), p)) o.output += buffer.data();
    const int raw = pclose(p);
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return o;
}

const std::string kPlugins = std::string("--plugins ") + PLUGIN_DIR;

}  // namespace

TEST(Filterhost, ListsTheModuleAndSkipsBrokenOnes) {
    TempFolder dir;
    std::filesystem::copy_file(std::string(PLUGIN_DIR) + "/tintwell.8bf", dir / "tintwell.8bf");
    std::ofstream(dir / "broken.8bf") << "not a module";
    const Outcome o = Filterhost("list --plugins " + dir.path);
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.output.find("Korvid\tVelmora\t1.5\tPluginMain\t" + (dir / "tintwell.8bf")), std::string::npos)
        << o.output;
    EXPECT_NE(o.output.find("skipping " + (dir / "broken.8bf")), std::string::npos) << o.output;
}

TEST(Filterhost, RunOnEveryModeEndsCancelledAndWritesNothing) {
    TempFolder dir;
    for (int16_t mode : {kModeGrayScale, kModeRGB, kModeCMYK, kModeLab}) {
        SCOPED_TRACE(mode);
        SaveImage(dir / "in.tif", PatternImage(mode, 12, 8), ImageFormat::Tiff);
        const Outcome o = Filterhost("run --filter Korvid/Velmora " + (dir / "in.tif") + " -o " + (dir / "out.tif") +
                                     " --repeat 2 " + kPlugins);
        EXPECT_EQ(o.status, 3) << o.output;
        EXPECT_NE(o.output.find("run 2: cancelled by the filter"), std::string::npos) << o.output;
        EXPECT_FALSE(std::filesystem::exists(dir / "out.tif"));
    }
}

TEST(Filterhost, RefusesWhatItCannotServeBeforeAnyFilterRuns) {
    TempFolder dir;
    std::ofstream(dir / "junk.tif") << "II*\0junk";
    SaveImage(dir / "cmyk.tif", PatternImage(kModeCMYK, 4, 4), ImageFormat::Tiff);
    struct Case {
        std::string args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"run --filter Korvid/Velmora " + (dir / "junk.tif"), 1, "junk.tif"},
        {"run --filter Korvid/Velmora " + (dir / "missing.png"), 1, "cannot open"},
        {"run --filter Korvid/Velmora " + (dir / "cmyk.tif") + " -o " + (dir / "o.png"), 1, "PNG holds gray and RGB"},
        {"run --filter Nobody/Nothing " + (dir / "cmyk.tif"), 1, "no filter Nobody/Nothing"},
        {"run " + (dir / "cmyk.tif"), 2, "usage"},
        {"frobnicate", 2, "usage"},
    };
    for (const Case& c : cases) {
        const Outcome o = Filterhost(c.args + " " + kPlugins);
        EXPECT_EQ(o.status, c.status) << c.args << "\n" << o.output;
        EXPECT_NE(o.output.find(c.says), std::string::npos) << c.args << "\n" << o.output;
    }
}

TEST(Filterhost, AboutRunsTheAboutSelector) {
    const Outcome o = Filterhost("about --filter Korvid/Velmora " + kPlugins);
    EXPECT_EQ(o.status, 0) << o.output;
}
