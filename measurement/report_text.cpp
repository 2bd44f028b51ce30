/*
 * Formats verification results, correction reports, statistics and paper normalisation as lines of
 * plain text. All of them go through one helper that appends printf-style output to a string. Each
 * public function builds its own string and returns it. VerificationText reuses StatisticsLine for
 * every statistic, so all those lines share one column layout.
 */
#include "measurement/report_text.h"

#include <cstdio>

namespace {

// Appends printf-formatted text of any length (patch ids come from files).
template <typename... Args>
void Append(std::string& text, const char* format, Args... args) {
    // A first call with no buffer only measures the output; an encoding error or empty output
    // leaves `text` unchanged.
    const int n = std::snprintf(nullptr, 0, format, args...);
    if (n <= 0) return;
    const std::size_t start = text.size();
    // One extra byte holds the zero that snprintf always writes, so the whole text fits and none
    // of it is cut off.
    text.resize(start + static_cast<std::size_t>(n) + 1);
    std::snprintf(text.data() + start, static_cast<std::size_t>(n) + 1, format, args...);
    text.pop_back();  // snprintf's terminating zero
}

}  // namespace

std::string StatisticsLine(const char* name, const Statistics& s) {
    std::string text;
    // A count of zero gets its own wording instead of mean and median figures for nothing.
    if (s.count == 0)
        Append(text, "%-22s no patches\n", name);
    else
        Append(text, "%-22s mean %6.2f  median %6.2f  p95 %6.2f  max %6.2f  (%zu)\n", name, s.mean, s.median, s.p95,
               s.max, s.count);
    return text;
}

std::string VerificationText(const Verification& v) {
    std::string text;
    Append(text, "patches: %zu matched", v.patches.size());
    // The two unmatched counts appear only when they are non-zero.
    if (v.notMeasured) Append(text, ", %zu of the chart not measured", v.notMeasured);
    if (v.notInChart) Append(text, ", %zu measured not in the chart", v.notInChart);
    text += "\n";
    text += StatisticsLine("dE2000", v.de2000);
    text += StatisticsLine("dE76", v.de76);
    text += StatisticsLine("dE94", v.de94);
    text += StatisticsLine("dE2000 neutrals C*<5", v.neutral2000);
    text += StatisticsLine("dE2000 L 0-33", v.band2000[0]);
    text += StatisticsLine("dE2000 L 33-67", v.band2000[1]);
    text += StatisticsLine("dE2000 L 67-100", v.band2000[2]);
    Append(text, "worst patches:\n  %-8s %-24s %-24s %s\n", "id", "target L a b", "measured L a b", "dE2000");
    for (const PatchDifference& d : v.worst)
        Append(text, "  %-8s %7.2f %7.2f %7.2f  %7.2f %7.2f %7.2f  %6.2f\n", d.id.c_str(), d.target[0], d.target[1],
               d.target[2], d.measured[0], d.measured[1], d.measured[2], d.de2000);
    return text;
}

std::string CorrectionText(const CorrectionReport& r, const CorrectionOptions& options) {
    std::string text;
    Append(text, "patches: %zu used, %zu skipped as outliers\n", r.used, r.outliers.size());
    for (const SkippedPatch& s : r.outliers)
        Append(text, "  skipped %s (residual %.2f)\n", s.id.c_str(), s.residual);
    Append(text, "damping %g, radius %g\n", options.damping, options.radius);
    Append(text, "residual (device units): before mean %.2f max %.2f, predicted after mean %.2f max %.2f\n",
           r.meanBefore, r.maxBefore, r.meanAfter, r.maxAfter);
    // The worst-patch table, header included, is left out when no patch was used.
    if (!r.worst.empty()) {
        Append(text, "worst patches:\n  %-8s %8s %8s\n", "id", "before", "after");
        for (const PatchResidual& p : r.worst) Append(text, "  %-8s %8.2f %8.2f\n", p.id.c_str(), p.before, p.after);
    }
    Append(text, "nodes changed: %zu, largest change %.2f\n", r.nodesChanged, r.largestChange);
    Append(text, "ripple (largest second difference): before %.2f, after %.2f\n", r.rippleBefore, r.rippleAfter);
    return text;
}

std::string NormalisationText(const PatchSet& set) {
    std::string text;
    // Sets that are not normalised give an empty string, so appending the result adds nothing.
    if (set.normalised)
        Append(text, "normalised to the paper white XYZ %.4f %.4f %.4f\n", set.paperWhite[0], set.paperWhite[1],
               set.paperWhite[2]);
    return text;
}
