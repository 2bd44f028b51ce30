#pragma once
// Colour differences from LittleCMS (dE76, dE94 for graphic arts, dE2000)
// and the summary statistics the reports give of them.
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
