// The correction of a colour table on tables built in memory: the node
// moves exactly as the weighting says, far nodes keep their values,
// outliers are skipped, and nothing wraps past the table's range.
#include <gtest/gtest.h>

#include <cmath>

#include "colour/lut_evaluation.h"
#include "hostapi/error.h"
#include "measurement/table_correction.h"
#include "tests/colour/test_tags.h"

namespace {

constexpr int kGrid = 9;
constexpr size_t Node(int i, int j, int k) { return (size_t(i) * kGrid + j) * kGrid + k; }

// A 16-bit table whose every node holds `value` in all three outputs.
TestTag FlatTable(uint32_t value) {
    return TestTag(16, 256, kGrid, 3, [value](int, int, int, int) { return value; });
}

Patch MakePatch(const std::string& id, const double* lab, double r, double g, double b) {
    Patch p;
    p.id = id;
    std::copy_n(lab, 3, p.lab);
    p.device[0] = r, p.device[1] = g, p.device[2] = b;
    return p;
}

PatchSet Measurements(std::vector<Patch> patches) {
    PatchSet set;
    set.path = "test";
    set.hasDevice = set.hasColour = true;
    set.patches = std::move(patches);
    return set;
}

double NodeValue(const TestTag& t, size_t node, int c) { return t.Get(t.tag.clut.data, node * 3 + c) / 257.0; }

TEST(TableCorrectionTest, NodesMoveByTheWeightedResidual) {
    TestTag t = FlatTable(128 * 257);  // 128 in device units
    const std::vector<double> nodes = GridNodeColours(t.tag);
    // One patch at node (4,4,4)'s colour that printed with red 60 %.
    const double* at = &nodes[3 * Node(4, 4, 4)];
    const PatchSet set = Measurements({MakePatch("1", at, 60, 128 / 2.55, 128 / 2.55)});
    const CorrectionReport report = CorrectTable(t.tag, set, {0.8, 12});

    const double r = 153 - 128;  // 60 % is 153 through identity curves
    const double w0 = std::exp(-2.0);
    const auto expected = [&](size_t node) {
        const double* lab = &nodes[3 * node];
        const double d2 = std::pow(lab[0] - at[0], 2) + std::pow(lab[1] - at[1], 2) + std::pow(lab[2] - at[2], 2);
        const double w = std::exp(-d2 / (2 * 12 * 12));
        return 128 + 0.8 * w * r / (w0 + w);
    };
    // Table units are 1/257 of a device unit; the identity curves are found
    // to 1/64 of a unit.
    for (size_t node : {Node(4, 4, 4), Node(5, 4, 4), Node(3, 4, 4), Node(4, 5, 4), Node(4, 4, 3)})
        EXPECT_NEAR(expected(node), NodeValue(t, node, 0), 0.02) << "node " << node;
    EXPECT_NEAR(128, NodeValue(t, Node(4, 4, 4), 1), 0.02);
    // Beyond 3R (two steps along b, 63.75 apart; one step along all three,
    // 46.8 apart): untouched, although the weight itself is not zero.
    for (size_t node : {Node(4, 4, 6), Node(5, 5, 5)})
        for (int c = 0; c < 3; ++c) EXPECT_EQ(128u * 257, t.Get(t.tag.clut.data, node * 3 + c)) << "node " << node;
    EXPECT_EQ(1u, report.used);
    EXPECT_NEAR(r, report.meanBefore, 0.05);
    EXPECT_NEAR(r * (1 - 0.8 / (1 + w0)), report.meanAfter, 0.05);
    EXPECT_GT(report.nodesChanged, 4u);
    EXPECT_NEAR(0.8 * r / (1 + w0), report.largestChange, 0.02);
    ASSERT_EQ(1u, report.worst.size());
    EXPECT_EQ("1", report.worst[0].id);
    EXPECT_EQ(report.maxBefore, report.worst[0].before);
    EXPECT_EQ(report.maxAfter, report.worst[0].after);
}

TEST(TableCorrectionTest, OutliersAreSkippedAndListed) {
    TestTag t = FlatTable(128 * 257);
    const std::vector<double> nodes = GridNodeColours(t.tag);
    const double* lab = &nodes[3 * Node(4, 4, 4)];
    const double base = 128 / 2.55;
    const PatchSet set = Measurements({MakePatch("a", lab, base + 1, base, base), MakePatch("b", lab, base + 1.2, base, base),
                                       MakePatch("c", lab, base + 0.8, base, base), MakePatch("wild", lab, 100, base, base)});
    const CorrectionReport report = CorrectTable(t.tag, set, {});
    EXPECT_EQ(3u, report.used);
    ASSERT_EQ(1u, report.outliers.size());
    EXPECT_EQ("wild", report.outliers[0].id);
    // The node moved by the three small residuals only.
    EXPECT_LT(NodeValue(t, Node(4, 4, 4), 0), 131);
    // The worst residuals listed are those of the patches used, largest first.
    ASSERT_EQ(3u, report.worst.size());
    EXPECT_EQ("b", report.worst[0].id);
    EXPECT_EQ("a", report.worst[1].id);
    EXPECT_EQ("c", report.worst[2].id);
}

TEST(TableCorrectionTest, NothingWrapsPastTheTablesRange) {
    // Lighter nodes hold more; every patch at L of node 4 printed at the
    // top, so node 5 is asked for more than the top and stops there.
    TestTag t(16, 256, kGrid, 3, [](int i, int, int, int) { return 60000u + 600u * unsigned(i); });
    const TestTag original(16, 256, kGrid, 3, [](int i, int, int, int) { return 60000u + 600u * unsigned(i); });
    const std::vector<double> nodes = GridNodeColours(t.tag);
    std::vector<Patch> patches;
    for (int j = 0; j < kGrid; ++j)
        for (int k = 0; k < kGrid; ++k)
            patches.push_back(MakePatch(std::to_string(j * kGrid + k), &nodes[3 * Node(4, j, k)], 100, 100, 100));
    CorrectTable(t.tag, Measurements(patches), {1, 12});
    for (size_t n = 0; n < size_t(kGrid) * kGrid * kGrid * 3; ++n)
        EXPECT_GE(t.Get(t.tag.clut.data, n), original.Get(original.tag.clut.data, n)) << n;
    EXPECT_EQ(65535u, t.Get(t.tag.clut.data, Node(5, 4, 4) * 3));
}

TEST(TableCorrectionTest, RefusesWhatItCannotCorrect) {
    TestTag cmyk(16, 256, 3, 4, [](int, int, int, int) { return 0u; });
    PatchSet set = Measurements({});
    EXPECT_THROW(CorrectTable(cmyk.tag, set, {}), Error);
    TestTag t = FlatTable(0);
    EXPECT_THROW(CorrectTable(t.tag, set, {0, 12}), Error);
    EXPECT_THROW(CorrectTable(t.tag, set, {0.8, 0}), Error);
    set.hasDevice = false;
    EXPECT_THROW(CorrectTable(t.tag, set, {}), Error);
}

}  // namespace
