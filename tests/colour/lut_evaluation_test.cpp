/*
 * Tests the evaluation of a LUT tag. ProcessLutTag takes Lab through the tag's matrix, input
 * curves, CLUT and output curves, and can also report the input stage, the grid position and the
 * CLUT output. sProcessLutTable evaluates a CLUT alone on table units. Alongside these are tests
 * for SolveMatrix, InvertMatrix, ApplyInverseMatrix and the tag copying done by OwnedLutTag and
 * CopyLutParts. The literal namespace restates the evaluation step by step, and
 * ExpectMatchesLiteral compares the engine with it bit for bit over random tags and colours; the
 * remaining tests pin down specific numbers, out-of-range inputs and error messages.
 */
#include "colour/lut_evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "profile/owned_lut_tag.h"
#include "tests/colour/test_tags.h"
#include "tests/raised_text.h"

namespace {

// Gives a value that rises linearly with the grid index on the axis c % 3, so a fourth channel
// repeats axis i. Index 0 gives 0 and index grid - 1 gives top. The arithmetic is unsigned and
// truncates, so grid 33, index 16, top 65535 gives 16 x 65535 / 32 = 32767.
uint32_t Linear(int i, int j, int k, int c, int grid, uint32_t top) {
    const int axis[3] = {i, j, k};
    return axis[c % 3] * top / (grid - 1);
}

// The evaluation written out step by step as the algorithm reads, without
// any shortcut; the optimised engine must match it to the last bit for every
// colour in the Lab ranges.
namespace literal {

// NaN fails v > 0 and so becomes 0, which is how NaN inputs end up on the first table entries.
double Clamp(double v, double top) { return v > 0 ? (v >= top ? top : v) : 0; }

// Lab into table units: L x 2.55, a + 128 for 8 bits; the ICC version 2
// 16-bit Lab encoding L x 652.8, (a + 128) x 256 for 16 bits.
void Encode(double* w, bool sixteen) {
    if (sixteen) {
        w[0] *= 652.8;
        w[1] = (w[1] + 128) * 256;
        w[2] = (w[2] + 128) * 256;
    } else {
        w[0] *= 2.55;
        w[1] += 128;
        w[2] += 128;
    }
}

void Decode(double* lab, const double* w, bool sixteen) {
    if (sixteen) {
        lab[0] = w[0] / 652.8;
        lab[1] = w[1] / 256 - 128;
        lab[2] = w[2] / 256 - 128;
    } else {
        // Multiplies by 100 / 255 rather than dividing by 2.55, which rounds differently in the
        // last bit; a bit-for-bit comparison depends on that choice.
        lab[0] = w[0] * 0.3921568627450981;
        lab[1] = w[1] - 128;
        lab[2] = w[2] - 128;
    }
}

// Reads each channel's curve. The value is clamped to 0..top and scaled to a fractional entry f =
// (entries - 1) x v x (1 / top). The result interpolates linearly between entries k and k + 1, or
// reads entry k alone when k is the last entry. For example, 256 entries and v 65280 give f =
// 254.0078.
void Table(double* w, const IccTable& t) {
    const double top = t.precision == 16 ? 65535 : 255;
    const double inverse = t.precision == 16 ? 0.000015259021896696422 : 0.00392156862745098;
    for (int i = 0; i < t.channels; ++i) {
        const int e = static_cast<int>(t.entries);
        const auto v = [&](int k) {
            return t.precision == 16 ? static_cast<const uint16_t*>(t.data)[i * e + k]
                                     : static_cast<const uint8_t*>(t.data)[i * e + k];
        };
        // The order of the multiplications fixes the rounding that the engine's result is compared
        // against.
        const double f = (e - 1) * Clamp(w[i], top) * inverse;
        const int k = static_cast<int>(f);
        w[i] = Clamp(k + 1 < e ? v(k + 1) * (f - k) + v(k) * (k + 1 - f) : v(k), top);
    }
}

// Evaluates the CLUT by trilinear interpolation in 1/256 grid steps. Each axis position is p = v x
// (g - 1) x 256 / top, truncated, and the base cell is p / 256. The base is pulled back to g - 2
// so that the top value falls in the last cell with all of its weight on the far corner. For
// example, with g = 9 and v = top: p = 2048, b = 8 becomes 7, and the weights are 0 at index 7 and
// 256 at index 8.
void Clut(double* w, const LutTable& t, double* grid) {
    const int g = t.gridPoints, n = t.outputChannels;
    const double top = t.precision == 16 ? 65535 : 255;
    int64_t p[3], b[3];
    for (int a = 0; a < 3; ++a) {
        p[a] = static_cast<int64_t>(Clamp(w[a], top) * (g - 1) * 256 / top);
        b[a] = p[a] / 256;
        if (b[a] >= g - 1) b[a] = g - 2;
        // The reported grid position is p / 256, so it carries the truncation to 1/256 of a step.
        if (grid) grid[a] = p[a] * 0.00390625;
    }
    // Reusing w for the outputs is fine because the inputs are already held in p.
    for (int c = 0; c < n; ++c) w[c] = 0;
    for (int64_t i = b[0]; i <= b[0] + 1; ++i)
        for (int64_t j = b[1]; j <= b[1] + 1; ++j)
            for (int64_t k = b[2]; k <= b[2] + 1; ++k) {
                const int64_t wi = 256 - std::abs(p[0] - 256 * i), wj = 256 - std::abs(p[1] - 256 * j),
                              wk = 256 - std::abs(p[2] - 256 * k);
                // Each axis's two weights sum to 256, so the eight products sum to 256^3 =
                // 16777216.
                const double weight = (wi * wj * wk) / 16777216.0;
                const size_t at = ((size_t(i) * g + j) * g + k) * n;
                for (int c = 0; c < n; ++c) {
                    const double value = t.precision == 16 ? static_cast<const uint16_t*>(t.data)[at + c]
                                                           : static_cast<const uint8_t*>(t.data)[at + c];
                    w[c] += value * weight;
                }
            }
}

// Runs the stages in the order the engine is expected to use: matrix, encode, input curves, the
// decoded input stage, the CLUT, the CLUT stage, then the output curves. The 16-bit stage values
// are scaled by 1 / 257 onto 0..255. Only outputTable.channels values are written to out.
void Process(double* out, const double* in, const LutTag& tag, double* inputStage, double* grid,
             double* clutStage) {
    const bool sixteen = tag.precision == 16;
    double m[9];
    // Matrix entries count 65536 as 1.0, so each is scaled by 1 / 65536.
    for (int i = 0; i < 9; ++i) m[i] = tag.matrix[i] * 0.0000152587890625;
    // Four slots, because the CLUT may write four outputs into w.
    double w[4] = {};
    SolveMatrix(w, m, in, 3, 3, 3, 1);
    Encode(w, sixteen);
    Table(w, tag.inputTable);
    Decode(inputStage, w, sixteen);
    Clut(w, tag.clut, grid);
    for (int c = 0; c < tag.clut.outputChannels; ++c)
        clutStage[c] = Clamp(sixteen ? w[c] * 0.0038910505836575876 : w[c], 255);
    Table(w, tag.outputTable);
    for (int c = 0; c < tag.outputTable.channels; ++c)
        out[c] = Clamp(sixteen ? w[c] * 0.0038910505836575876 : w[c], 255);
}

}  // namespace literal

// Shape of a random tag: curve precision and entries, grid points per axis, CLUT outputs, whether
// the matrix is a non-identity one, and an optional number of output curves.
struct ExactCase {
    uint8_t precision;
    uint32_t entries;
    int grid;
    uint8_t outputs;
    bool scaledMatrix;
    uint8_t outputCurves = 0;  // fewer output curves than CLUT outputs: the general path
};

// Evaluates `colours` random Lab colours and the corners of the Lab ranges
// through a tag of shape `p` with random tables and compares every output
// with the literal algorithm's, bit for bit.
void ExpectMatchesLiteral(const ExactCase& p, int colours) {
    // The seed is fixed for each grid size, so a failure repeats on every run.
    std::mt19937 random(1234 + p.grid);
    const uint32_t top = p.precision == 16 ? 65535 : 255;
    TestTag t(p.precision, p.entries, p.grid, p.outputs,
              [&](int, int, int, int) { return random() % (top + 1); });
    // Curves that are not straight, so interpolation between entries shows;
    // the input curves end at the ends of the range, so the last grid
    // point is reached.
    for (size_t e = 0; e < 3 * size_t{p.entries}; ++e)
        t.Set(t.tag.inputTable.data, e, random() % (top + 1));
    for (size_t c = 0; c < 3; ++c) {
        t.Set(t.tag.inputTable.data, c * p.entries, 0);
        t.Set(t.tag.inputTable.data, (c + 1) * p.entries - 1, top);
    }
    for (size_t e = 0; e < size_t{p.outputs} * p.entries; ++e)
        t.Set(t.tag.outputTable.data, e, random() % (top + 1));
    if (p.scaledMatrix) t.matrix = {58982, 0, 0, 0, 45875, 3276, 0, -3276, 52428};  // stays in range
    t.tag.matrix = t.matrix.data();
    // Fewer output curves than CLUT outputs leaves the extra CLUT values without a curve.
    if (p.outputCurves) t.tag.outputTable.channels = p.outputCurves;

    std::uniform_real_distribution<double> lightness(0, 100), ab(-128, 127);
    for (int n = 0; n < colours + 4; ++n) {
        const double corner[4][3] = {{0, -128, -128}, {100, 127, 127}, {100, 0, 0}, {0, 0, 0}};
        double in[3] = {lightness(random), ab(random), ab(random)};
        // The first four colours are the corners of the Lab ranges, and the rest are random.
        if (n < 4) std::copy_n(corner[n], 3, in);
        double out[4] = {}, stage[3] = {}, grid[3] = {}, clut[4] = {};
        double wantOut[4] = {}, wantStage[3] = {}, wantGrid[3] = {}, wantClut[4] = {};
        ProcessLutTag(out, in, t.tag, stage, grid, clut);
        literal::Process(wantOut, in, t.tag, wantStage, wantGrid, wantClut);
        // memcmp compares the bytes of the doubles, so any difference in the last bit fails.
        ASSERT_EQ(0, std::memcmp(out, wantOut, sizeof out)) << in[0] << " " << in[1] << " " << in[2];
        ASSERT_EQ(0, std::memcmp(stage, wantStage, sizeof stage));
        ASSERT_EQ(0, std::memcmp(grid, wantGrid, sizeof grid));
        ASSERT_EQ(0, std::memcmp(clut, wantClut, sizeof clut));
    }
}

class EvaluationMatchesLiteralAlgorithm : public testing::TestWithParam<ExactCase> {};

TEST_P(EvaluationMatchesLiteralAlgorithm, ToTheLastBit) { ExpectMatchesLiteral(GetParam(), 20000); }

TEST(EvaluationMatchesLiteralAlgorithm, ToTheLastBitForEveryGridSize) {
    for (uint8_t precision : {8, 16})
        for (uint8_t outputs : {3, 4})
            for (int grid = 2; grid <= 33; ++grid) {
                SCOPED_TRACE(testing::Message() << int(precision) << " bits, " << int(outputs)
                                                << " outputs, " << grid << " points");
                // Each grid size from 2 to 33 is checked with 1000 random colours for each
                // precision and output count.
                ASSERT_NO_FATAL_FAILURE(ExpectMatchesLiteral({precision, 256, grid, outputs, false}, 1000));
            }
}

// The instances cover 2-entry curves, 1024- and 4096-entry curves, scaled matrices, and fewer
// output curves than outputs.
INSTANTIATE_TEST_SUITE_P(Tags, EvaluationMatchesLiteralAlgorithm,
                         testing::Values(ExactCase{16, 256, 33, 3, false}, ExactCase{16, 4096, 17, 4, true},
                                         ExactCase{16, 2, 2, 3, false}, ExactCase{8, 256, 33, 3, false},
                                         ExactCase{8, 256, 9, 4, true}, ExactCase{16, 1024, 9, 3, true, 2},
                                         ExactCase{8, 256, 5, 4, false, 3}));

TEST(ProcessLutTag, GridPositionsFollowTheSixteenBitLabEncoding) {
    TestTag t(16, 256, 33, 3, [](int i, int j, int k, int c) { return Linear(i, j, k, c, 33, 65535); });
    // (100, 127, 127) in table units: L 100 x 652.8 = 65280 (65279.99999999999
    // as the doubles round it), a and b (127 + 128) x 256 = 65280. The
    // identity input tables (entries e x 257) give them back: f = 255 x 65280
    // / 65535 = 254.0078, between entries 254 (65278) and 255 (65535), 65278
    // + 0.0078 x 257 = 65280. Position: 65280 x 32 x 256 / 65535 = 8160.12
    // (8160.12 also for 65279.99999999999), truncated 8160, so 8160 / 256 =
    // 31.875 grid steps; the old 31.99609375 came from x 2.55 x 257.
    const double lab[3] = {100, 127, 127};
    double grid[3];
    // Null out and stage pointers are allowed; only the grid position is requested.
    ProcessLutTag(nullptr, lab, t.tag, nullptr, grid);
    for (double g : grid) EXPECT_EQ(31.875, g);
}

TEST(ProcessLutTag, TheTopOfTheTableRangeLandsOnTheLastGridPoint) {
    for (int points : {2, 9, 33}) {
        TestTag t(16, 256, points, 3, [&](int i, int j, int k, int c) { return Linear(i, j, k, c, points, 65535); });
        const double top[3] = {65535, 65535, 65535};
        double out[4], grid[3];
        // With top input on every axis, the base cell is pulled back and the far corner gets all
        // the weight, so the position is the last grid index and Linear gives 65535.
        sProcessLutTable(out, top, t.tag.clut, grid);
        for (int a = 0; a < 3; ++a) {
            EXPECT_EQ(points - 1, grid[a]) << points;
            EXPECT_EQ(65535, out[a]) << points;
        }
    }
}

TEST(ProcessLutTag, EightBitTablesAreInterpolatedBetweenEntries) {
    // Identity 8-bit input tables (entry e holds e), f = 255 x units / 255:
    //  - L 50: 50 x 2.55 = 127.49999999999999 units, f the same; halfway
    //    between entries 127 and 128 it reads 127.49999999999999, and
    //    x 100 / 255 gives L 50.0 (whole entries read 127: L 49.8);
    //  - L 100: 254.99999999999997 units, f the same, between entries 254
    //    and 255: 254.99999999999997, L 100.0 (whole entries: 254, L 99.6);
    //  - L 0: entry 0, L 0.
    TestTag t(8, 256, 9, 3, [](int, int, int, int) { return 0u; });
    for (const double lightness : {50.0, 100.0, 0.0}) {
        const double lab[3] = {lightness, 0, 0};
        double stage[3];
        ProcessLutTag(nullptr, lab, t.tag, stage);
        // Exact equality holds only because the 8-bit input curves are interpolated, as traced
        // above.
        EXPECT_EQ(lightness, stage[0]);
    }
}

TEST(ProcessLutTag, IdentityInputTablesGiveTheInputBackAsInputStage) {
    TestTag t(16, 256, 33, 3, [](int, int, int, int) { return 0u; });
    const double lab[3] = {50, 0, 0};
    double stage[3];
    ProcessLutTag(nullptr, lab, t.tag, stage);
    EXPECT_NEAR(50, stage[0], 1e-9);
    EXPECT_NEAR(0, stage[1], 1e-9);
    EXPECT_NEAR(0, stage[2], 1e-9);
}

TEST(ProcessLutTag, WritesOneValuePerOutputChannel) {
    for (uint8_t outputs : {3, 4}) {
        // Every grid point holds 1000 x (c + 1) in channel c, so the CLUT stage is that value /
        // 257. Channels beyond the CLUT's outputs keep their -1 marker. out is allowed 0.01
        // because it also passes through the output curves.
        TestTag t(16, 256, 9, outputs, [](int, int, int, int c) { return 1000u * (c + 1); });
        const double lab[3] = {40, 10, -10};
        double out[4] = {-1, -1, -1, -1}, clut[4] = {-1, -1, -1, -1};
        ProcessLutTag(out, lab, t.tag, nullptr, nullptr, clut);
        for (int c = 0; c < 4; ++c) {
            const double want = c < outputs ? 1000.0 * (c + 1) * kInv257 : -1;
            EXPECT_NEAR(want, clut[c], 1e-9) << int(outputs) << " " << c;
            EXPECT_NEAR(want, out[c], 0.01) << int(outputs) << " " << c;
        }
    }
}

TEST(ProcessLutTag, AFullClutEvaluatesToTheTopWithoutLoss) {
    // Weights that do not add up to one would darken every lookup.
    for (uint8_t precision : {8, 16}) {
        const uint32_t top = precision == 16 ? 65535 : 255;
        TestTag t(precision, 256, 33, 3, [&](int, int, int, int) { return top; });
        for (const double lab0 : {0.0, 33.3, 71.9, 100.0}) {
            const double lab[3] = {lab0, lab0 - 50, 17.25};
            double out[4], clut[4];
            ProcessLutTag(out, lab, t.tag, nullptr, nullptr, clut);
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(255, clut[c], 1e-9) << int(precision) << " " << lab0;
                EXPECT_NEAR(255, out[c], 1e-9);
            }
        }
    }
}

