#pragma once
// Colour differences from LittleCMS (dE76, dE94, dE2000) and the summary
// statistics the reports give of them. LittleCMS's dE94 weights chroma and
// hue by 1 + 0.048 C and 1 + 0.014 C with C the geometric mean of the two
// chromas, so it is symmetric and close to, not equal to, the graphic arts
// form (0.045, 0.015, the reference's chroma).
#include <cstddef>
#include <span>

// Two Lab colours (D50, L 0..100).
double DeltaE76(const double* lab1, const double* lab2);
double DeltaE94(const double* reference, const double* sample);
double DeltaE2000(const double* lab1, const double* lab2);

struct Statistics {
    double mean = 0, median = 0, p95 = 0, max = 0;
    std::size_t count = 0;
};

// Mean, median, 95th percentile (linear between the two nearest ranks) and
// largest of `values`; all zero when there are none.
Statistics Summarise(std::span<const double> values);
