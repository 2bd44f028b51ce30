// The host's colour services on the image's own profile: an image that
// embeds a wide-gamut RGB profile is sampled and previewed through it, as
// LittleCMS converts through that profile, not through sRGB.
#include "host/app/image_profiles.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "colour/image_preview.h"
#include "host/app/filter_session.h"
#include "host/app/host_image.h"
#include "host/services/color_services.h"
#include "hostapi/error.h"
#include "tests/colour/test_tags.h"
#include "tests/host/image_files.h"
#include "tests/host/wide_gamut_profile.h"
#include "ui/preview/preview_window.h"

namespace {

// LittleCMS's Lab (D50, relative colorimetric) of an 8-bit pixel of `icc`.
std::array<double, 3> LabThrough(const std::vector<uint8_t>& icc, const uint8_t* rgb) {
    cmsHPROFILE from = icc.empty() ? cmsCreate_sRGBProfile() : cmsOpenProfileFromMem(icc.data(), icc.size());
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM t = cmsCreateTransform(from, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    const double in[3] = {rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0};
    std::array<double, 3> out{};
    cmsDoTransform(t, in, out.data(), 1);
    cmsDeleteTransform(t);
    cmsCloseProfile(lab);
    cmsCloseProfile(from);
    return out;
}

// Saturated and pale colours: where the two spaces part most and least.
HostImage Swatches(const std::vector<uint8_t>& icc) {
    HostImage image = PatternImage(kModeRGB, 4, 2);
    const uint8_t colours[8][3] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},    {20, 200, 90},
                                   {200, 40, 180}, {128, 128, 128}, {240, 230, 210}, {10, 30, 60}};
    for (int i = 0; i < 8; ++i) std::copy(colours[i], colours[i] + 3, image.pixels.begin() + i * 3);
    image.iccProfile = icc;
    return image;
}

// The whole image at full scale in the session's input buffer.
void RequestWholeImage(FilterSession& session) {
    FilterRecord& r = session.Record();
    r.inRect = r.filterRect;
    r.inputRate = kFixedOne;
    ASSERT_EQ(session.Serve(), 0);
}

struct RestoreBuiltInProfiles {
    ~RestoreBuiltInProfiles() { UseImageProfiles(kModeRGB, {}, {}); }
};

}  // namespace

TEST(ImageProfiles, EmbeddedProfileSurvivesTiffAndPngAndIsUsed) {
    RestoreBuiltInProfiles restore;
    const std::vector<uint8_t> wide = WideGamutProfile();
    TempFolder dir;
    for (const ImageFormat format : {ImageFormat::Tiff, ImageFormat::Png}) {
        const std::string path = dir / (format == ImageFormat::Png ? "wide.png" : "wide.tif");
        SaveImage(path, Swatches(wide), format);
        const HostImage image = LoadImage(path);
        ASSERT_EQ(image.iccProfile, wide) << path;

        const ImageProfiles used = UseImageProfiles(image.mode, image.iccProfile, {});
        EXPECT_EQ(used.rgb, "Wide test RGB (embedded in the image)");
        EXPECT_EQ(used.cmyk, WorkingCMYKProfile());

        // The colour the editor samples: Lab through the embedded profile.
        FilterSession session(image, HostColorServices);
        RequestWholeImage(session);
        bool apart = false;
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 2; ++y) {
                double lab[3] = {};
                ASSERT_TRUE(SampleImageColor(&session.Record(), kSpaceLab, lab, CPoint{x, y}));
                const uint8_t* px = image.pixels.data() + (y * 4 + x) * 3;
                auto expected = LabThrough(wide, px);
                // The host's Lab components stop at a, b = -128 and 127.
                for (int c = 1; c < 3; ++c) expected[c] = std::clamp(expected[c], -128.0, 127.0);
                const auto srgb = LabThrough({}, px);
                // Components carry L in steps of 100/255 and a, b in whole steps.
                EXPECT_NEAR(lab[0], expected[0], 0.2 + 1e-9) << path << " " << x << "," << y;
                EXPECT_NEAR(lab[1], expected[1], 0.5 + 1e-9) << path << " " << x << "," << y;
                EXPECT_NEAR(lab[2], expected[2], 0.5 + 1e-9) << path << " " << x << "," << y;
                apart = apart || std::fabs(srgb[1] - expected[1]) > 10;
            }
        EXPECT_TRUE(apart) << "the swatches do not tell the two profiles apart";
    }
}

