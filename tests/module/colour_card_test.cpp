#include "colour/colour_card.h"
#include "hostapi/image_modes.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/module/test_host.h"

namespace {

constexpr HostRect kCard = {0, 0, 730, 270};

// A card host: the request made, the output buffer served, Continue called.
struct Card {
    explicit Card(int16_t mode, int planes, double a = 20.4, double b = -0.5) {
        host.block.imageMode = mode;
        host.block.planes = static_cast<int16_t>(planes);
        theSettings.sampleLab[1] = a;
        theSettings.sampleLab[2] = b;
        theAppState.gradientRequested = 1;
        host.ServeOutput(kCard, planes);
    }
    int16_t Draw() { return host.Call(kSelectorContinue); }
    TestHost host;
};

}  // namespace

TEST(ColourCard, ModesMapToTheirColourSpaces) {
    const std::pair<int16_t, int16_t> cases[] = {
        {1, kSpaceGray}, {3, kSpaceRGB}, {4, kSpaceCMYK}, {9, kSpaceLab},
        {0, -1}, {2, -1}, {5, -1}, {8, -1}, {10, -1}, {-1, -1},
    };
    for (auto [mode, space] : cases) EXPECT_EQ(ImageModeSpace(mode), space) << mode;
}

// The stand-in services answer with the components they get, so the ramp
// arrives in the pixels as the Lab components (L, a + 128, b + 128).
TEST(ColourCard, CardsOfEveryModeGetWhiteAndTheRamp) {
    struct Case {
        int16_t mode;
        int planes;
        int16_t space;
    };
    const Case cases[] = {
        {kModeRGB, 3, kSpaceRGB}, {kModeGrayScale, 1, kSpaceGray},
        {kModeCMYK, 4, kSpaceCMYK}, {kModeLab, 3, kSpaceLab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Card card(c.mode, c.planes);
        ASSERT_EQ(card.Draw(), 0);
        const auto& spaces = TestHost::s_.spaces;
        ASSERT_EQ(spaces.size(), 1u + 640u);  // the white once, the ramp per row
        EXPECT_EQ(spaces[0], std::make_pair(int16_t{kSpaceRGB}, c.space));
        EXPECT_EQ(spaces[1], std::make_pair(int16_t{kSpaceLab}, c.space));

        const int ramp[3] = {0, 148, 128};
        auto expectPixel = [&](int row, int col, int l) {
            const uint8_t* p = card.host.Pixel(row, col);
            for (int i = 0; i < std::min(c.planes, 3); ++i) {
                const int want = l < 0 ? 255 : (i == 0 ? l : ramp[i]);
                EXPECT_EQ(p[i], want) << "row " << row << " col " << col << " plane " << i;
            }
            if (c.planes == 4) {
                EXPECT_EQ(p[3], 0);
            }
        };
        // White around the ramp: the services' answer to RGB 255, 255, 255.
        for (int row : {0, 71, 712, 729}) expectPixel(row, 150, -1);
        for (int row : {0, 72, 400, 729}) expectPixel(row, 99, -1);
        // The ramp: rows 72..711, columns 100..269.
        for (int col : {100, 269}) {
            expectPixel(72, col, 255);
            expectPixel(72 + 320, col, 128);
            expectPixel(711, col, 1);
        }
    }
}

TEST(ColourCard, RampComponentsRoundAAndB) {
    const std::pair<double, int> cases[] = {{-0.5, 128}, {20.4, 148}, {20.6, 149}, {-128.0, 0}, {127.0, 255}};
    for (auto [a, component] : cases) {
        Card card(kModeRGB, 3, a, a);
        card.Draw();
        ASSERT_GT(TestHost::s_.inputs.size(), 1u);
        EXPECT_EQ(TestHost::s_.inputs[1][1], component) << a;
        EXPECT_EQ(TestHost::s_.inputs[1][2], component) << a;
    }
}

TEST(ColourCard, UnconvertedRowsKeepThePreviousColourOrWhite) {
    // No services at all: every pixel is white in the image's own terms.
    const std::pair<int16_t, std::vector<uint8_t>> modes[] = {
        {kModeRGB, {255, 255, 255}}, {kModeGrayScale, {255}},
        {kModeCMYK, {0, 0, 0, 0}}, {kModeLab, {255, 128, 128}},
    };
    for (const auto& [mode, white] : modes) {
        Card card(mode, int(white.size()));
        card.host.block.colorServices = nullptr;
        card.Draw();
        for (int row : {0, 72, 711})
            for (std::size_t i = 0; i < white.size(); ++i)
                EXPECT_EQ(card.host.Pixel(row, 200)[i], white[i]) << mode << " row " << row;
    }

    // Services that stop answering after ten ramp rows.
    Card card(kModeRGB, 3);
    TestHost::s_.servicesSucceed = 1 + 10;
    card.Draw();
    const int lastGood = 255 - (255 * 9) / 640;
    EXPECT_EQ(card.host.Pixel(72 + 9, 200)[0], lastGood);
    EXPECT_EQ(card.host.Pixel(711, 200)[0], lastGood);
}

TEST(ColourCard, UnknownImageModeEndsContinueWithTheCopyMessage) {
    Card card(2, 1);
    EXPECT_EQ(card.Draw(), kResultErrorString);
    EXPECT_EQ(card.host.ErrorText(), "CSCopyColor: Invalid or unsupported color space.");
}

TEST(ColourCard, PaintsOnlyInsideTheOutputBuffer) {
    // A host that served a smaller area than the card: nothing lands outside.
    Card card(kModeRGB, 3);
    card.host.ServeOutput({0, 0, 100, 120}, 3, 0x33);
    EXPECT_EQ(card.Draw(), 0);
    EXPECT_EQ(card.host.Pixel(99, 99)[0], 255);
    EXPECT_EQ(card.host.Pixel(99, 119)[0], 255 - (255 * 27) / 640);
    EXPECT_EQ(card.host.Pixel(80, 110)[1], 148);
}
