// The host's phase order and the colour card end to end, with the plug-in
// linked in: the test host's main window asks for the gradient.
#include "host/app/filter_run.h"

#include <gtest/gtest.h>

#include "frame/tintwell_app.h"
#include "host/services/color_services.h"
#include "tests/host/image_files.h"

namespace {

struct InProcessFilter {
    InProcessFilter() {
        module.entry = PluginMain;
        module.properties.category = "Korvid";
        module.properties.name = "Velmora";
        theApp.ExitInstance();  // as if the module were loaded afresh
        theApp.InitInstance();
        s_windowRuns = 0;
        s_makeGradient = false;
        CTintwellApp::s_runMainWindow = [](MainWindowArgs& args) {
            ++s_windowRuns;
            args.settings->sampleLab[1] = 20.4;
            args.settings->sampleLab[2] = -30.0;
            if (s_makeGradient) args.state->gradientRequested = 1;
            return 1;
        };
    }
    PluginModule module;
    static inline int s_windowRuns = 0;
    static inline bool s_makeGradient = false;
};

HostImage WhiteCard(int16_t mode) {
    HostImage card = PatternImage(mode, 551, 734);
    return card;
}

}  // namespace

TEST(FilterRun, CancelledRunLeavesTheImageAndKeepsTheParameter) {
    InProcessFilter f;
    const HostImage image = PatternImage(kModeRGB, 30, 20);
    FilterSession session(image, HostColorServices);
    const FilterRunResult r = RunFilter(f.module, session);
    EXPECT_EQ(r.code, kResultCancelled);
    EXPECT_EQ(session.Working().pixels, image.pixels);
    EXPECT_NE(f.module.data, 0);  // Parameters made the handle

    // The second run finds the handle and skips Parameters.
    const intptr_t handle = f.module.data;
    FilterSession again(image, HostColorServices);
    RunFilter(f.module, again);
    EXPECT_EQ(f.module.data, handle);
    EXPECT_EQ(InProcessFilter::s_windowRuns, 2);
}

TEST(FilterRun, ColourCardOnEveryMode) {
    struct Case {
        int16_t mode;
        std::vector<uint8_t> white;
    };
    const Case cases[] = {
        {kModeRGB, {255, 255, 255}}, {kModeGrayScale, {255}},
        {kModeCMYK, {0, 0, 0, 0}}, {kModeLab, {255, 128, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        InProcessFilter f;
        InProcessFilter::s_makeGradient = true;
        FilterSession session(WhiteCard(c.mode), HostColorServices);
        ASSERT_EQ(RunFilter(f.module, session).code, 0);
        const HostImage& out = session.Working();
        auto pixel = [&](int y, int x) { return out.pixels.data() + (std::size_t(y) * out.width + x) * out.planes; };
        for (auto [y, x] : {std::pair{0, 0}, {71, 200}, {400, 99}, {712, 150}, {729, 269}})
            for (int p = 0; p < out.planes; ++p) EXPECT_NEAR(pixel(y, x)[p], c.white[std::size_t(p)], 1) << y << "," << x;
        // Outside the card region the image is as it was.
        EXPECT_EQ(pixel(730, 0)[0], WhiteCard(c.mode).pixels[std::size_t(730) * 551 * out.planes]);
        EXPECT_EQ(pixel(0, 270)[0], WhiteCard(c.mode).pixels[std::size_t(270) * out.planes]);

        if (c.mode == kModeLab) {
            // Lab cards take the ramp's components unchanged.
            EXPECT_EQ(pixel(72, 100)[0], 255);
            EXPECT_EQ(pixel(72 + 320, 150)[0], 128);
            EXPECT_EQ(pixel(711, 269)[0], 1);
            EXPECT_EQ(pixel(400, 200)[1], 148);
            EXPECT_EQ(pixel(400, 200)[2], 98);
        } else {
            // Lightness falls down the ramp in the image's own terms.
            const int first = pixel(72, 200)[c.mode == kModeCMYK ? 3 : 0];
            const int last = pixel(711, 200)[c.mode == kModeCMYK ? 3 : 0];
            if (c.mode == kModeCMYK) {
                EXPECT_LT(first, last);  // more ink
            } else {
                EXPECT_GT(first, last);
            }
        }
    }
}
