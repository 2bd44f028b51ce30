/*
 * Measures, for each patch, how far the colour table's output lies from the output that printed
 * it. CorrectTable drops residuals above three times their median and spreads the rest over grid
 * nodes near the measured colours with Gaussian weights in Lab. That work happens in Correct, on
 * 8- or 16-bit samples; it places each node in Lab through GridNodeColours and checks smoothness
 * with Ripple before and after. The corrected table is then evaluated again at each used patch to
 * report the predicted residuals and the worst patches.
 */
#include "measurement/table_correction.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "colour/lut_editing.h"
#include "colour/lut_evaluation.h"
#include "colour/table_units.h"
#include "hostapi/error.h"

namespace {

// The weight of no patch at all: that of a patch at 2R.
const double kFloorWeight = std::exp(-2.0);

// One measured patch together with the output its device values need; `length` is the Euclidean
// length of `r`.
struct Residual {
    const Patch* patch;
    double wanted[3];  // the colour table's output that prints the patch
    double r[3];       // wanted minus today's output, device units
    double length;
};

template <typename T>
struct Grid {
    T* data;
    std::size_t g;
    double unit;  // table units per device unit
};

double Distance2(const double* a, const double* b) {
    return (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]);
}

}  // namespace

// The input that the input curves send to each node's table units, through
// the inverse of the tag's matrix.
std::vector<double> GridNodeColours(const LutTag& tag) {
    const std::size_t g = static_cast<std::size_t>(tag.clut.gridPoints);
    const bool sixteen = tag.precision == 16;
    std::vector<double> axis(3 * g);  // per node index, the three inputs in table units
    const IccTableInverse inverse(tag.inputTable);
    for (std::size_t n = 0; n < g; ++n) {
        // Node n of g sits at 255 n / (g - 1): with g = 33, node 16 is at 127.5. The inverse input
        // curves find the input that lands there, and for 16-bit tables that input is scaled by
        // 257.
        const double node = 255.0 * static_cast<double>(n) / static_cast<double>(g - 1);
        const double outputs[3] = {node, node, node};
        double inputs[3];
        inverse.FindInputs(outputs, outputs, inputs);
        for (int c = 0; c < 3; ++c) axis[3 * n + c] = sixteen ? inputs[c] * 257 : inputs[c];
    }
    std::vector<double> lab(3 * g * g * g);
    double* out = lab.data();
    for (std::size_t i = 0; i < g; ++i)
        for (std::size_t j = 0; j < g; ++j)
            for (std::size_t k = 0; k < g; ++k, out += 3) {
                // i, j and k pick each channel's input independently, matching the
                // first-input-slowest order of the samples.
                const double units[3] = {axis[3 * i], axis[3 * j + 1], axis[3 * k + 2]};
                TableUnitsToLab(out, units, sixteen);
                ApplyInverseMatrix(out, out, tag);
            }
    return lab;
}

namespace {

double Length(const double* r) { return std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]); }

// What the table gives today for each patch's measured colour, and how far
// that is, in the colour table's output, from what printed the patch.
std::vector<Residual> Residuals(const LutTag& tag, const PatchSet& measured) {
    std::vector<Residual> residuals;
    const IccTableInverse inverse(tag.outputTable);
    for (const Patch& p : measured.patches) {
        double clut[4], wanted[4];
        ProcessLutTag(nullptr, p.lab, tag, nullptr, nullptr, clut);
        // Device values are scaled by 2.55, so 100 becomes 255.
        const double printed[4] = {p.device[0] * 2.55, p.device[1] * 2.55, p.device[2] * 2.55, 0};
        // The output curves' inverse gives the colour table output that the curves send to the
        // printed values.
        inverse.FindInputs(printed, clut, wanted);
        Residual r{&p, {wanted[0], wanted[1], wanted[2]},
                   {wanted[0] - clut[0], wanted[1] - clut[1], wanted[2] - clut[2]}, 0};
        r.length = Length(r.r);
        residuals.push_back(r);
    }
    return residuals;
}

// Takes its copy by value so that nth_element may reorder it. For an even count it averages the
// middle element with the largest element below it: {4, 1, 3, 2} gives 3 and 2, so the median is
// 2.5. Empty input gives 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    const std::size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid), v.end());
    double m = v[mid];
    if (v.size() % 2 == 0) m = (m + *std::max_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid))) / 2;
    return m;
}

