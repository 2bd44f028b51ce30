/*
 * Wraps the LittleCMS colour-difference formulas so they take plain Lab arrays, and reduces a list
 * of differences to summary statistics. Summarise sorts one copy of the values and reads the
 * median, the 95th percentile and the maximum from that sorted copy.
 */
#include "measurement/colour_difference.h"

#include <lcms2.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

cmsCIELab Lab(const double* v) { return {v[0], v[1], v[2]}; }

// The value at `fraction` of the way through the sorted `v`, interpolated
// between the ranks on either side.
double Quantile(const std::vector<double>& v, double fraction) {
    // The fraction is turned into a fractional rank. For five values and 0.95, at is 3.8, so the
    // result is v[3] plus 0.8 of the step to v[4]. With a single value, low + 1 reaches the size
    // and that value is returned.
    const double at = fraction * static_cast<double>(v.size() - 1);
    const std::size_t low = static_cast<std::size_t>(at);
    if (low + 1 >= v.size()) return v.back();
    return v[low] + (v[low + 1] - v[low]) * (at - static_cast<double>(low));
}

}  // namespace

double DeltaE76(const double* lab1, const double* lab2) {
    const cmsCIELab a = Lab(lab1), b = Lab(lab2);
    return cmsDeltaE(&a, &b);
}

double DeltaE94(const double* reference, const double* sample) {
    const cmsCIELab a = Lab(reference), b = Lab(sample);
    return cmsCIE94DeltaE(&a, &b);
}

double DeltaE2000(const double* lab1, const double* lab2) {
    const cmsCIELab a = Lab(lab1), b = Lab(lab2);
    return cmsCIE2000DeltaE(&a, &b, 1, 1, 1);
}

Statistics Summarise(std::span<const double> values) {
    Statistics s;
    if (values.empty()) return s;
    std::vector<double> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    s.count = sorted.size();
    // The empty case has already returned, so count is at least 1 here.
    s.mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(s.count);
    s.median = Quantile(sorted, 0.5);
    s.p95 = Quantile(sorted, 0.95);
    s.max = sorted.back();
    return s;
}