TEST(ProcessLutTag, ALinearClutIsInterpolatedExactlyBetweenGridPoints) {
    // Values linear in the grid index give the position back: the value at
    // 6.2734375 grid steps is 6.2734375 x 4095.
    TestTag t(16, 256, 17, 3, [](int i, int j, int k, int c) {
        const int axis[3] = {i, j, k};
        return uint32_t(axis[c] * 4095);
    });
    const double in[3] = {100 * 257, 200 * 257, 7 * 257};
    double out[4], grid[3];
    sProcessLutTable(out, in, t.tag.clut, grid);
    for (int a = 0; a < 3; ++a) EXPECT_EQ(grid[a] * 4095, out[a]);
}

TEST(ProcessLutTag, OutMayBeTheInputArray) {
    TestTag t(16, 256, 9, 3, [](int i, int j, int k, int c) { return Linear(i, j, k, c, 9, 65535); });
    double lab[3] = {60, 20, -30};
    double separate[4];
    ProcessLutTag(separate, lab, t.tag);
    // The same array is passed as both in and out, and the result must equal the separate call's.
    ProcessLutTag(lab, lab, t.tag);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(separate[c], lab[c]);
}

TEST(ProcessLutTag, ColoursOutsideTheLabRangesStayOnTheTables) {
    for (uint8_t precision : {8, 16}) {
        const uint32_t top = precision == 16 ? 65535 : 255;
        TestTag t(precision, 256, 5, 3, [&](int i, int j, int k, int c) { return Linear(i, j, k, c, 5, top); });
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // NaN clamps to 0, infinities clamp to the ends, and with 5 grid points the position must
        // stay within 0..4.
        const double far[][3] = {{-50, -500, 500}, {250, 1e9, -1e9}, {nan, nan, nan}, {inf, -inf, inf}};
        for (const auto& lab : far) {
            double out[4], grid[3], clut[4];
            ProcessLutTag(out, lab, t.tag, nullptr, grid, clut);
            for (int c = 0; c < 3; ++c) {
                EXPECT_GE(out[c], 0);
                EXPECT_LE(out[c], 255);
                EXPECT_GE(grid[c], 0);
                EXPECT_LE(grid[c], 4);
            }
        }
        // Below the range reads the first entries, above it the last.
        const double low[3] = {-50, -500, -500}, high[3] = {500, 500, 500};
        double out[4];
        ProcessLutTag(out, low, t.tag);
        for (int c = 0; c < 3; ++c) EXPECT_EQ(0, out[c]);
        ProcessLutTag(out, high, t.tag);
        for (int c = 0; c < 3; ++c) EXPECT_EQ(255, out[c]);  // the last grid point
    }
}

