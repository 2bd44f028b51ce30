#include "host/services/color_services.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "colour/color_conversions.h"

namespace {

using Components = std::array<int16_t, 4>;

// Converts components through the host; the result code and components.
std::pair<int16_t, Components> Convert(int16_t from, int16_t to, Components in) {
    Components out{};
    ColorServicesInfo info{};
    info.infoSize = sizeof info;
    info.selector = kColorServicesConvert;
    info.sourceSpace = from;
    info.resultSpace = to;
    std::copy(in.begin(), in.end(), info.colorComponents);
    const int16_t result = HostColorServices(&info);
    std::copy(std::begin(info.colorComponents), std::end(info.colorComponents), out.begin());
    return {result, out};
}

void ExpectNear(const Components& want, const Components& got, int tolerance, const std::string& what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(want[i], got[i], tolerance) << what << " component " << i;
}

TEST(HostColorServices, ConvertsKnownColoursBetweenTheSpaces) {
    const struct {
        int16_t from, to;
        Components in, want;
        int tolerance;
    } cases[] = {
        {kSpaceRGB, kSpaceLab, {255, 255, 255, 0}, {255, 128, 128, 0}, 0},
        {kSpaceRGB, kSpaceLab, {0, 0, 0, 0}, {0, 128, 128, 0}, 0},
        {kSpaceRGB, kSpaceLab, {255, 0, 0, 0}, {138, 209, 198, 0}, 1},  // sRGB red: L 54.3 a 80.8 b 69.9
        {kSpaceLab, kSpaceRGB, {255, 128, 128, 0}, {255, 255, 255, 0}, 0},
        {kSpaceRGB, kSpaceGray, {119, 119, 119, 0}, {119, 0, 0, 0}, 1},
        {kSpaceGray, kSpaceLab, {255, 0, 0, 0}, {255, 128, 128, 0}, 0},
        {kSpaceRGB, kSpaceXYZ, {255, 255, 255, 0}, {96, 100, 82, 0}, 1},  // D50 white x 100
        {kSpaceRGB, kSpaceHSB, {255, 0, 0, 0}, {0, 255, 255, 0}, 0},
        {kSpaceRGB, kSpaceHSB, {0, 128, 0, 0}, {120, 255, 128, 0}, 0},
        {kSpaceRGB, kSpaceHSL, {0, 0, 255, 0}, {240, 255, 128, 0}, 0},
        {kSpaceHSL, kSpaceRGB, {60, 255, 128, 0}, {255, 255, 1, 0}, 1},
        {kSpaceHSB, kSpaceLab, {0, 0, 255, 0}, {255, 128, 128, 0}, 0},
        {kSpaceRGB, kSpaceCMYK, {255, 255, 255, 0}, {0, 0, 0, 0}, 0},  // white: no ink
    };
    for (const auto& c : cases) {
        const auto [result, got] = Convert(c.from, c.to, c.in);
        ASSERT_EQ(0, result) << c.from << "->" << c.to;
        ExpectNear(c.want, got, c.tolerance, std::to_string(c.from) + "->" + std::to_string(c.to));
    }
}

TEST(HostColorServices, BlackNeedsInkInTheWorkingCMYKSpace) {
    const auto [result, cmyk] = Convert(kSpaceLab, kSpaceCMYK, {0, 128, 128, 0});
    ASSERT_EQ(0, result);
    EXPECT_GT(cmyk[3], 200);
}

TEST(HostColorServices, SRGBGreysGoToLabAndBackWithinOneUnit) {
    // Through the plug-in's own conversions, as the editors use them. Only
    // greys: 8-bit Lab components are coarser than sRGB in saturated
    // colours, so no encoding could bring every sRGB colour back this close.
    for (int v = 0; v <= 255; ++v) {
        double color[3] = {double(v), double(v), double(v)};
        RGBToLab(color, color, HostColorServices);
        LabToRGB(color, color, HostColorServices);
        for (int i = 0; i < 3; ++i) ASSERT_NEAR(v, color[i], 1) << v;
    }
}

TEST(HostColorServices, LabInsideTheSRGBGamutGoesToRGBAndBackWithinOneUnit) {
    int checked = 0;
    for (int l = 0; l <= 255; l += 5)
        for (int a = 0; a <= 255; a += 5)
            for (int b = 0; b <= 255; b += 5) {
                const Components lab{int16_t(l), int16_t(a), int16_t(b), 0};
                const auto [r1, rgb] = Convert(kSpaceLab, kSpaceRGB, lab);
                if (std::any_of(rgb.begin(), rgb.begin() + 3, [](int16_t c) { return c <= 0 || c >= 255; }))
                    continue;  // clipped: outside the gamut
                const auto [r2, back] = Convert(kSpaceRGB, kSpaceLab, rgb);
                ASSERT_EQ(0, r1 | r2);
                ++checked;
                for (int i = 0; i < 3; ++i) ASSERT_NEAR(lab[i], back[i], 1) << l << " " << a << " " << b;
            }
    EXPECT_GT(checked, 5000);
}

TEST(HostColorServices, LabToCMYKAndBackStaysCloseInsideTheGamut) {
    for (const Components lab : {Components{128, 128, 128, 0}, Components{191, 140, 150, 0},
                                 Components{77, 120, 110, 0}}) {
        const auto [r1, cmyk] = Convert(kSpaceLab, kSpaceCMYK, lab);
        const auto [r2, back] = Convert(kSpaceCMYK, kSpaceLab, cmyk);
        ASSERT_EQ(0, r1);
        ASSERT_EQ(0, r2);
        ExpectNear(lab, back, 3, "Lab via CMYK");
    }
}

TEST(HostColorServices, AnswersNonZeroForMalformedRecordsAndUnknownSpaces) {
    EXPECT_NE(0, HostColorServices(nullptr));
    const struct {
        int32_t size;
        int16_t selector, from, to;
    } cases[] = {
        {sizeof(ColorServicesInfo) - 4, kColorServicesConvert, kSpaceRGB, kSpaceLab},
        {sizeof(ColorServicesInfo), 2, kSpaceRGB, kSpaceLab},
        {sizeof(ColorServicesInfo), kColorServicesConvert, 7, kSpaceLab},
        {sizeof(ColorServicesInfo), kColorServicesConvert, kSpaceRGB, -1},
    };
    for (const auto& c : cases) {
        ColorServicesInfo info{};
        info.infoSize = c.size;
        info.selector = c.selector;
        info.sourceSpace = c.from;
        info.resultSpace = c.to;
        info.colorComponents[0] = 42;
        EXPECT_NE(0, HostColorServices(&info)) << c.size << " " << c.selector << " " << c.from << " " << c.to;
        EXPECT_EQ(42, info.colorComponents[0]);
    }
}

TEST(HostColorServices, ComponentsOutsideTheirRangeAreClamped) {
    const auto [result, lab] = Convert(kSpaceRGB, kSpaceLab, {400, 300, -5, 0});
    ASSERT_EQ(0, result);
    const auto [same, want] = Convert(kSpaceRGB, kSpaceLab, {255, 255, 0, 0});
    EXPECT_EQ(want, lab);
}

TEST(SetWorkingCMYKProfile, AcceptsOnlyUsableCMYKProfiles) {
    EXPECT_EQ(std::string(kDefaultCMYKProfile), WorkingCMYKProfile());
    const std::string missing = testing::TempDir() + "no-such-profile.icc";
    EXPECT_FALSE(SetWorkingCMYKProfile(missing));
    const std::string junk = testing::TempDir() + "junk.icc";
    if (FILE* f = std::fopen(junk.c_str(), "wb")) {
        std::fputs("not a profile", f);
        std::fclose(f);
    }
    EXPECT_FALSE(SetWorkingCMYKProfile(junk));
    std::remove(junk.c_str());
    const std::string rgb = testing::TempDir() + "rgb.icc";
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    ASSERT_TRUE(cmsSaveProfileToFile(srgb, rgb.c_str()));
    cmsCloseProfile(srgb);
    EXPECT_FALSE(SetWorkingCMYKProfile(rgb));
    std::remove(rgb.c_str());
    EXPECT_EQ(std::string(kDefaultCMYKProfile), WorkingCMYKProfile());

    // Naming the default again keeps conversions working on rebuilt transforms.
    EXPECT_TRUE(SetWorkingCMYKProfile(""));
    const auto [result, cmyk] = Convert(kSpaceLab, kSpaceCMYK, {0, 128, 128, 0});
    EXPECT_EQ(0, result);
    EXPECT_GT(cmyk[3], 200);
}

}  // namespace