TEST(ImageProfiles, OutputPreviewConvertsThroughTheEmbeddedProfile) {
    RestoreBuiltInProfiles restore;
    const std::vector<uint8_t> wide = WideGamutProfile();
    const HostImage image = Swatches(wide);
    UseImageProfiles(image.mode, image.iccProfile, {});
    FilterSession session(image, HostColorServices);
    RequestWholeImage(session);
    const FilterRecord& r = session.Record();

    // A tag whose device values are its Lab input in table units, so the
    // Output layer shows the Lab the host converted to.
    TestTag identity(8, 256, 2, 3, [](int i, int j, int k, int c) { return uint32_t((c == 0 ? i : c == 1 ? j : k) * 255); });
    std::vector<uint8_t> out(image.pixels.size());
    const PreviewRows rows{static_cast<const uint8_t*>(r.inData), r.inRowBytes, out.data(), r.inRowBytes,
                           image.height, image.width, image.planes};
    RenderPreviewLayer(rows, image.mode, kLayerOutput, identity.tag, HostColorServices);
    for (std::size_t i = 0; i < 8; ++i) {
        const auto lab = LabThrough(wide, image.pixels.data() + i * 3);
        const double units[3] = {lab[0] * 2.55, lab[1] + 128, lab[2] + 128};
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(out[i * 3 + c], units[c], 1.5) << "pixel " << i << " plane " << c;
    }
}

TEST(ImageProfiles, ChoiceOfProfilesByModeOverrideAndFit) {
    RestoreBuiltInProfiles restore;
    const std::vector<uint8_t> wide = WideGamutProfile();
    // Without an embedded profile: the built-in ones.
    ImageProfiles used = UseImageProfiles(kModeRGB, {}, {});
    EXPECT_EQ(used.rgb, "sRGB (built in)");
    EXPECT_EQ(used.gray, "gray with the sRGB tone curve (built in)");
    // A named profile wins over the embedded one.
    used = UseImageProfiles(kModeRGB, {}, wide);
    EXPECT_EQ(used.rgb, "Wide test RGB (named)");
    // An RGB profile embedded in a gray image does not fit: built-in gray, said so.
    used = UseImageProfiles(kModeGrayScale, wide, {});
    EXPECT_EQ(used.gray, "gray with the sRGB tone curve (built in)");
    EXPECT_NE(used.notice.find("not a gray profile"), std::string::npos);
    // Bytes that are no profile at all cannot be named.
    const std::vector<uint8_t> junk(200, 7);
    EXPECT_THROW(UseImageProfiles(kModeRGB, {}, junk), Error);
    // A profile change drops the answers remembered for the old one.
    UseImageProfiles(kModeRGB, {}, {});
    ColorServicesInfo info{sizeof info, kColorServicesConvert, kSpaceRGB, kSpaceLab, 0, 0, {0, 0, 255, 0}, {}, {}, {}};
    ASSERT_EQ(HostColorServices(&info), 0);
    const int16_t srgbBlueB = info.colorComponents[2];
    UseImageProfiles(kModeRGB, wide, {});
    ColorServicesInfo again{sizeof info, kColorServicesConvert, kSpaceRGB, kSpaceLab, 0, 0, {0, 0, 255, 0}, {}, {}, {}};
    ASSERT_EQ(HostColorServices(&again), 0);
    const uint8_t blue[3] = {0, 0, 255};
    EXPECT_NEAR(again.colorComponents[2], LabThrough(wide, blue)[2] + 128, 0.5 + 1e-9);
    EXPECT_NE(again.colorComponents[2], srgbBlueB);
}

TEST(ImageProfiles, FilterhostSaysWhichProfilesItUses) {
    const std::vector<uint8_t> wide = WideGamutProfile();
    TempFolder dir;
    SaveImage(dir / "wide.png", Swatches(wide), ImageFormat::Png);
    SaveImage(dir / "plain.tif", Swatches({}), ImageFormat::Tiff);
    {
        std::FILE* f = std::fopen((dir / "wide.icc").c_str(), "wb");
        std::fwrite(wide.data(), 1, wide.size(), f);
        std::fclose(f);
    }
    struct Case {
        std::string args;
        const char* rgb;
    };
    const Case cases[] = {
        {dir / "wide.png", "filterhost: RGB profile: Wide test RGB (embedded in the image)\n"},
        {dir / "plain.tif", "filterhost: RGB profile: sRGB (built in)\n"},
        {dir / "plain.tif --rgb-profile " + dir / "wide.icc", "filterhost: RGB profile: Wide test RGB (named)\n"},
        {dir / "plain.tif --rgb-profile " + dir / "plain.tif", "plain.tif: not an RGB profile\n"},
    };
    for (const Case& c : cases) {
        // Headless, the module ends at once with its error; the profiles are named before.
        const std::string command = "VELMORA_BACKEND=headless " + std::string(FILTERHOST_PATH) +
                                    " run --filter Korvid/Velmora --plugins " + PLUGIN_DIR + " " + c.args + " 2>&1";
        std::string output;
        FILE* p = popen(command.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, p)) output += buffer;
        pclose(p);
        EXPECT_NE(output.find(c.rgb), std::string::npos) << c.args << "\n" << output;
        if (std::string(c.rgb).find("not an") == std::string::npos) {
            EXPECT_NE(output.find("filterhost: CMYK profile: " + WorkingCMYKProfile() + "\n"), std::string::npos)
                << output;
        }
    }
}