TEST(ProcessLutTag, TablesWithoutEntriesPassValuesThrough) {
    TestTag t(16, 256, 9, 3, [](int i, int j, int k, int c) { return Linear(i, j, k, c, 9, 65535); });
    double withTables[4], without[4];
    const double lab[3] = {30, 40, 50};
    ProcessLutTag(withTables, lab, t.tag);
    // With zero entries the curves pass values through, and identity curves only differ from that
    // by interpolation rounding, hence the 1e-6 tolerance.
    t.tag.inputTable.entries = 0;
    t.tag.outputTable.entries = 0;
    ProcessLutTag(without, lab, t.tag);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(withTables[c], without[c], 1e-6);
}

TEST(ProcessLutTag, MalformedTagsRaiseTheirMessageBeforeWritingAnything) {
    const struct {
        std::function<void(LutTag&)> spoil;
        const char* message;
    } cases[] = {
        {[](LutTag& t) { t.precision = 12; }, "ProcessLutTag: Type not 8 or 16 bit."},
        {[](LutTag& t) { t.inputTable.precision = 0; }, "sProcessTable: Table is neither 8 or 16 bit."},
        {[](LutTag& t) { t.outputTable.precision = 32; }, "sProcessTable: Table is neither 8 or 16 bit."},
        {[](LutTag& t) { t.clut.precision = 4; }, "sProcessLutTable: Table is neither 8 or 16 bit!"},
        {[](LutTag& t) { t.clut.inputChannels = 4; }, "sProcessLutTable: Has more than 3 input channels."},
        {[](LutTag& t) { t.clut.outputChannels = 5; }, "sProcessLutTable: Has more than 4 output channels."},
        {[](LutTag& t) { t.clut.inputChannels = 2; }, "sProcessLutTable: Has fewer than 3 input channels."},
        {[](LutTag& t) { t.clut.gridPoints = 1; }, "sProcessLutTable: Has fewer than 2 grid points."},
    };
    // Each case spoils one field of an otherwise valid tag; the 7 markers show that no output,
    // stage or CLUT value was written before the refusal.
    for (const auto& c : cases) {
        TestTag t(16, 256, 9, 3, [](int, int, int, int) { return 0u; });
        c.spoil(t.tag);
        const double lab[3] = {50, 0, 0};
        double out[4] = {7, 7, 7, 7}, stage[3] = {7, 7, 7}, clut[4] = {7, 7, 7, 7};
        EXPECT_EQ(c.message, RaisedText([&] { ProcessLutTag(out, lab, t.tag, stage, nullptr, clut); }));
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(out[i] == 7 && stage[i] == 7 && clut[i] == 7) << c.message;
    }
}

