#pragma once
// Correcting a device table from measurements: each patch says "these
// device values printed as this colour", so the table should send the
// measured colour to those device values. The differences are taken in
// the colour table's own output (before the output curves, where the spot
// colour editors work) and spread over the grid with Gaussian weights in
// Lab.
#include <string>
#include <vector>

#include "measurement/measurement_file.h"
#include "profile/lut_tag.h"

struct CorrectionOptions {
    double damping = 0.8;  // share of the weighted residual a node moves by
    double radius = 12;    // R: the weights' spread, in dE76
};

inline constexpr double kMinRadius = 0.5, kMaxRadius = 100;

struct SkippedPatch {
    std::string id;
    double residual;  // length of its residual, device units
};

// A used patch's residual length before and as the corrected table predicts it.
struct PatchResidual {
    std::string id;
    double before, after;
};

// How many of the largest residuals a report lists.
inline constexpr std::size_t kWorstResiduals = 10;

struct CorrectionReport {
    std::size_t used = 0;
    std::vector<SkippedPatch> outliers;  // residual above three times the median
    // Residual lengths (device units 0..255, over the three channels) of the
    // patches used: before, and as the corrected table predicts them.
    double meanBefore = 0, maxBefore = 0, meanAfter = 0, maxAfter = 0;
    std::vector<PatchResidual> worst;  // largest before first, at most kWorstResiduals
    std::size_t nodesChanged = 0;
    double largestChange = 0;  // device units, one channel of one node
    // The largest second difference along any grid axis around the changed
    // nodes, device units, before and after.
    double rippleBefore = 0, rippleAfter = 0;
};

// The Lab colour of every grid node of `tag`'s colour table (first input
// slowest): the colour the input curves and the matrix send onto the node.
std::vector<double> GridNodeColours(const LutTag& tag);

// Moves the colour table of `tag` (an RGB device table: 3 inputs, 3
// outputs) by the measured patches of `measured` (device values and
// colours). Every grid node moves by damping x sum(w r) / (w0 + sum(w)),
// w = exp(-d^2 / 2R^2) over the Lab distance d from the node's colour to
// each measured colour, r the patch's residual and w0 = exp(-2), the weight
// at 2R; nodes with no measured colour within 3R keep their values bit for
// bit. Patches whose residual exceeds three times the median are skipped.
// Results are rounded to the table's units and kept in its range.
CorrectionReport CorrectTable(LutTag& tag, const PatchSet& measured, const CorrectionOptions& options);
