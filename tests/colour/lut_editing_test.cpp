/*
 * Tests the routines that build and edit colour tables: identity curves and gamma entries, a CLUT
 * filled by asking a host callback for the colour at each grid point, curve reads on the 0..255
 * scale, and edits to curves and CLUTs around one point. Each table is laid over vectors the test
 * owns, through Table or TestTag, so results are read straight from those vectors. The host
 * callbacks record every request in g_calls, which a test clears before any call whose requests it
 * counts. Refusals are checked by comparing the text that RaisedText captures from the raised
 * error.
 */
#include "colour/lut_editing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "colour/lut_evaluation.h"
#include "tests/colour/test_tags.h"
#include "tests/raised_text.h"

namespace {

// A stand-in host: answers every conversion with the source components
// unchanged and remembers what it was asked.
std::vector<ColorServicesInfo> g_calls;
// Copies each request into g_calls and returns 0, so the caller treats the components it sent as
// the converted answer.
int16_t EchoServices(ColorServicesInfo* info) {
    g_calls.push_back(*info);
    return 0;
}
// Returns a non-zero status without touching info, which drives the path where the host fails.
int16_t FailingServices(ColorServicesInfo*) { return -1; }

// Zero-fills both a 16-bit and an 8-bit vector of channels x entries values and points the table
// at the one that matches precision. Any precision other than 16 uses the 8-bit vector. Both
// vectors must outlive the table, and reassigning the chosen one can move its storage, so the
// table's data pointer must then be set again.
IccTable Table(uint8_t precision, uint32_t entries, std::vector<uint16_t>& data16,
               std::vector<uint8_t>& data8, uint8_t channels = 1) {
    data16.assign(size_t{channels} * entries, 0);
    data8.assign(size_t{channels} * entries, 0);
    void* data = precision == 16 ? static_cast<void*>(data16.data()) : data8.data();
    return IccTable{precision, channels, entries, data};
}

TEST(InitIccTable, BuildsTheIdentityForEveryEntryCount) {
    std::vector<uint16_t> d16;
    std::vector<uint8_t> d8;
    // Identity entries are e x 65535 / 255 = e x 257: entry 1 is 257, entry 128 is 32896 and entry
    // 255 is 65535; the second channel starts at index 256 and repeats the ramp.
    IccTable t = Table(16, 256, d16, d8, 2);
    InitIccTable(t);
    EXPECT_EQ(257, d16[1]);
    EXPECT_EQ(32896, d16[128]);
    EXPECT_EQ(65535, d16[255]);
    EXPECT_EQ(65535, d16[256 + 255]);

    t = Table(8, 256, d16, d8);
    InitIccTable(t);
    for (int e = 0; e < 256; ++e) ASSERT_EQ(e, d8[e]);

    // A single 16-bit entry is a gamma, and 256 is 1.0 in the 8.8 fixed point that ProcessIccTable
    // reads.
    t = Table(16, 1, d16, d8, 3);
    InitIccTable(t);
    EXPECT_EQ((std::vector<uint16_t>{256, 256, 256}), d16);  // gamma 1.0

    // Two entries: the full range, in the table's own precision.
    for (uint8_t precision : {8, 16}) {
        t = Table(precision, 2, d16, d8, 2);
        InitIccTable(t);
        EXPECT_EQ(precision, t.precision);
        // ProcessIccTable works on the 0..255 scale, so 200 comes back as 200 for both precisions;
        // sProcessTable works in table units, and only its zero input is checked.
        double in[2] = {0, 200}, out[2];
        ProcessIccTable(out, in, t);
        EXPECT_NEAR(0, out[0], 1e-9);
        EXPECT_NEAR(200, out[1], 1e-9);
        sProcessTable(out, in, t);
        EXPECT_EQ(0, out[0]);
    }
}

TEST(InitIccTable, RefusesEightBitGammaAndOtherPrecisions) {
    std::vector<uint16_t> d16;
    std::vector<uint8_t> d8;
    // A single 8-bit entry would have to be a gamma, which only 16-bit tables can hold; precision
    // 10 is refused as neither size.
    IccTable t = Table(8, 1, d16, d8);
    EXPECT_EQ("InitIccTable: Invalid Type: 8 bit gamma.", RaisedText([&] { InitIccTable(t); }));
    t = Table(16, 256, d16, d8);
    t.precision = 10;
    EXPECT_EQ("InitIccTable: Table is neither 8 or 16 bit.", RaisedText([&] { InitIccTable(t); }));
}

TEST(InitLutTable, AsksTheHostForTheLabColourOfEveryGridPoint) {
    // Arguments as used throughout: precision, curve entries, grid points per axis, CLUT output
    // channels, and a filler giving each grid point's channel values.
    TestTag t(16, 256, 33, 3, [](int, int, int, int) { return 0u; });
    g_calls.clear();
    InitLutTable(t.tag.clut, kColorSpaceRGB, EchoServices);
    // One host request per grid point: 33 x 33 x 33 = 35937.
    ASSERT_EQ(33u * 33 * 33, g_calls.size());
    for (const ColorServicesInfo& call : g_calls) {
        ASSERT_EQ(kSpaceLab, call.sourceSpace);
        ASSERT_EQ(kSpaceRGB, call.resultSpace);
    }
    // Grid point (i, j, k) is the call i * 33 * 33 + j * 33 + k, Lab
    // L = 65535 i / 32 / 652.8, a = 65535 j / 32 / 256 - 128, b likewise,
    // sent as components L x 2.55 and a + 128, truncated:
    //  - (0, 0, 0): Lab (0, -128, -128), components (0, 0, 0);
    //  - (32, 32, 32): L 65535 / 652.8 = 100.390625, x 2.55 = 255.996;
    //    a 65535 / 256 - 128 = 127.99609375, + 128 = 255.996: (255, 255, 255);
    //  - (32, 16, 16): a 32767.5 / 256 - 128 = -0.001953125, + 128 =
    //    127.998: (255, 127, 127). No point has a = 0.
    const struct {
        int i, j, k;
        int16_t l, a, b;
    } points[] = {{0, 0, 0, 0, 0, 0}, {32, 32, 32, 255, 255, 255}, {32, 16, 16, 255, 127, 127}};
    for (const auto& p : points) {
        const ColorServicesInfo& call = g_calls[(p.i * 33 + p.j) * 33 + p.k];
        EXPECT_EQ(p.l, call.colorComponents[0]);
        EXPECT_EQ(p.a, call.colorComponents[1]);
        EXPECT_EQ(p.b, call.colorComponents[2]);
        // The host's answer (here the same numbers) is stored x 257.
        const uint16_t* v = static_cast<const uint16_t*>(t.tag.clut.data) + ((p.i * 33 + p.j) * 33 + p.k) * 3;
        // Host components are on the 0..255 scale, so multiplying by 257 spreads them over the
        // full 16-bit range.
        EXPECT_EQ(p.l * 257, v[0]);
        EXPECT_EQ(p.a * 257, v[1]);
    }
}

TEST(InitLutTable, AskedForCMYKFillsFourChannels) {
    // Three grid points per axis give 27 requests, and the four CLUT outputs receive the four CMYK
    // components.
    TestTag t(8, 256, 3, 4, [](int, int, int, int) { return 0u; });
    g_calls.clear();
    InitLutTable(t.tag.clut, kColorSpaceCMYK, EchoServices);
    ASSERT_EQ(27u, g_calls.size());
    EXPECT_EQ(kSpaceCMYK, g_calls[0].resultSpace);
    // The last point is Lab components (254, 255, 255, 0), read back as CMYK.
    EXPECT_EQ((std::vector<uint8_t>{254, 255, 255, 0}), std::vector<uint8_t>(t.clut.end() - 4, t.clut.end()));
}

TEST(InitLutTable, WhenTheHostFailsTheLabNumbersRemainClampedToTheTable) {
    // The filler 777 matches none of the expected values, so the checks show that each checked
    // channel was rewritten even though the host failed.
    TestTag t(16, 256, 3, 3, [](int, int, int, int) { return 777u; });
    InitLutTable(t.tag.clut, kColorSpaceRGB, FailingServices);
    const auto* v = static_cast<const uint16_t*>(t.tag.clut.data);
    // Point (1, 2, 0) is Lab (65535 / 2 / 652.8, 65535 / 256 - 128, -128) =
    // (50.1953125, 127.99609375, -128), kept as device values and stored
    // x 257 truncated: 12900.195 -> 12900, 32894.996 -> 32894, and 0.
    const uint16_t* p = v + ((1 * 3 + 2) * 3 + 0) * 3;
    EXPECT_EQ(12900, p[0]);
    EXPECT_EQ(32894, p[1]);
    EXPECT_EQ(0, p[2]);
}

TEST(InitLutTable, RefusesBeforeWritingAnything) {
    const struct {
        uint8_t outputs;
        uint32_t space;
        const char* message;
    } cases[] = {
        {5, kColorSpaceRGB, "InitLutTable: OutChannels > 4"},
        {3, 0x47524159 /* 'GRAY' */, "InitLutTag: Unsuported output colorspace."},
    };
    for (const auto& c : cases) {
        // Filler 9 lets the check at the end show that byte 0 survived the refusal, and an empty
        // g_calls shows the host was never asked.
        TestTag t(8, 256, 3, c.outputs, [](int, int, int, int) { return 9u; });
        g_calls.clear();
        EXPECT_EQ(c.message, RaisedText([&] { InitLutTable(t.tag.clut, c.space, EchoServices); }));
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(9, t.clut[0]);
    }
}

TEST(InitLutTag, ResetsMatrixAndCurvesAndRebuildsTheClut) {
    TestTag t(16, 256, 5, 3, [](int, int, int, int) { return 1u; });
    t.matrix = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    t.tag.matrix = t.matrix.data();
    for (size_t e = 0; e < 3 * 256; ++e) {
        t.Set(t.tag.inputTable.data, e, 3);
        t.Set(t.tag.outputTable.data, e, 4);
    }
    g_calls.clear();
    InitLutTag(t.tag, kColorSpaceRGB, EchoServices);
    // 65536 is 1.0 in the matrix's fixed point, so the matrix becomes the identity, and both curve
    // sets become e x 257 ramps.
    EXPECT_EQ((std::vector<int32_t>{65536, 0, 0, 0, 65536, 0, 0, 0, 65536}), t.matrix);
    EXPECT_EQ(257u, t.Get(t.tag.inputTable.data, 1));
    EXPECT_EQ(65535u, t.Get(t.tag.outputTable.data, 3 * 256 - 1));
    // Five grid points per axis give 5 x 5 x 5 = 125 host requests.
    EXPECT_EQ(125u, g_calls.size());

    t.tag.precision = 0;
    // Precision is validated before anything is reset: the marker 5 placed in the matrix survives
    // the refusal.
    t.matrix[0] = 5;
    EXPECT_EQ("InitLutTag: Type not 8 or 16 bit.", RaisedText([&] { InitLutTag(t.tag, kColorSpaceRGB, EchoServices); }));
    EXPECT_EQ(5, t.matrix[0]);
}

TEST(ProcessIccTable, EvaluatesCurvesOnTheZeroTo255Scale) {
    std::vector<uint16_t> d16;
    std::vector<uint8_t> d8;
    // An 8-bit table is interpolated: three entries 0, 100, 255.
    IccTable t = Table(8, 3, d16, d8);
    d8 = {0, 100, 255};
    // Assigning the vector may have moved its storage, so the table is pointed at it again.
    t.data = d8.data();
    const struct {
        double in, out;
    } eight[] = {{0, 0}, {63.75, 50}, {127.5, 100}, {255, 255}, {-20, 0}, {900, 255}};
    for (const auto& c : eight) {
        double out;
        ProcessIccTable(&out, &c.in, t);
        EXPECT_NEAR(c.out, out, 1e-9) << c.in;
    }

    // A 16-bit identity ramp gives the input back, within the ramp's own
    // truncation to whole entries (less than one 16-bit unit).
    t = Table(16, 4096, d16, d8);
    InitIccTable(t);
    for (double in : {0.0, 0.5, 77.7, 254.9, 255.0}) {
        double out;
        ProcessIccTable(&out, &in, t);
        // A tolerance of 1 / 257 is one 16-bit unit expressed on the 0..255 scale.
        EXPECT_NEAR(in, out, 1.0 / 257);
    }

    // No entries: unchanged. One 16-bit entry: a gamma in 8.8 fixed point.
    t = Table(16, 0, d16, d8);
    double in = 123.4, out;
    ProcessIccTable(&out, &in, t);
    EXPECT_EQ(123.4, out);
    t = Table(16, 1, d16, d8);
    // 512 is 2.0 in 8.8 fixed point: 127.5 / 255 = 0.5, 0.5 squared is 0.25, and x 255 gives
    // 63.75.
    d16[0] = 512;  // gamma 2
    in = 127.5;
    ProcessIccTable(&out, &in, t);
    EXPECT_NEAR(255 * 0.25, out, 0.01);
}

TEST(ProcessIccTable, RefusesEightBitGammaAndOtherPrecisions) {
    std::vector<uint16_t> d16;
    std::vector<uint8_t> d8;
    IccTable t = Table(8, 1, d16, d8);
    double v = 0;
    EXPECT_EQ("ProcessIccTable: Invalid Type: 8 bit gamma.", RaisedText([&] { ProcessIccTable(&v, &v, t); }));
    // Precision 1 reaches the size check because the table has a single entry and the gamma check
    // only refuses 8-bit tables.
    t.precision = 1;
    EXPECT_EQ("ProcessIccTable: Table is neither 8 or 16 bit.", RaisedText([&] { ProcessIccTable(&v, &v, t); }));
}

TEST(SetIccTable, WithoutSpreadSetsTheEntriesAtThePoint) {
    const struct {
        uint32_t entries;
        int x;
        uint32_t first, last;
    } cases[] = {{256, 100, 100, 101}, {4096, 128, 4095 * 128 / 255, 4095 * 128 / 255 + 16}, {256, 255, 255, 255}};
    for (const auto& c : cases) {
        std::vector<uint16_t> d16;
        std::vector<uint8_t> d8;
        IccTable t = Table(16, c.entries, d16, d8, 3);
        InitIccTable(t);
        const std::vector<uint16_t> before = d16;
        const double values[3] = {10, 20, 30};
        // A spread of 0 writes only at the point; each value is stored x 257 in the 16-bit
        // entries.
        SetIccTable(t, values, c.x, 255, 0);
        for (uint32_t ch = 0; ch < 3; ++ch)
            for (uint32_t e = 0; e < c.entries; ++e) {
                const bool set = e >= c.first && e <= c.last;
                // Every other entry, in all three channels, must keep its identity value.
                ASSERT_EQ(set ? values[ch] * 257 : before[ch * c.entries + e], d16[ch * c.entries + e])
                    << c.entries << " " << e;
            }
    }
}

TEST(SetIccTable, RefusesPointsOutsideTheScale) {
    std::vector<uint16_t> d16;
    std::vector<uint8_t> d8;
    IccTable t = Table(8, 256, d16, d8);
    const double value = 1;
    // A point above xMax, a negative point, and xMax 0 are all refused with the same message.
    for (const auto& [x, xMax] : {std::pair{256, 255}, std::pair{-1, 255}, std::pair{0, 0}})
        EXPECT_EQ("SetIccTable: Point > max", RaisedText([&] { SetIccTable(t, &value, x, xMax, 0); })) << x;
    t = Table(8, 1, d16, d8);
    EXPECT_EQ("SetIccTable: Invalid Type: 8 bit gamma.", RaisedText([&] { SetIccTable(t, &value, 0, 255, 0); }));
    t.precision = 0;
    EXPECT_EQ("SetIccTable: Table is neither 8 or 16 bit.", RaisedText([&] { SetIccTable(t, &value, 0, 255, 0); }));
}

TEST(SetIccTable, ASpreadChangeHalvesAtEntriesOverSpread) {
    std::vector<uint16_t> d16;
    std::vector<uint8_t> d8;
    IccTable t = Table(8, 256, d16, d8);
    InitIccTable(t);
    const double value = 200;  // entry 100 is 100: raise it by 100
    SetIccTable(t, &value, 100, 255, 30);  // width 256/30 = 8.533
    EXPECT_EQ(200, d8[100]);
    // The tolerance of 6 allows for the spread's rounding around the expected half change of 50, 8
    // and 9 entries away from the point.
    EXPECT_NEAR(100 + 8 + 50, d8[108], 6);
    EXPECT_NEAR(100 - 9 + 50, d8[91], 6);
    EXPECT_EQ(0, d8[0]);  // far away: unchanged
    EXPECT_EQ(255, d8[255]);
}

TEST(SetIccTable, KeepsRunsOfZerosAndOfTheTop) {
    std::vector<uint16_t> d16;
    std::vector<uint8_t> d8;
    IccTable t = Table(16, 256, d16, d8);
    // The first half of the curve is 0 and the second half 65535.
    for (int e = 0; e < 256; ++e) d16[e] = e < 128 ? 0 : 65535;

    // Raising inside the run of zeros leaves the point unchanged; only the
    // run's last entry may rise.
    std::vector<uint16_t> raised = d16;
    t.data = raised.data();
    const double up = 100;
    SetIccTable(t, &up, 120, 255, 10);
    for (int e = 0; e < 127; ++e) ASSERT_EQ(0, raised[e]) << e;
    EXPECT_GT(raised[127], 0);

    // Lowering inside the run at the top changes only the run's first entry.
    std::vector<uint16_t> lowered = d16;
    t.data = lowered.data();
    const double down = 50;
    SetIccTable(t, &down, 200, 255, 10);
    EXPECT_LT(lowered[128], 65535);
    for (int e = 129; e < 256; ++e) ASSERT_EQ(65535, lowered[e]) << e;
}

TEST(AdjustLutTable, AtAGridPointMovesOnlyThatPoint) {
    // On the 9-point grid, position (4, 4, 4) is exactly grid point (4 x 9 + 4) x 9 + 4 = 364, so
    // only it moves, by 257 x (20, 10, 0).
    TestTag t(16, 256, 9, 3, [](int, int, int, int) { return 30000u; });
    const double where[3] = {4, 4, 4}, target[3] = {120, 110, 100}, current[3] = {100, 100, 100};
    AdjustLutTable(where, target, current, t.tag.clut);
    const auto* v = static_cast<const uint16_t*>(t.tag.clut.data);
    for (size_t p = 0; p < 9 * 9 * 9; ++p)
        for (int c = 0; c < 3; ++c) {
            const bool moved = p == (4 * 9 + 4) * 9 + 4;
            // The expected value is computed in double and compared against the stored integer, so
            // it must come out as a whole number.
            ASSERT_EQ(moved ? 30000 + 257 * (target[c] - current[c]) : 30000, v[p * 3 + c]) << p;
        }
}

TEST(AdjustLutTable, InTheMiddleOfACellMovesAllEightCornersByTheWholeDifference) {
    // At 4.5 on each axis the eight corners of cell 4..5 each take the full difference: +20 and
    // -10 with no 257 scaling at 8 bits, while b stays at 100 because target equals current there.
    TestTag t(8, 256, 9, 3, [](int, int, int, int) { return 100u; });
    const double where[3] = {4.5, 4.5, 4.5}, target[3] = {120, 90, 100}, current[3] = {100, 100, 100};
    AdjustLutTable(where, target, current, t.tag.clut);
    int moved = 0;
    for (size_t p = 0; p < 9 * 9 * 9; ++p) {
        const uint8_t* v = t.clut.data() + p * 3;
        if (v[0] == 100) continue;
        ++moved;
        EXPECT_NEAR(120, v[0], 1);
        EXPECT_NEAR(90, v[1], 1);
        EXPECT_EQ(100, v[2]);
    }
    EXPECT_EQ(8, moved);
}

TEST(AdjustLutTable, PositionsOffTheGridMoveTheNearestCell) {
    TestTag t(16, 256, 5, 3, [](int, int, int, int) { return 30000u; });
    const double target[3] = {110, 110, 110}, current[3] = {100, 100, 100};
    // Per the check below, -3 and NaN both land at grid index 0 and 99 lands at the last index 4;
    // 2570 is 257 x 10.
    const double far[3] = {-3, 99, std::nan("")};
    AdjustLutTable(far, target, current, t.tag.clut);
    const auto* v = static_cast<const uint16_t*>(t.tag.clut.data);
    EXPECT_EQ(30000 + 2570, v[((0 * 5 + 4) * 5 + 0) * 3]);  // grid point (0, 4, 0)
}

}  // namespace