TEST(SolveMatrix, MultipliesRowMajorMatricesInPlace) {
    double a[6] = {1, 2, 3, 4, 5, 6};                  // 2x3
    const double b[6] = {7, 8, 9, 10, 11, 12};         // 3x2
    // Arguments are product, a, b, rows and columns of a, rows and columns of b: the 2x3 by 3x2
    // product is 2x2, its first value is 1 x 7 + 2 x 9 + 3 x 11 = 58, and it is written over a.
    SolveMatrix(a, a, b, 2, 3, 3, 2);                  // product written over a
    const double want[4] = {58, 64, 139, 154};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(want[i], a[i]);
}

TEST(SolveMatrix, RefusesSizesThatDoNotFit) {
    double p[2] = {5, 5};
    const double a[6] = {}, b[2] = {};
    // a is 2x3 and b is 2x1, so a's 3 columns do not match b's 2 rows; p must keep its 5s.
    EXPECT_EQ("Solve Matrix, rows2 != cols1", RaisedText([&] { SolveMatrix(p, a, b, 2, 3, 2, 1); }));
    EXPECT_EQ(5, p[0]);
}

TEST(SolveMatrix, LargeProductsAreComputedWhole) {
    // 100 x 100 = 10000 values: more than a 16-bit byte count could hold.
    std::vector<double> a(100 * 100, 1.0), b(100 * 100, 2.0), p(100 * 100);
    SolveMatrix(p.data(), a.data(), b.data(), 100, 100, 100, 100);
    EXPECT_EQ(200, p.front());
    EXPECT_EQ(200, p.back());
}

