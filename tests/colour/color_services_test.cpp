/*
 * Checks the host colour service on known colours, round trips, malformed records, the working
 * CMYK profile and the memo of conversion answers. Convert builds a fresh convert request for a
 * pair of spaces, hands it to HostColorServices, and returns the result code with the components
 * left in the record. Most tests go through Convert. ConversionMemo is tested directly as a table
 * from packed component keys to answers. It is then tested through the host, where remembered
 * answers must equal computed ones across repeated runs, threads and a change of CMYK profile.
 */
#include "host/services/color_services.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "colour/color_conversions.h"
#include "host/services/conversion_memo.h"

namespace {

using Components = std::array<int16_t, 4>;

// Converts components through the host; the result code and components.
std::pair<int16_t, Components> Convert(int16_t from, int16_t to, Components in) {
    Components out{};
    // Zero-initialising clears every field not set below, including the reserved pointers.
    ColorServicesInfo info{};
    info.infoSize = sizeof info;
    info.selector = kColorServicesConvert;
    info.sourceSpace = from;
    info.resultSpace = to;
    std::copy(in.begin(), in.end(), info.colorComponents);
    const int16_t result = HostColorServices(&info);
    // Components are copied out whatever the result, so callers check the code before trusting
    // them.
    std::copy(std::begin(info.colorComponents), std::end(info.colorComponents), out.begin());
    return {result, out};
}

// Checks all four components, the unused fourth included.
void ExpectNear(const Components& want, const Components& got, int tolerance, const std::string& what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(want[i], got[i], tolerance) << what << " component " << i;
}

// Lab encodes L x 2.55 and a, b + 128, so red's L 54.3 gives 138.5 and its a gives 208.8, hence
// tolerance 1. HSB keeps hue in degrees and scales the rest to 0..255, so green at 128 is 120,
// 255, 128.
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

// Lab black with neutral a and b must get a black component above 200 of 255.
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

// Steps of 5 give 52 values per axis, 140,608 Lab points. Any point whose RGB reaches 0 or 255 is
// skipped, since a clipped colour cannot come back. More than 5000 must remain.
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

// Three in-gamut Lab colours go to CMYK and back within 3 units per component.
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

// A null record, a size 4 bytes short, selector 2, source 7 and result -1 must each get a non-zero
// answer. The 42 left in the first component shows nothing was written.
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

// RGB {400, 300, -5} must match {255, 255, 0}, so components are clamped to 0..255 before
// conversion.
TEST(HostColorServices, ComponentsOutsideTheirRangeAreClamped) {
    const auto [result, lab] = Convert(kSpaceRGB, kSpaceLab, {400, 300, -5, 0});
    ASSERT_EQ(0, result);
    const auto [same, want] = Convert(kSpaceRGB, kSpaceLab, {255, 255, 0, 0});
    EXPECT_EQ(want, lab);
}

// A missing file, a text file and a valid RGB profile are each refused, and the default stays. An
// empty name selects the default again and returns true.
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

// ---- Remembered answers ---------------------------------------------------

TEST(ConversionMemo, KeepsEveryAnswerThroughGrowthAndRefusesTheEmptyMark) {
    ConversionMemo memo;
    auto answer = [](int16_t n) { return Components{n, int16_t(-n), int16_t(n * 3), int16_t(n ^ 0x5555)}; };
    // Keys differing in one component only, in the last component only,
    // and negative components: enough to double the table many times.
    std::vector<Components> keys;
    // This gives 6000 + 5999 + 2998 = 14997 keys. The answer's first component is the key's index,
    // so each answer differs.
    for (int16_t n = 0; n < 6000; ++n) keys.push_back({n, 0, 0, 0});
    for (int16_t n = 1; n < 6000; ++n) keys.push_back({0, 0, 0, n});
    for (int16_t n = 2; n < 3000; ++n) keys.push_back({int16_t(-n), -1, -1, -1});  // -1 alone: the mark
    for (std::size_t i = 0; i < keys.size(); ++i) memo.Keep(ConversionMemo::Key(keys[i].data()), answer(int16_t(i)).data());
    EXPECT_EQ(memo.Count(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Components got{};
        ASSERT_TRUE(memo.Find(ConversionMemo::Key(keys[i].data()), got.data())) << i;
        EXPECT_EQ(got, answer(int16_t(i))) << i;
    }
    // Find on an unknown key and on the all -1 mark returns false and leaves the 7s untouched.
    Components got{7, 7, 7, 7};
    const Components unknown{1, 2, 3, 4}, emptyMark{-1, -1, -1, -1};
    EXPECT_FALSE(memo.Find(ConversionMemo::Key(unknown.data()), got.data()));
    memo.Keep(ConversionMemo::Key(emptyMark.data()), answer(1).data());
    EXPECT_FALSE(memo.Find(ConversionMemo::Key(emptyMark.data()), got.data()));
    EXPECT_EQ(got, (Components{7, 7, 7, 7}));

    // Keeping a known key again replaces its answer.
    memo.Keep(ConversionMemo::Key(keys[5].data()), answer(9).data());
    // The count still equals the key total, so replacing an answer adds no entry and the refused
    // mark was never counted.
    EXPECT_EQ(memo.Count(), keys.size());
    ASSERT_TRUE(memo.Find(ConversionMemo::Key(keys[5].data()), got.data()));
    EXPECT_EQ(got, answer(9));
}

TEST(ConversionMemo, AFullTableStartsAfresh) {
    ConversionMemo memo;
    const Components answer{1, 2, 3, 4};
    // Half of kMaxSlots entries fill the table. One more new key empties it first, so the count
    // drops to 1 and key 0 is gone.
    const uint64_t full = ConversionMemo::kMaxSlots / 2;
    for (uint64_t key = 0; key < full; ++key) memo.Keep(key, answer.data());
    EXPECT_EQ(memo.Count(), full);
    memo.Keep(full, answer.data());
    EXPECT_EQ(memo.Count(), 1u);
    Components got{};
    EXPECT_TRUE(memo.Find(full, got.data()));
    EXPECT_FALSE(memo.Find(0, got.data()));
}

// The conversions the preview makes, over inputs spread across each space.
struct PairInputs {
    int16_t from, to;
    std::vector<Components> inputs;
};

// Steps of 17 give 16 values per channel, 4096 RGB colours, also used as Lab inputs. Steps of 51
// for C, M, Y and 85 for K give 6 x 6 x 6 x 4 = 864 CMYK inputs.
std::vector<PairInputs> PreviewConversions() {
    std::vector<Components> rgb, gray, cmyk;
    for (int16_t r = 0; r < 256; r += 17)
        for (int16_t g = 0; g < 256; g += 17)
            for (int16_t b = 0; b < 256; b += 17) rgb.push_back({r, g, b, 0});
    for (int16_t v = 0; v < 256; ++v) gray.push_back({v, 0, 0, 0});
    for (int16_t c = 0; c < 256; c += 51)
        for (int16_t m = 0; m < 256; m += 51)
            for (int16_t y = 0; y < 256; y += 51)
                for (int16_t k = 0; k < 256; k += 85) cmyk.push_back({c, m, y, k});
    return {{kSpaceRGB, kSpaceLab, rgb},  {kSpaceLab, kSpaceRGB, rgb},  {kSpaceGray, kSpaceLab, gray},
            {kSpaceRGB, kSpaceGray, rgb}, {kSpaceCMYK, kSpaceLab, cmyk}, {kSpaceRGB, kSpaceCMYK, rgb}};
}

// Answers of every input of every pair, in one go.
std::vector<Components> AllAnswers(const std::vector<PairInputs>& pairs, bool backwards = false) {
    // With backwards set, each pair converts its inputs last to first. Its slice of answers is
    // then reversed, so index i matches input i as in a forward run.
    std::vector<Components> answers;
    for (const PairInputs& p : pairs)
        for (std::size_t i = 0; i < p.inputs.size(); ++i) {
            const Components& in = p.inputs[backwards ? p.inputs.size() - 1 - i : i];
            const auto [result, out] = Convert(p.from, p.to, in);
            EXPECT_EQ(result, 0);
            answers.push_back(out);
        }
    if (backwards) {
        // Back into the forward order, pair by pair.
        std::size_t at = 0;
        for (const PairInputs& p : pairs) {
            std::reverse(answers.begin() + std::ptrdiff_t(at), answers.begin() + std::ptrdiff_t(at + p.inputs.size()));
            at += p.inputs.size();
        }
    }
    return answers;
}

// The backwards run after the first must be answered from the memo identically. After forgetting,
// the answers are computed again and must be the same values.
TEST(HostColorServices, RememberedAnswersAreTheComputedOnes) {
    const std::vector<PairInputs> pairs = PreviewConversions();
    ForgetRememberedConversions();
    const std::vector<Components> computed = AllAnswers(pairs);
    EXPECT_EQ(AllAnswers(pairs, true), computed);  // remembered
    ForgetRememberedConversions();
    EXPECT_EQ(AllAnswers(pairs, true), computed);  // computed again

    // Other threads keep their own answers and find the same ones.
    std::vector<Components> onThreads[2];
    // One thread runs forward and one backwards at once, and both must match the single-thread
    // answers.
    std::thread a([&] { onThreads[0] = AllAnswers(pairs); }), b([&] { onThreads[1] = AllAnswers(pairs, true); });
    a.join();
    b.join();
    EXPECT_EQ(onThreads[0], computed);
    EXPECT_EQ(onThreads[1], computed);
}

// After switching to a printer profile from test data, both RGB to CMYK and CMYK to Lab must
// change, so answers remembered under the old profile are not reused.
TEST(HostColorServices, AnotherCMYKSpaceIsNotAnsweredFromTheOldOne) {
    const Components orange{240, 140, 40, 0};
    const auto [r1, before] = Convert(kSpaceRGB, kSpaceCMYK, orange);
    const auto [r2, lab] = Convert(kSpaceCMYK, kSpaceLab, before);
    ASSERT_TRUE(SetWorkingCMYKProfile(VELMORA_TEST_DATA "/profiles/argyll/cmyk_printer.icm"));
    const auto [r3, after] = Convert(kSpaceRGB, kSpaceCMYK, orange);
    const auto [r4, labAfter] = Convert(kSpaceCMYK, kSpaceLab, before);
    EXPECT_TRUE(SetWorkingCMYKProfile(""));
    EXPECT_NE(before, after);
    EXPECT_NE(lab, labAfter);
    // And the default's answers come back as they were.
    EXPECT_EQ(Convert(kSpaceRGB, kSpaceCMYK, orange).second, before);
    EXPECT_EQ(Convert(kSpaceCMYK, kSpaceLab, before).second, lab);
}

}  // namespace
