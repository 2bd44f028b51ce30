#include "ui/editors/lut_point_steps.h"

#include <gtest/gtest.h>

#include <cmath>

#include "colour/table_units.h"

namespace {

constexpr int kGridMax = 32;  // 33 grid points

TEST(SnapLightness, TakesTheNearestGridPlane) {
    // 8 bits: plane p lies at L 100 p / 32.
    struct Case { double l, expected; };
    for (Case c : {Case{50, 50}, Case{51, 50}, Case{52, 53.125}, Case{0, 0}, Case{100, 100},
                   Case{1.5, 0}, Case{1.6, 3.125}})
        EXPECT_DOUBLE_EQ(SnapLightness(c.l, kGridMax, false), c.expected) << c.l;
    // 16 bits: L sits at L x 652.8 x 32 / 65535 steps and plane p at L
    // 65535 p / 32 / 652.8 (3.1372 per plane). L 50 is at 15.94 and L 51 at
    // 16.26 steps, both nearest plane 16, L 50.1953125; L 52 is at 16.58,
    // plane 17, L 53.3325; L 100 is at 31.88, plane 32 at L 100.39, kept at
    // 100; L 1.5 is at 0.48, plane 0.
    for (Case c : {Case{50, 65535.0 * 16 / 32 / 652.8}, Case{51, 65535.0 * 16 / 32 / 652.8},
                   Case{52, 65535.0 * 17 / 32 / 652.8}, Case{0, 0}, Case{100, 100}, Case{1.5, 0}})
        EXPECT_DOUBLE_EQ(SnapLightness(c.l, kGridMax, true), c.expected) << c.l;
}

TEST(StepGridPosition, MovesToTheNeighbouringStepWithinTheGrid) {
    struct Case { double from; bool up, half; double expected; };
    const Case cases[] = {
        {4.0, true, false, 5.0},  {4.5, false, false, 4.0}, {4.0, false, false, 3.0},
        {0.0, false, false, 0.0}, {32.0, true, false, 32.0}, {4.3, true, false, 5.0},
        {3.995, true, false, 5.0},  // just under a step: 4.995 + 1.01 reaches 5
        {16.0, true, true, 16.5}, {0.25, false, true, 0.0}, {16.5, false, true, 16.0},
        {32.0, true, true, 32.0}, {4.0000001, false, false, 3.0},  // on the step within 1e-6
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(StepGridPosition(c.from, c.up, c.half, kGridMax), c.expected)
            << c.from << (c.up ? " up" : " down") << (c.half ? " half" : "");
}

TEST(GridPositionToLab, SpreadsTheAxesOverTheGridInTheTablesEncoding) {
    const double position[3] = {5, 16.5, 0};
    double lab[3];
    // 8 bits: L 100 x 5 / 32, a 255 x 16.5 / 32 - 128.
    GridPositionToLab(lab, position, kGridMax, false);
    EXPECT_DOUBLE_EQ(lab[0], 15.625);
    EXPECT_DOUBLE_EQ(lab[1], 3.484375);
    EXPECT_DOUBLE_EQ(lab[2], -128);
    // 16 bits: L 65535 x 5 / 32 / 652.8 = 10239.84375 / 652.8 = 15.686;
    // a 65535 x 16.5 / 32 = 33791.484375, / 256 - 128 = 3.99798583984375.
    GridPositionToLab(lab, position, kGridMax, true);
    EXPECT_DOUBLE_EQ(lab[0], 10239.84375 / 652.8);
    EXPECT_DOUBLE_EQ(lab[1], 3.99798583984375);
    EXPECT_DOUBLE_EQ(lab[2], -128);
}

TEST(LightnessSteps, ArrowsMoveByOneUnitOrOnePlaneAndStopAtTheEnds) {
    struct Case { bool right, snap; double l, gridL, expected; bool limit; };
    const Case cases[] = {
        {true, false, 100, 0, 100, true},    {true, false, 37.6, 0, 38, false},
        {false, false, 0.3, 0, 0, true},     {false, false, 37.6, 0, 36, false},
        {false, false, 0.5, 0, 0, false},    {true, false, 99.5, 0, 100, false},
        // With snapping: one grid plane from the grid position, then whole.
        {true, true, 12.5, 4.0, 15, false},  {false, true, 12.5, 4.0, 9, false},
        {false, true, 1.0, 0.5, 0, true},    {true, true, 100, 32.0, 100, true},
    };
    for (const Case& c : cases) {
        const LightnessStep s = c.right ? StepLightnessRight(c.l, c.gridL, c.snap, kGridMax, false)
                                        : StepLightnessLeft(c.l, c.gridL, c.snap, kGridMax, false);
        EXPECT_DOUBLE_EQ(s.lightness, c.expected) << c.l << (c.right ? " right" : " left");
        EXPECT_EQ(s.limit, c.limit) << c.l;
        EXPECT_FALSE(std::signbit(s.lightness)) << c.l;  // never shown as "-0"
    }
}

TEST(LightnessSteps, SnappedStepsOnSixteenBitTablesUseTheirPlanes) {
    // Plane p at L 65535 p / 32 / 652.8: plane 5 at 15.69 and plane 3 at
    // 9.41, both shown whole; plane 32 at 100.39, kept at 100; from L 100
    // (31.875 steps) no further step is possible.
    struct Case { bool right; double l, gridL, expected; bool limit; };
    const Case cases[] = {
        {true, 12.5, 4.0, 15, false}, {false, 12.5, 4.0, 9, false},
        {true, 99, 31.56, 100, false}, {true, 100, 31.875, 100, true},
    };
    for (const Case& c : cases) {
        const LightnessStep s = c.right ? StepLightnessRight(c.l, c.gridL, true, kGridMax, true)
                                        : StepLightnessLeft(c.l, c.gridL, true, kGridMax, true);
        EXPECT_DOUBLE_EQ(s.lightness, c.expected) << c.l << (c.right ? " right" : " left");
        EXPECT_EQ(s.limit, c.limit) << c.l;
    }
}

TEST(LightnessSteps, WholeStepsOfTheResultsViewer) {
    struct Case { bool right; double l, expected; bool limit; };
    for (Case c : {Case{true, 99.5, 100, false}, Case{true, 100, 100, true},
                   Case{false, 0.5, 0, false}, Case{false, 0, 0, true},
                   Case{false, 37.254901960784316, 36, false},
                   Case{true, 37.254901960784316, 38, false}}) {
        const LightnessStep s = StepWholeLightness(c.l, c.right);
        EXPECT_DOUBLE_EQ(s.lightness, c.expected) << c.l;
        EXPECT_EQ(s.limit, c.limit) << c.l;
        EXPECT_FALSE(std::signbit(s.lightness)) << c.l;
    }
}

TEST(AdjustTarget, MovesTheChosenChannelsOneUnitUnlessAtTheirLimit) {
    struct Case { double current[4]; uint8_t mask; bool up; double expected[4]; };
    const Case cases[] = {
        {{100, 100, 100, 7}, 1, true, {101, 100, 100, 7}},
        {{100, 100, 100, 7}, 7, false, {99, 99, 99, 7}},
        {{254.6, 10, 10, 0}, 1, true, {254.6, 10, 10, 0}},  // too close to the top
        {{254.4, 10, 10, 0}, 1, true, {255, 10, 10, 0}},
        {{0.4, 0.6, 0.5, 0}, 7, false, {0.4, 0, 0.5, 0}},
        {{100, 100, 100, 0}, 0, true, {100, 100, 100, 0}},
        {{100, 100, 100, 0}, 6, true, {100, 101, 101, 0}},
    };
    for (const Case& c : cases) {
        double target[4];
        AdjustTarget(target, c.current, c.mask, c.up);
        for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(target[i], c.expected[i]) << int(c.mask) << i;
    }
}

}  // namespace