TEST(InvertMatrix, InvertsDiagonalAndIdentityMatrices) {
    double m[9] = {2, 0, 0, 0, 4, 0, 0, 0, 8};
    // Inverted in place, with the output and input being the same array.
    InvertMatrix(m, m, 3);
    const double want[9] = {0.5, 0, 0, 0, 0.25, 0, 0, 0, 0.125};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(want[i], m[i]);
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double inverse[9];
    InvertMatrix(inverse, identity, 3);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(identity[i], inverse[i]);
}

TEST(ApplyInverseMatrix, FindsTheColourTheMatrixMapsOntoTheGivenOne) {
    TestTag t(16, 256, 2, 3, [](int, int, int, int) { return 0u; });
    // This matrix maps (10, 20, 4) to (10, 0.5 x 10 + 20, 2 x 4) = (10, 25, 8), so the inverse
    // must recover (10, 20, 4).
    t.matrix = {65536, 0, 0, 32768, 65536, 0, 0, 0, 131072};  // rows (1 0 0) (0.5 1 0) (0 0 2)
    t.tag.matrix = t.matrix.data();
    double v[3] = {10, 25, 8};
    ApplyInverseMatrix(v, v, t.tag);
    EXPECT_DOUBLE_EQ(10, v[0]);
    EXPECT_DOUBLE_EQ(20, v[1]);
    EXPECT_DOUBLE_EQ(4, v[2]);
}

