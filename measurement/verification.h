#pragma once
// How well printed colours meet their targets: chart and measurements
// matched by patch id, colour differences per patch and their statistics,
// overall, for the neutrals and for three bands of lightness.
#include <string>
#include <vector>

#include "measurement/colour_difference.h"
#include "measurement/measurement_file.h"

struct PatchDifference {
    std::string id;
    double target[3], measured[3];  // Lab
    double de76, de94, de2000;
};

// Neutral targets: chroma below this.
inline constexpr double kNeutralChroma = 5;
// The lightness bands: L below the first bound, between, above the second.
inline constexpr double kBandBounds[2] = {100.0 / 3, 200.0 / 3};

struct Verification {
    std::vector<PatchDifference> patches;  // chart order
    std::size_t notMeasured = 0;          // chart patches without a measurement
    std::size_t notInChart = 0;           // measurements of no chart patch
    Statistics de76, de94, de2000;
    Statistics neutral2000;               // targets of C* below kNeutralChroma
    Statistics band2000[3];               // targets by L band
    std::vector<PatchDifference> worst;   // the ten of largest dE2000, largest first
};

// Raises Error when no patch of the chart was measured.
Verification Verify(const PatchSet& chart, const PatchSet& measured);
