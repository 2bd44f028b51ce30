// The host's phase order and the colour card end to end, with the plug-in
// linked in: the test host's main window asks for the gradient.
#include "host/app/filter_run.h"

#include <gtest/gtest.h>

#include "module/tintwell_app.h"
#include "host/services/color_services.h"
#include "tests/host/image_files.h"

#include <algorithm>
#include <vector>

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
        s_previewPaints = 0;
        s_previewInputs.clear();
        CTintwellApp::s_runMainWindow = [](MainWindowArgs& args) {
            ++s_windowRuns;
            args.settings->sampleLab[1] = 20.4;
            args.settings->sampleLab[2] = -30.0;
            if (s_previewPaints) Preview(*args.state->filterRecord);
            if (s_makeGradient) args.state->gradientRequested = 1;
            return 1;
        };
    }
    PluginModule module;
    static inline int s_windowRuns = 0;
    static inline bool s_makeGradient = false;

    // Output pictures as the preview paints them: the reduced area asked for
    // again and again, its output buffer overwritten as scratch. Keeps the
    // input of each paint.
    static void Preview(FilterRecord& r) {
        for (int paint = 0; paint < s_previewPaints; ++paint) {
            r.inRect = r.outRect = r.maskRect = {0, 0, int16_t(r.filterRect.bottom / 4), int16_t(r.filterRect.right / 4)};
            r.inputRate = r.maskRate = 4 * kFixedOne;
            if (r.advanceState() != 0) return;
            const auto* in = static_cast<const uint8_t*>(r.inData);
            s_previewInputs.emplace_back(in, in + std::size_t(r.inRowBytes) * (r.inRect.bottom - r.inRect.top));
            std::fill_n(static_cast<uint8_t*>(r.outData), std::size_t(r.outRowBytes) * (r.outRect.bottom - r.outRect.top),
                        uint8_t(paint * 50 + 3));
        }
    }
    static inline int s_previewPaints = 0;
    static inline std::vector<std::vector<uint8_t>> s_previewInputs;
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
    EXPECT_EQ(session.Destination().pixels, image.pixels);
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
        const HostImage& out = session.Destination();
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

TEST(FilterRun, PreviewPaintsReadTheSourceAndTheCardStillLands) {
    InProcessFilter f;
    InProcessFilter::s_previewPaints = 3;
    InProcessFilter::s_makeGradient = true;
    const HostImage card = WhiteCard(kModeRGB);
    FilterSession session(card, HostColorServices);
    ASSERT_EQ(RunFilter(f.module, session).code, 0);

    const auto& inputs = InProcessFilter::s_previewInputs;
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[1], inputs[0]);
    EXPECT_EQ(inputs[2], inputs[0]);
    // The pictures' scratch (183 x 137 at the top left) lies under the card,
    // so nothing of it is left: white, or the ramp from row 72, column 100.
    const HostImage& out = session.Destination();
    for (auto [y, x] : {std::pair{0, 0}, {71, 136}, {182, 99}})
        for (int p = 0; p < 3; ++p) EXPECT_EQ(out.pixels[(std::size_t(y) * out.width + x) * 3 + p], 255) << y << "," << x;
    EXPECT_EQ(out.pixels[std::size_t(730) * 551 * 3], card.pixels[std::size_t(730) * 551 * 3]);
}
