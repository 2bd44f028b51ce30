// filterhost as a user runs it, with the module the build makes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/host/image_files.h"

namespace {

// Result of one shell command: its exit status, or -1 when it could not be started or did not exit
// normally.
struct Outcome {
    int status;
    std::string output;  // standard output and error
};

// Runs command through popen and gathers its standard output in pieces of up to 511 characters;
// standard error is only captured when the command redirects it, as Filterhost does with 2>&1.
Outcome Shell(const std::string& command) {
    FILE* p = popen(command.c_str(), "r");
    Outcome o{-1, {}};
    if (!p) return o;
    std::array<char, 512> buffer;
    while (std::fgets(buffer.data(), buffer.size(), p)) o.output += buffer.data();
    const int raw = pclose(p);
    // pclose returns a wait status, so the exit code is taken with WIFEXITED and WEXITSTATUS; a
    // child ended by a signal gives -1.
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return o;
}

// Runs the built host with args and merges its standard error into the captured output.
Outcome Filterhost(const std::string& args) { return Shell(std::string(FILTERHOST_PATH) + " " + args + " 2>&1"); }

const std::string kPlugins = std::string("--plugins ") + PLUGIN_DIR;
// Shell steps: wait (at most 20 s) for the window named next, press Escape,
// then print the host's exit status.
const std::string kCloseWindow = "timeout 20 xdotool search --sync --onlyvisible --name \"";
const std::string kThenWait = "\" >/dev/null; xdotool key Escape; wait $pid; echo \"status $?\"; ";

}  // namespace

TEST(Filterhost, ListsTheModuleAndSkipsBrokenOnes) {
    TempFolder dir;
    // A folder of its own holds the real module beside a file that only carries the module
    // extension, so the listing must report the first, skip the second and still end with status
    // 0.
    std::filesystem::copy_file(std::string(PLUGIN_DIR) + "/tintwell.8bf", dir / "tintwell.8bf");
    std::ofstream(dir / "broken.8bf") << "not a module";
    const Outcome o = Filterhost("list --plugins " + dir.path);
    EXPECT_EQ(o.status, 0);
    // Each module is one tab-separated line: category, name, version, entry point name and file
    // path.
    EXPECT_NE(o.output.find("Korvid\tVelmora\t1.5\tPluginMain\t" + (dir / "tintwell.8bf")), std::string::npos)
        << o.output;
    EXPECT_NE(o.output.find("skipping " + (dir / "broken.8bf")), std::string::npos) << o.output;
}

TEST(Filterhost, ClosingTheMainWindowCancelsOnEveryModeAndWritesNothing) {
    // Real windows on a private X screen; Escape closes each main window.
    TempFolder dir;
    std::string script;
    // One backgrounded run per mode on a 12 x 8 pattern image, each followed by closing its window
    // named after the filter; all runs share one output path, so any write would leave out.tif
    // behind.
    for (int16_t mode : {kModeGrayScale, kModeRGB, kModeCMYK, kModeLab}) {
        const std::string in = dir / ("in" + std::to_string(mode) + ".tif");
        SaveImage(in, PatternImage(mode, 12, 8), ImageFormat::Tiff);
        script += std::string(FILTERHOST_PATH) + " run --filter Korvid/Velmora " + in + " -o " +
                  (dir / "out.tif") + " " + kPlugins + " 2>/dev/null & pid=$!; " + kCloseWindow + "Korvid Velmora" +
                  kThenWait;
    }
    // The about box is closed the same way and, unlike a cancelled run, ends with status 0.
    script += std::string(FILTERHOST_PATH) + " about --filter Korvid/Velmora " + kPlugins + " 2>/dev/null & pid=$!; " +
              kCloseWindow + "About" + kThenWait;
    // The whole script runs in one bash under XVFB_TEST, so the windows appear on its X screen;
    // the script sits in single quotes.
    const Outcome o = Shell(std::string(XVFB_TEST) + " bash -c '" + script + "'");
    // The text is compared exactly: the host's standard error and xdotool's output are discarded,
    // leaving the host's standard output and the echoed statuses, four cancellations with 3 and
    // the about run with 0.
    const std::string cancelled = "run 1: cancelled by the filter; the image is unchanged\nstatus 3\n";
    EXPECT_EQ(o.output, cancelled + cancelled + cancelled + cancelled + "run 1: finished\nstatus 0\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.tif"));
}