// Which parts a flag set is expected to copy: matrix, input curves, CLUT and output curves.
struct CopyParts {
    unsigned parts;
    bool matrix, input, clut, output;
};

TEST(OwnedLutTag, CopiesOnlyTheChosenParts) {
    TestTag src(16, 256, 5, 3, [](int, int, int, int) { return 1234u; });
    for (const CopyParts c : {CopyParts{kLutAllParts, true, true, true, true},
                              CopyParts{kLutColourTable, false, false, true, false},
                              CopyParts{kLutOutputTables, false, false, false, true},
                              CopyParts{kLutMatrix, true, false, false, false}}) {
        OwnedLutTag owned(src.tag);
        LutTag& copy = owned.tag();
        // The owned copy has its own CLUT block, so writes to it cannot reach src.
        ASSERT_NE(src.tag.clut.data, copy.clut.data);
        // Change every part of the source, then copy back only some.
        TestTag changed(16, 256, 5, 3, [](int, int, int, int) { return 999u; });
        changed.matrix[1] = 7;
        for (size_t e = 0; e < 3 * 256; ++e) changed.Set(changed.tag.inputTable.data, e, 5);
        for (size_t e = 0; e < 3 * 256; ++e) changed.Set(changed.tag.outputTable.data, e, 6);
        CopyLutParts(copy, changed.tag, c.parts);
        // Parts that are not copied keep what the test expects from a fresh tag: 0 off the matrix
        // diagonal, 257 at entry 1 of the identity curves, and the 1234 filler in the CLUT.
        EXPECT_EQ(c.matrix ? 7 : 0, copy.matrix[1]);
        EXPECT_EQ(c.input ? 5 : 257, static_cast<uint16_t*>(copy.inputTable.data)[1]);
        EXPECT_EQ(c.clut ? 999 : 1234, static_cast<uint16_t*>(copy.clut.data)[10]);
        EXPECT_EQ(c.output ? 6 : 257, static_cast<uint16_t*>(copy.outputTable.data)[1]);
    }
}

