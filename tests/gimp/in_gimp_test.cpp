// The GIMP plug-in in a real GIMP (tests/gimp/in_gimp.sh under Xvfb): one
// GIMP session runs every scenario, the tests check what it left on disk.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/app/host_image.h"
#include "hostapi/host_interface.h"
#include "tests/host/wide_gamut_profile.h"

namespace {

namespace fs = std::filesystem;

// The elliptical selection of the script: x 60, y 100, 180 x 500.
constexpr double kCx = 60 + 90.0, kCy = 100 + 250.0, kRx = 90, kRy = 250;

// Where a pixel centre lies against the ellipse: below 1 inside.
double EllipseRadius(int x, int y) {
    // The pixel centre is measured from the ellipse centre (150, 350) in units of each radius. For
    // example, pixel (149, 349) gives dx ≈ −0.0056 and dy = −0.002.
    const double dx = (x + 0.5 - kCx) / kRx, dy = (y + 0.5 - kCy) / kRy;
    return std::sqrt(dx * dx + dy * dy);
}

// A small RGB image tagged with a wide-gamut profile.
void WriteWideGamutImage(const std::string& path) {
    HostImage image;
    image.iccProfile = WideGamutProfile();
    image.width = 64;
    image.height = 48;
    image.mode = kModeRGB;
    image.planes = 3;
    // 64 × 48 pixels, three bytes each.
    image.pixels.assign(std::size_t(64) * 48 * 3, 0);
    // i × 7 is truncated to 8 bits, giving a repeating, varied byte pattern instead of a flat
    // image.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = uint8_t(i * 7);
    // TIFF keeps the profile with the pixels, so the script can open an image whose embedded
    // profile differs from sRGB.
    SaveImage(path, image, ImageFormat::Tiff);
}

class InGimp : public ::testing::Test {
protected:
    // Shared by every test: the suite runs the script once and each test only reads what it left.
    static inline fs::path work;
    static inline std::string log;

    static void SetUpTestSuite() {
        // The process id in the directory name keeps concurrent runs from sharing files.
        work = fs::temp_directory_path() / ("velmora-in-gimp-" + std::to_string(::getpid()));
        // Leftovers from an earlier run are removed so stale outputs cannot satisfy the tests.
        fs::remove_all(work);
        fs::create_directories(work);
        WriteWideGamutImage((work / "wide.tif").string());
        // XVFB_RUN, SOURCE_DIR and BUILD_DIR are build macros. The script's console output is
        // discarded, and its log file is read instead.
        const std::string command = std::string(XVFB_RUN) + " " + SOURCE_DIR + "/tests/gimp/in_gimp.sh " + SOURCE_DIR +
                                    " " + BUILD_DIR + " " + work.string() + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        (void)status;  // what GIMP left is what counts: its exit status is 0 even after a failed command
        // If the script never wrote the log, the stream fails and log stays empty, which the log
        // checks then report.
        std::ifstream in(work / "gimp.log");
        std::stringstream text;
        text << in.rdbuf();
        log = text.str();
    }
    static void TearDownTestSuite() {
        // On any failure the work directory is kept for inspection.
        if (!::testing::Test::HasFailure()) fs::remove_all(work);
    }

    static std::string At(const char* name) { return (work / name).string(); }
};

TEST_F(InGimp, MakeGradientGivesFilterhostsImagePixelForPixel) {
    ASSERT_TRUE(fs::exists(At("gimp-card.png"))) << log;
    ASSERT_TRUE(fs::exists(At("filterhost-card.tif")));
    const HostImage gimp = LoadImage(At("gimp-card.png"));
    const HostImage host = LoadImage(At("filterhost-card.tif"));
    // The unmodified sample card is loaded to show the gradient changed pixels at all.
    const HostImage card = LoadImage(std::string(SOURCE_DIR) + "/samples/ColorCard.tif");
    ASSERT_EQ(gimp.width, host.width);
    ASSERT_EQ(gimp.height, host.height);
    ASSERT_EQ(gimp.planes, host.planes);
    EXPECT_TRUE(gimp.pixels == host.pixels);
    EXPECT_FALSE(gimp.pixels == card.pixels);
    EXPECT_NE(log.find("Velmora is ready to create a gradient and exit to GIMP."), std::string::npos);
}

TEST_F(InGimp, WithAnEllipticalSelectionOnlySelectedPixelsChange) {
    ASSERT_TRUE(fs::exists(At("gimp-ellipse.png"))) << log;
    const HostImage ellipse = LoadImage(At("gimp-ellipse.png"));
    const HostImage host = LoadImage(At("filterhost-card.tif"));
    const HostImage card = LoadImage(std::string(SOURCE_DIR) + "/samples/ColorCard.tif");
    ASSERT_EQ(ellipse.pixels.size(), card.pixels.size());
    int changed = 0, insideAsCard = 0;
    for (int y = 0; y < card.height; ++y)
        for (int x = 0; x < card.width; ++x) {
            // The offset assumes three bytes per pixel, as the earlier size check on the two
            // images implies.
            const std::size_t at = (std::size_t(y) * card.width + x) * 3;
            const bool differs = !std::equal(&ellipse.pixels[at], &ellipse.pixels[at] + 3, &card.pixels[at]);
            const double r = EllipseRadius(x, y);
            // The edge is antialiased: a pixel's width either side of it.
            if (r > 1 + 1.5 / kRx) {
                ASSERT_FALSE(differs) << "outside the selection at " << x << "," << y;
            } else if (r < 1 - 1.5 / kRx) {
                // Inside, pixels are counted that match the filter host's own output.
                insideAsCard += std::equal(&ellipse.pixels[at], &ellipse.pixels[at] + 3, &host.pixels[at]);
                changed += differs;
            }
        }
    EXPECT_GT(changed, 10000);
    EXPECT_GT(insideAsCard, 10000);
}

TEST_F(InGimp, IndexedImageIsRefusedWithTheMessageAndLeftUnchanged) {
    EXPECT_NE(log.find("Velmora works on RGB and grayscale images: convert the indexed image first"),
              std::string::npos)
        << log;
    ASSERT_TRUE(fs::exists(At("indexed-after.png"))) << log;
    // The compare tool's AE metric prints the count of differing pixels on stderr, redirected so
    // popen reads it. A result of "0" means the indexed image was left identical.
    const std::string compare = "compare -metric AE " + At("indexed-before.png") + " " + At("indexed-after.png") +
                                " null: 2>&1";
    FILE* p = popen(compare.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char out[64] = {};
    // At most 63 bytes are read, leaving room for the buffer's zero.
    const std::size_t n = std::fread(out, 1, sizeof out - 1, p);
    pclose(p);
    EXPECT_EQ(std::string(out, n), "0");
}

TEST_F(InGimp, WideGamutImageIsConvertedThroughItsOwnProfile) {
    // The log must name the embedded wide-gamut profile, showing the plug-in converted through it
    // rather than a default.
    EXPECT_NE(log.find("gimp-velmora: RGB profile: Wide test RGB (embedded in the image)"), std::string::npos)
        << log;
}

TEST_F(InGimp, HandoverTimesArePrinted) {
    // Figures for the note; the benchmark measures them on a large image.
    EXPECT_NE(log.find("gimp-velmora: read "), std::string::npos);
    EXPECT_NE(log.find("gimp-velmora: write-back "), std::string::npos);
}

}  // namespace
