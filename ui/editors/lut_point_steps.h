#pragma once
// The arithmetic of moving the spot colour editors' input: snapping L to
// the nearest CLUT grid plane, stepping a grid position to its neighbour,
// the arrow keys' L steps with their limits, and the target of an Adj step.
// Positions are in grid steps (0..gridMax), L in 0..100; `sixteen` names the
// CLUT's precision, whose Lab encoding places the grid planes.
#include <cstdint>

#include "profile/lut_tag.h"

// The L of the grid plane nearest to `lightness`, at most 100 (a 16-bit
// table's last plane lies at L 100.39, where no colour reaches).
double SnapLightness(double lightness, int gridMax, bool sixteen);

// A grid position moved to the neighbouring step, up or down, in whole steps
// or (for a and b) half steps, kept within 0..gridMax. A position between
// steps moves to the next step; one on a step (within 0.000001) moves by one.
double StepGridPosition(double position, bool up, bool half, int gridMax);

// An arrow key's step along L. `limit` is set when the step ran into an end
// of the axis (0 or 100), where the key beeps.
struct LightnessStep {
    double lightness;
    bool limit;
};
// The spot colour graph editor's arrows: by one unit, or with `snap` by one
// grid plane from `gridL` (the input's L position in the grid).
LightnessStep StepLightnessLeft(double lightness, double gridL, bool snap, int gridMax, bool sixteen);
LightnessStep StepLightnessRight(double lightness, double gridL, bool snap, int gridMax, bool sixteen);
// The results viewer's arrows: one unit, ending on a whole number.
LightnessStep StepWholeLightness(double lightness, bool right);

// The output an Adj step aims at: `current` with each channel of `mask`
// (bit 1 red, 2 green, 4 blue) one unit up or down unless it is within half
// a unit of its limit. Other channels, and a fourth, keep their value.
void AdjustTarget(double* target, const double* current, uint8_t mask, bool up);
