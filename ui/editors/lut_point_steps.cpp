/*
 * Stateless arithmetic behind the editors' input moves: it snaps L to a grid plane, steps grid
 * positions and L with their end limits, and builds an Adj target. Plane spacing follows gridMax
 * and `sixteen` through the table-units conversions.
 */
#include "ui/editors/lut_point_steps.h"

#include <algorithm>
#include <cmath>

#include "colour/table_units.h"

namespace {

// Just over a half, so a position exactly half way, such as 2.5, rounds up.
constexpr double kSnapOffset = 0.500001;  // rounds to the nearest plane
constexpr double kStepUp = 1.01;          // a position just under a step still reaches it
constexpr double kOnStep = 0.000001;
constexpr double kGridPlaneLeft = 0.99;

}  // namespace

double SnapLightness(double lightness, int gridMax, bool sixteen) {
    const double plane = std::trunc(LightnessToGridStep(lightness, gridMax, sixteen) + kSnapOffset);
    return std::min(GridStepToLightness(plane, gridMax, sixteen), 100.0);
}

// `half` doubles the scale so that truncation works in half steps. Up from 2.3 gives trunc(4.6 +
// 1.01) = 5, so 2.5. Down from 2.0 finds 4 on a step, so it takes 3, giving 1.5.
double StepGridPosition(double position, bool up, bool half, int gridMax) {
    const int e = half ? 2 : 1;
    const int top = gridMax * e;
    double f;
    if (up) {
        f = std::trunc(position * e + kStepUp);
    } else {
        const double g = position * e;
        f = std::trunc(g);
        if (g - f < kOnStep) f -= 1;
    }
    return std::clamp(f, 0.0, double(top)) / e;
}

LightnessStep StepLightnessLeft(double lightness, double gridL, bool snap, int gridMax, bool sixteen) {
    bool limit;
    double x;
    if (snap) {
        limit = gridL < kGridPlaneLeft;
        x = GridStepToLightness(std::trunc(gridL - kGridPlaneLeft), gridMax, sixteen);
    } else {
        limit = lightness < 0.5;
        x = lightness - 1;
    }
    const double l = std::trunc(x);
    return {l > 0 ? l : 0.0, limit};
}

LightnessStep StepLightnessRight(double lightness, double gridL, bool snap, int gridMax, bool sixteen) {
    const double x =
        snap ? GridStepToLightness(std::trunc(gridL + kStepUp), gridMax, sixteen) : lightness + kStepUp;
    const double v = std::trunc(x);
    // A 16-bit table's last plane lies beyond L 100: from 100 it is no step.
    if (v > 100 || (v == 100 && lightness >= 100)) return {100, true};
    return {v, false};
}

// Right reuses the unsnapped right step, where gridL, gridMax and `sixteen` go unused; left
// truncates, so 50.7 goes to 49.
LightnessStep StepWholeLightness(double lightness, bool right) {
    if (right) return StepLightnessRight(lightness, 0, false, 1, false);
    const double a = std::trunc(lightness - 1);
    if (a < 0) return {0, true};
    return {a + 0.0, false};  // + 0.0: trunc(-0.5) is -0, shown as "-0"

}

// All four values are copied first; for example, up from 254.7 leaves the channel as it is, while
// up from 254.2 gives 255.
void AdjustTarget(double* target, const double* current, uint8_t mask, bool up) {
    std::copy(current, current + 4, target);
    constexpr uint8_t kChannelBits[3] = {1, 2, 4};
    for (int c = 0; c < 3; ++c) {
        if (!(mask & kChannelBits[c])) continue;
        if (up && current[c] < 254.5) target[c] = std::min(current[c] + 1, 255.0);
        if (!up && current[c] > 0.5) target[c] = std::max(current[c] - 1, 0.0);
    }
}