TEST(Filterhost, MakeGradientOnTheColourCardWritesTheCard) {
    // A module of its own, so its settings start fresh: a neutral ramp.
    TempFolder dir;
    std::filesystem::copy_file(std::string(PLUGIN_DIR) + "/tintwell.8bf", dir / "tintwell.8bf");
    // The script gets the host, the module folder, the sample colour card and the output path; its
    // standard error is dropped so only its printed lines are searched.
    const Outcome o = Shell(std::string(XVFB_TEST) + " " + SOURCE_DIR + "/tests/host/make_gradient_on_screen.sh " +
                            FILTERHOST_PATH + " " + dir.path + " " + SOURCE_DIR + "/samples/ColorCard.tif " +
                            (dir / "card.tif") + " 2>/dev/null");
    ASSERT_NE(o.output.find("run 1: finished\nwrote " + (dir / "card.tif") + "\nstatus 0"), std::string::npos)
        << o.output;
    const HostImage card = LoadImage(dir / "card.tif");
    ASSERT_EQ(card.width, 551);
    ASSERT_EQ(card.height, 734);
    EXPECT_EQ(card.xDpi, 144);
    // Reads pixel (y, x) of the three-plane result, expects green and blue within 1 of red, and
    // returns red as the grey level.
    auto grey = [&](int y, int x) {
        const uint8_t* p = card.pixels.data() + (std::size_t(y) * card.width + x) * 3;
        EXPECT_NEAR(p[1], p[0], 1);
        EXPECT_NEAR(p[2], p[0], 1);
        return int(p[0]);
    };
    // Points inside the card region but off the ramp must come out white.
    for (auto [y, x] : {std::pair{0, 0}, {71, 200}, {400, 99}, {712, 150}, {729, 269}})
        EXPECT_EQ(grey(y, x), 255) << y << "," << x;
    // Outside the card area the reference patches stay as they were.
    const HostImage in = LoadImage(std::string(SOURCE_DIR) + "/samples/ColorCard.tif");
    const std::size_t rowBytes = std::size_t(card.width) * 3;
    for (int y = 0; y < card.height; ++y) {
        const std::size_t row = std::size_t(y) * rowBytes;
        // The card region is rows 0 to 729 and columns 0 to 269, so rows above 730 are compared
        // from byte 270 x 3 on and lower rows whole.
        const std::size_t from = y < 730 ? 270 * 3 : 0;
        ASSERT_TRUE(std::equal(card.pixels.begin() + row + from, card.pixels.begin() + row + rowBytes,
                               in.pixels.begin() + row + from))
            << "row " << y;
    }
    // The ramp starts white at row 72, reaches lightness 50 at row 392, which is 320 rows down,
    // and ends near black at row 711.
    EXPECT_EQ(grey(72, 100), 255);
    EXPECT_NEAR(grey(392, 200), 119, 3);  // lightness 50
    EXPECT_LE(grey(711, 269), 3);
}

TEST(Filterhost, FilterErrorIsPrintedAndNothingWritten) {
    // Without a user to answer, the headless main window cannot run: the
    // module reports that through its error string.
    TempFolder dir;
    SaveImage(dir / "in.tif", PatternImage(kModeRGB, 12, 8), ImageFormat::Tiff);
    // With the headless backend the main window cannot run; --repeat 2 runs the filter twice, each
    // run must print the filter's report, the host ends with status 4 and no output file exists.
    const Outcome o = Shell("VELMORA_BACKEND=headless " + std::string(FILTERHOST_PATH) + " run --filter Korvid/Velmora " +
                          (dir / "in.tif") + " -o " + (dir / "out.tif") + " --repeat 2 " + kPlugins + " 2>&1");
    EXPECT_EQ(o.status, 4) << o.output;
    // One module load serves both runs.
    EXPECT_NE(o.output.find("filterhost: run 1: the filter reports: "), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("filterhost: run 2: the filter reports: "), std::string::npos) << o.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.tif"));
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
    // Files, formats and filter names that cannot be served give status 1, a command line not
    // understood gives 2; each case must also print the quoted text.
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


TEST(Filterhost, HelpPrintsTheUsageOnStandardOutputAndEndsWell) {
    // Both spellings must print the usage on standard output, since standard error is discarded
    // here, and exit with 0.
    for (const char* ask : {"--help", "-h"}) {
        const Outcome o = Shell(std::string(FILTERHOST_PATH) + " " + ask + " 2>/dev/null");
        EXPECT_EQ(o.status, 0) << ask;
        EXPECT_NE(o.output.find("filterhost run --filter CATEGORY/NAME IMAGE"), std::string::npos) << o.output;
    }
}

TEST(Filterhost, RunningOutOfMemoryIsAMessageAndAStatusNotAnAbort) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    // A valid 12000 x 12000 gray image (144 MB of pixels in a small file)
    // under a 120 MB address space limit.
    TempFolder dir;
    HostImage big;
    // 12000 x 12000 one-plane pixels are 144,000,000 bytes, more than the 120000 KiB limit below,
    // while all-zero pixels keep the PNG file small.
    big.width = big.height = 12000;
    big.mode = kModeGrayScale;
    big.planes = 1;
    big.pixels.assign(big.RowBytes() * std::size_t(big.height), 0);
    SaveImage(dir / "big.png", big, ImageFormat::Png);
    const Outcome o = Shell("ulimit -v 120000; " + std::string(FILTERHOST_PATH) + " run --filter Korvid/Velmora " +
                            (dir / "big.png") + " " + kPlugins + " 2>&1");
    // The failed allocation must end in a message and status 1; a process killed by a signal would
    // show as -1 from Shell.
    EXPECT_EQ(o.status, 1) << o.output;
    EXPECT_NE(o.output.find("filterhost: out of memory"), std::string::npos) << o.output;
}