// The largest |v[n-1] - 2 v[n] + v[n+1]| along any axis whose middle node or
// either neighbour is marked.
template <typename T>
double Ripple(const Grid<T>& grid, const std::vector<char>& marked) {
    const std::size_t g = grid.g;
    double largest = 0;
    const std::size_t step[3] = {g * g, g, 1};
    for (std::size_t i = 0; i < g; ++i)
        for (std::size_t j = 0; j < g; ++j)
            for (std::size_t k = 0; k < g; ++k) {
                const std::size_t idx[3] = {i, j, k};
                const std::size_t n = (i * g + j) * g + k;
                for (int axis = 0; axis < 3; ++axis) {
                    // Nodes at either end of an axis have no second difference along it, so they
                    // are skipped.
                    if (idx[axis] == 0 || idx[axis] + 1 == g) continue;
                    const std::size_t s = step[axis];
                    if (!marked[n] && !marked[n - s] && !marked[n + s]) continue;
                    for (int c = 0; c < 3; ++c) {
                        const double second = static_cast<double>(grid.data[(n - s) * 3 + c]) -
                                              2 * static_cast<double>(grid.data[n * 3 + c]) +
                                              static_cast<double>(grid.data[(n + s) * 3 + c]);
                        // Dividing by the unit reports 16-bit tables in device units. For example,
                        // values 10, 14, 12 along an axis give |10 - 28 + 12| = 6.
                        largest = std::max(largest, std::fabs(second) / grid.unit);
                    }
                }
            }
    return largest;
}

template <typename T>
void Correct(LutTag& tag, const std::vector<Residual>& used, const CorrectionOptions& options,
             CorrectionReport& report) {
    const std::size_t g = static_cast<std::size_t>(tag.clut.gridPoints);
    const double unit = tag.precision == 16 ? 257 : 1;
    const double top = tag.precision == 16 ? 65535 : 255;
    Grid<T> grid{static_cast<T*>(tag.clut.data), g, unit};
    const std::vector<double> nodes = GridNodeColours(tag);
    const std::size_t count = g * g * g;
    // With R = 12, reach is 1296 (36 squared) and spread is 288, so a patch 12 away weighs
    // exp(-144/288) ≈ 0.61.
    const double reach = 9 * options.radius * options.radius;  // (3R)^2
    const double spread = 2 * options.radius * options.radius;

    // The box around the measured colours, 3R wider on every side: nodes
    // outside it are far from every patch.
    double low[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, high[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    // With no used patches the box stays inverted (low +inf, high -inf), so every node is skipped
    // and the table is left untouched.
    for (const Residual& r : used)
        for (int c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], r.patch->lab[c] - 3 * options.radius);
            high[c] = std::max(high[c], r.patch->lab[c] + 3 * options.radius);
        }

    std::vector<double> moved(3 * count, 0.0);
    std::vector<char> near(count, 0);
    for (std::size_t n = 0; n < count; ++n) {
        const double* lab = &nodes[3 * n];
        if (lab[0] < low[0] || lab[0] > high[0] || lab[1] < low[1] || lab[1] > high[1] || lab[2] < low[2] ||
            lab[2] > high[2])
            continue;
        double nearest = HUGE_VAL;
        for (const Residual& r : used) nearest = std::min(nearest, Distance2(lab, r.patch->lab));
        // The test is written negated so that a NaN distance also skips the node; nodes beyond 3R
        // of every patch keep their values exactly.
        if (!(nearest <= reach)) continue;
        near[n] = 1;
        double weights = 0, sum[3] = {};
        for (const Residual& r : used) {
            const double w = std::exp(-Distance2(lab, r.patch->lab) / spread);
            weights += w;
            for (int c = 0; c < 3; ++c) sum[c] += w * r.r[c];
        }
        // A node 12 away from a single patch, with R = 12 and damping 0.8, moves by 0.8 × 0.61 /
        // (0.135 + 0.61) ≈ 0.65 of that patch's residual. The floor weight keeps a node with only
        // faint neighbours from taking their full residual.
        for (int c = 0; c < 3; ++c) moved[3 * n + c] = options.damping * sum[c] / (kFloorWeight + weights);
    }

    // Ripple is measured over the same near set before and after the edit, so the two figures
    // compare like with like.
    report.rippleBefore = Ripple(grid, near);
    for (std::size_t n = 0; n < count; ++n) {
        if (!near[n]) continue;
        bool changed = false;
        for (int c = 0; c < 3; ++c) {
            T& v = grid.data[n * 3 + c];
            // Moves are in device units, and multiplying by unit turns them into table units (one
            // device unit is 257 steps in a 16-bit table). Adding 0.5 before floor rounds to the
            // nearest step.
            const double target = std::floor(static_cast<double>(v) + moved[3 * n + c] * unit + 0.5);
            // Non-finite targets, such as those from NaN inputs, leave the channel unchanged
            // instead of reaching the clamp and the cast.
            if (!std::isfinite(target)) continue;
            const double wanted = std::clamp(target, 0.0, top);
            const T value = static_cast<T>(wanted);
            if (value == v) continue;
            // The change is measured after clamping, so a channel pinned at 0 or top reports only
            // the distance it actually moved.
            report.largestChange = std::max(report.largestChange, std::fabs(wanted - static_cast<double>(v)) / unit);
            v = value;
            changed = true;
        }
        // Counts nodes, not channels: a node with all three channels moved counts once.
        report.nodesChanged += changed;
    }
    report.rippleAfter = Ripple(grid, near);
}

}  // namespace

