/*
 * Matches each chart patch to the measurement with the same id through a hash map and computes
 * dE76, dE94 and dE2000 for each pair. Each dE2000 also goes into the neutral list and into one
 * lightness band before all the lists are summarised. The ten largest dE2000 are copied out,
 * largest first.
 */
#include "measurement/verification.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "hostapi/error.h"

Verification Verify(const PatchSet& chart, const PatchSet& measured) {
    std::unordered_map<std::string, const Patch*> byId;
    byId.reserve(measured.patches.size());
    // emplace keeps the first measurement of a repeated id and ignores later ones.
    for (const Patch& p : measured.patches) byId.emplace(p.id, &p);

    Verification v;
    std::vector<double> de76, de94, de2000, neutral, band[3];
    for (const Patch& target : chart.patches) {
        const auto found = byId.find(target.id);
        if (found == byId.end()) {
            ++v.notMeasured;
            continue;
        }
        PatchDifference d{target.id, {}, {}, 0, 0, 0};
        std::copy_n(target.lab, 3, d.target);
        std::copy_n(found->second->lab, 3, d.measured);
        d.de76 = DeltaE76(d.target, d.measured);
        d.de94 = DeltaE94(d.target, d.measured);
        d.de2000 = DeltaE2000(d.target, d.measured);
        de76.push_back(d.de76);
        de94.push_back(d.de94);
        de2000.push_back(d.de2000);
        if (std::hypot(d.target[1], d.target[2]) < kNeutralChroma) neutral.push_back(d.de2000);
        // The two comparisons add up to the band index: L = 20 gives 0, L = 50 gives 1 + 0 = 1,
        // and L = 70 gives 2.
        band[(d.target[0] >= kBandBounds[0]) + (d.target[0] >= kBandBounds[1])].push_back(d.de2000);
        v.patches.push_back(d);
    }
    if (v.patches.empty())
        throw Error(measured.path + ": no patch id of the measurements is in the chart " + chart.path);
    v.notInChart = measured.patches.size() - v.patches.size();
    v.de76 = Summarise(de76);
    v.de94 = Summarise(de94);
    v.de2000 = Summarise(de2000);
    v.neutral2000 = Summarise(neutral);
    for (int b = 0; b < 3; ++b) v.band2000[b] = Summarise(band[b]);
    v.worst = v.patches;
    // With fewer than ten matches, all of them are kept.
    const std::size_t keep = std::min<std::size_t>(10, v.worst.size());
    std::partial_sort(v.worst.begin(), v.worst.begin() + static_cast<std::ptrdiff_t>(keep), v.worst.end(),
                      [](const PatchDifference& a, const PatchDifference& b) { return a.de2000 > b.de2000; });
    v.worst.resize(keep);
    return v;
}
