/*
 * Checks the helpers that move colour values between double arrays and 16-bit component arrays,
 * and the wrappers that pass a filled ColorServicesInfo record to a host callback. Worked values
 * pin down each space's scaling and offsets, and which of the four slots it uses. A scripted
 * callback keeps a copy of each record it receives and answers with fixed components or a failure
 * code, so tests see both the request and how the answer is read back.
 */
#include "colour/color_conversions.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "tests/raised_text.h"

namespace {

using Components = std::array<int16_t, 4>;
using Doubles = std::array<double, 4>;

// Lab lightness and the HSB/HSL second and third values are scaled by 2.55, and Lab a and b are
// offset by 128, all truncated toward zero: 50.9 x 2.55 = 129.795 gives 129, and -0.5 + 128 =
// 127.5 gives 127.
TEST(CSSetColor, TruncatesEachSpacesDoublesIntoComponents) {
    const struct {
        int16_t space;
        Doubles in;
        Components want;  // starting from components all 9
    } cases[] = {
        {kSpaceLab, {100, 0, 0, 5}, {254, 128, 128, 0}},  // 100 x 2.55 is just below 255
        {kSpaceLab, {50.9, -0.5, 10.2, 5}, {129, 127, 138, 0}},
        {kSpaceRGB, {255, 12.9, 0.5, 5}, {255, 12, 0, 9}},  // fourth left as it was
        {kSpaceXYZ, {96.4, 100, 82.5, 5}, {96, 100, 82, 9}},
        {kSpaceCMYK, {1.5, 2.5, 3.5, 250.9}, {1, 2, 3, 250}},
        {kSpaceHSB, {359.9, 50, 100, 5}, {359, 127, 254, 0}},
        {kSpaceHSL, {10, 100, 0, 5}, {10, 254, 0, 0}},
        {kSpaceGray, {77.7, 5, 5, 5}, {77, 0, 0, 0}},
        {kSpaceRGB, {-1.9, 40000, std::numeric_limits<double>::quiet_NaN(), 0}, {-1, -25536, 0, 9}},  // no clamping
    };
    // In the last case -1.9 truncates to -1 and 40000 wraps to 40000 - 65536 = -25536. NaN is
    // expected as 0.
    for (const auto& c : cases) {
        // Starting from 9 shows what the call writes: a slot still at 9 was left alone, and a 0
        // was cleared.
        Components got{9, 9, 9, 9};
        CSSetColor(got.data(), c.space, c.in.data());
        EXPECT_EQ(c.want, got) << c.space << " " << c.in[0];
    }
}

// Reading back divides by 2.55 and subtracts 128, so 255 gives 100.00000000000001 and a Lab a of 0
// gives -128. Only CMYK writes the fourth double.
TEST(CSGetColor, ReadsEachSpacesComponentsIntoDoubles) {
    const struct {
        int16_t space;
        Components in;
        Doubles want;  // starting from doubles all -9
    } cases[] = {
        {kSpaceLab, {255, 0, 255, 7}, {100.00000000000001, -128, 127, -9}},
        {kSpaceRGB, {1, 2, 3, 4}, {1, 2, 3, -9}},
        {kSpaceXYZ, {-5, 2, 3, 4}, {-5, 2, 3, -9}},
        {kSpaceCMYK, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {kSpaceHSB, {300, 255, 0, 4}, {300, 100.00000000000001, 0, -9}},
        {kSpaceHSL, {300, 0, 255, 4}, {300, 0, 100.00000000000001, -9}},
        {kSpaceGray, {200, 50, 60, 70}, {200, 0, 0, -9}},  // only the first carries a value
    };
    for (const auto& c : cases) {
        Doubles got{-9, -9, -9, -9};
        CSGetColor(got.data(), c.space, c.in.data());
        EXPECT_EQ(c.want, got) << c.space;
    }
}

// CMYK copies four components, Gray one and every other space three. Slots past that count stay 0.
TEST(CSCopyColor, CopiesTheComponentsTheSpaceUses) {
    const struct {
        int16_t space;
        int copied;
    } cases[] = {{kSpaceCMYK, 4}, {kSpaceGray, 1}, {kSpaceRGB, 3}, {kSpaceLab, 3}, {kSpaceHSB, 3},
                 {kSpaceHSL, 3}, {kSpaceXYZ, 3}};
    for (const auto& c : cases) {
        const Components from{1, 2, 3, 4};
        Components to{0, 0, 0, 0};
        CSCopyColor(to.data(), c.space, from.data());
        for (int i = 0; i < 4; ++i) EXPECT_EQ(i < c.copied ? from[i] : 0, to[i]) << c.space;
    }
}

// All three helpers report the same message for spaces 7 and -1, and both buffers keep their 5s,
// so the check comes before any write.
TEST(CSCopyColor, UnknownSpacesRaiseBeforeWriting) {
    const char* message = "CSCopyColor: Invalid or unsupported color space.";
    for (int16_t space : {int16_t{7}, int16_t{-1}}) {
        Components comps{5, 5, 5, 5};
        Doubles doubles{5, 5, 5, 5};
        EXPECT_EQ(message, RaisedText([&] { CSSetColor(comps.data(), space, doubles.data()); }));
        EXPECT_EQ(message, RaisedText([&] { CSGetColor(doubles.data(), space, comps.data()); }));
        EXPECT_EQ(message, RaisedText([&] { CSCopyColor(comps.data(), space, comps.data()); }));
        EXPECT_EQ((Components{5, 5, 5, 5}), comps);
        EXPECT_EQ((Doubles{5, 5, 5, 5}), doubles);
    }
}

// A stand-in host that remembers the record it got and answers with fixed
// components, or fails.
ColorServicesInfo g_seen;
Components g_answer;
int16_t g_result;
// Copies the record before overwriting its components, so tests can inspect the request after the
// call.
int16_t ScriptedServices(ColorServicesInfo* info) {
    g_seen = *info;
    std::memcpy(info->colorComponents, g_answer.data(), sizeof g_answer);
    return g_result;
}

// Lab {50, 10, -10} is encoded as 127, 138, 118 with the fourth cleared, and the CMYK answer comes
// back as four doubles unchanged.
TEST(CSConvertColor, FillsAFreshRecordAndReadsTheAnswer) {
    g_answer = {10, 20, 30, 40};
    g_result = 0;
    double color[4] = {50, 10, -10, 99};
    LabToCMYK(color, color, ScriptedServices);
    EXPECT_EQ(int32_t{sizeof(ColorServicesInfo)}, g_seen.infoSize);
    EXPECT_EQ(kColorServicesConvert, g_seen.selector);
    EXPECT_EQ(kSpaceLab, g_seen.sourceSpace);
    EXPECT_EQ(kSpaceCMYK, g_seen.resultSpace);
    EXPECT_EQ(nullptr, g_seen.reservedSourceSpaceInfo);
    EXPECT_EQ(nullptr, g_seen.reservedResultSpaceInfo);
    EXPECT_EQ(nullptr, g_seen.selectorParameter);
    EXPECT_EQ((Components{127, 138, 118, 0}), (Components{g_seen.colorComponents[0], g_seen.colorComponents[1],
                                                          g_seen.colorComponents[2], g_seen.colorComponents[3]}));
    EXPECT_EQ((Doubles{10, 20, 30, 40}), (Doubles{color[0], color[1], color[2], color[3]}));

    // With a null output the host is still called with the requested spaces.
    CSConvertColor(ScriptedServices, kSpaceRGB, nullptr, kSpaceLab, color);  // made and dropped
    EXPECT_EQ(kSpaceRGB, g_seen.resultSpace);
}

TEST(CSConvertColor, NamedConversionsUseTheirSpaces) {
    using Named = void (*)(double*, const double*, ColorServicesProc);
    const struct {
        Named convert;
        int16_t from, to;
    } cases[] = {{LabToRGB, kSpaceLab, kSpaceRGB},   {RGBToLab, kSpaceRGB, kSpaceLab},
                 {LabToCMYK, kSpaceLab, kSpaceCMYK}, {CMYKToLab, kSpaceCMYK, kSpaceLab},
                 {RGBToCMYK, kSpaceRGB, kSpaceCMYK}, {GrayToLab, kSpaceGray, kSpaceLab},
                 {RGBToGray, kSpaceRGB, kSpaceGray}};
    g_result = 0;
    for (const auto& c : cases) {
        double color[4] = {1, 2, 3, 4};
        c.convert(color, color, ScriptedServices);
        EXPECT_EQ(c.from, g_seen.sourceSpace);
        EXPECT_EQ(c.to, g_seen.resultSpace);
    }
}

// The scripted 1s would replace the 7s if a failing result code or a missing callback still let
// the answer through.
TEST(CSConvertColor, WithoutServicesOrWhenTheHostFailsTheOutputIsKept) {
    g_answer = {1, 1, 1, 1};
    g_result = -1;
    const double in[4] = {50, 0, 0, 0};
    double out[4] = {7, 7, 7, 7};
    LabToRGB(out, in, ScriptedServices);
    LabToRGB(out, in, nullptr);
    EXPECT_EQ((Doubles{7, 7, 7, 7}), (Doubles{out[0], out[1], out[2], out[3]}));
}

// The host sees 0 in the fourth component although the input holds 9. The CMYK result copies all
// four answered components.
TEST(CSConvertComponents, PassesComponentsThroughUnchanged) {
    g_answer = {11, 22, 33, 44};
    g_result = 0;
    const Components in{255, 128, 128, 9};
    Components out{0, 0, 0, 0};
    CSConvertComponents(ScriptedServices, kSpaceCMYK, out.data(), kSpaceLab, in.data());
    EXPECT_EQ(255, g_seen.colorComponents[0]);
    EXPECT_EQ(0, g_seen.colorComponents[3]);  // Lab carries three; the record starts cleared
    EXPECT_EQ((Components{11, 22, 33, 44}), out);
}

}  // namespace