CorrectionReport CorrectTable(LutTag& tag, const PatchSet& measured, const CorrectionOptions& options) {
    if (tag.precision != 8 && tag.precision != 16) throw Error("CorrectTable: Type not 8 or 16 bit.");
    if (tag.clut.inputChannels != 3 || tag.clut.outputChannels != 3 || tag.outputTable.channels != 3 ||
        tag.clut.gridPoints < 2)
        throw Error("CorrectTable: Not an RGB device table with three inputs.");
    if (!measured.hasDevice || !measured.hasColour)
        throw Error(measured.path + ": the measurements need device values and colours");
    // Negated range tests reject NaN options as well.
    if (!(options.damping > 0 && options.damping <= 1)) throw Error("CorrectTable: Damping must lie in (0, 1].");
    if (!(options.radius >= kMinRadius && options.radius <= kMaxRadius))
        throw Error("CorrectTable: Radius out of range.");

    const std::vector<Residual> all = Residuals(tag, measured);
    std::vector<double> lengths;
    for (const Residual& r : all) lengths.push_back(r.length);
    // Lengths {1, 2, 3, 10} give a median of 2.5 and a limit of 7.5, so the patch at 10 is
    // skipped.
    const double limit = 3 * Median(lengths);
    CorrectionReport report;
    std::vector<Residual> used;
    for (const Residual& r : all) {
        // A zero median makes the limit 0, and then no patch is skipped.
        if (limit > 0 && r.length > limit)
            report.outliers.push_back({r.patch->id, r.length});
        else
            used.push_back(r);
    }
    report.used = used.size();
    for (const Residual& r : used) {
        // Dividing each term by the count builds the mean in one pass; with no used patches the
        // loop never runs and both figures stay 0.
        report.meanBefore += r.length / static_cast<double>(used.size());
        report.maxBefore = std::max(report.maxBefore, r.length);
    }
    // The precision picks the sample type, so the table's raw samples are read and written at
    // their own width.
    if (tag.precision == 16)
        Correct<uint16_t>(tag, used, options, report);
    else
        Correct<uint8_t>(tag, used, options, report);

    // What the corrected table predicts: the same wanted outputs against
    // its new answers.
    for (const Residual& r : used) {
        double clut[4];
        ProcessLutTag(nullptr, r.patch->lab, tag, nullptr, nullptr, clut);
        // `wanted` is not recomputed: Correct leaves the output curves untouched, so only the
        // colour table's answer has changed.
        const double rest[3] = {r.wanted[0] - clut[0], r.wanted[1] - clut[1], r.wanted[2] - clut[2]};
        const double length = Length(rest);
        report.meanAfter += length / static_cast<double>(used.size());
        report.maxAfter = std::max(report.maxAfter, length);
        report.worst.push_back({r.patch->id, r.length, length});
    }
    const std::size_t listed = std::min(report.worst.size(), kWorstResiduals);
    // partial_sort orders only the first `listed` entries, and the resize then drops the rest.
    std::partial_sort(report.worst.begin(), report.worst.begin() + static_cast<std::ptrdiff_t>(listed),
                      report.worst.end(), [](const PatchResidual& a, const PatchResidual& b) { return a.before > b.before; });
    report.worst.resize(listed);
    return report;
}