TEST(OwnedLutTag, WritesIntoTheBlocksOfAView) {
    TestTag view(8, 256, 3, 3, [](int, int, int, int) { return 10u; });
    OwnedLutTag copy(view.tag);
    static_cast<uint8_t*>(copy.tag().clut.data)[0] = 200;
    void* const viewClut = view.tag.clut.data;
    // Copying into a view writes through its existing block, so the data pointer stays the same
    // and the view's vector sees 200.
    CopyLutParts(view.tag, copy.tag(), kLutColourTable);
    EXPECT_EQ(viewClut, view.tag.clut.data);
    EXPECT_EQ(200, view.clut[0]);
}

TEST(OwnedLutTag, EmptyTagsStayEmptyAndBlocksOfAnotherSizeAreRefused) {
    TestTag src(16, 256, 5, 3, [](int, int, int, int) { return 0u; });
    const LutTag empty{};
    // A tag with no blocks is copied as empty: precision 0 and null pointers.
    OwnedLutTag none(empty);
    EXPECT_EQ(0, none.tag().precision);
    EXPECT_EQ(nullptr, none.tag().matrix);
    EXPECT_EQ(nullptr, none.tag().clut.data);

    TestTag small(16, 256, 3, 3, [](int, int, int, int) { return 0u; });
    // Grids of 3 and 5 points differ in size, so the copy is refused and the destination keeps its
    // 3 grid points.
    EXPECT_EQ("LutTagCopy: Tables differ in size.",
              RaisedText([&] { CopyLutParts(small.tag, src.tag, kLutColourTable); }));
    EXPECT_EQ(3, small.tag.clut.gridPoints);
    // A moved tag keeps its blocks where they are.
    OwnedLutTag first(src.tag);
    const void* clut = first.tag().clut.data;
    OwnedLutTag second = std::move(first);
    EXPECT_EQ(clut, second.tag().clut.data);
}

}  // namespace
