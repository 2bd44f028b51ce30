// velmora chart, verify, correct and diff: the loop of printing a chart,
// measuring it, judging the profile, correcting its device table and
// seeing what the correction changed.
#include "cli/measurement_commands.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/document_access.h"
#include "cli/json_text.h"
#include "hostapi/error.h"
#include "measurement/chart.h"
#include "measurement/measurement_file.h"
#include "measurement/profile_difference.h"
#include "measurement/table_correction.h"
#include "measurement/verification.h"

namespace {

constexpr NumberArgument kPatches{"--patches", kMinChartPatches, kMaxChartPatches, true};
constexpr NumberArgument kSeed{"--seed", 0, 4294967295.0, true};
constexpr NumberArgument kMaxMean{"--max-mean", 0, 1000}, kMax{"--max", 0, 1000};
constexpr NumberArgument kDamping{"--damping", 0.01, 1};
constexpr NumberArgument kRadius{"--radius", kMinRadius, kMaxRadius};
// Points across each slice of the difference picture.
constexpr int kSliceSize = 200;

// "-o FILE" taken out of `args`; the rest is left for CommandLine.
struct Output {
    std::vector<std::string_view> rest;
    std::string_view path;
    bool ok = true;
};

Output TakeOutput(std::span<const std::string_view> args) {
    Output o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "-o") {
            o.rest.push_back(args[i]);
        } else if (i + 1 < args.size() && o.path.empty()) {
            o.path = args[++i];
        } else {
            o.ok = false;
        }
    }
    return o;
}

// The measurements of a print, relative to its paper unless `absolute`.
PatchSet ReadMeasurements(std::string_view path, bool absolute) {
    PatchSet set = ReadPatchFile(std::string(path), kNeedDevice | kNeedColour);
    if (!absolute) NormaliseToPaperWhite(set);
    return set;
}

void PrintNormalisation(const PatchSet& set, bool json) {
    if (!set.normalised) return;
    std::fprintf(json ? stderr : stdout, "%snormalised to the paper white XYZ %.4f %.4f %.4f%s\n", json ? "velmora: " : "",
                 set.paperWhite[0], set.paperWhite[1], set.paperWhite[2], json ? " (--absolute keeps it)" : "");
}

std::string JsonStatistics(const Statistics& s) {
    char text[160];
    std::snprintf(text, sizeof text, "{\"mean\":%.4f,\"median\":%.4f,\"p95\":%.4f,\"max\":%.4f,\"count\":%zu}", s.mean,
                  s.median, s.p95, s.max, s.count);
    return text;
}

void PrintStatistics(const char* name, const Statistics& s) {
    if (s.count == 0) {
        std::printf("%-22s no patches\n", name);
        return;
    }
    std::printf("%-22s mean %6.2f  median %6.2f  p95 %6.2f  max %6.2f  (%zu)\n", name, s.mean, s.median, s.p95, s.max,
                s.count);
}

std::string JsonLab(const double* lab) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.4f,%.4f,%.4f]", lab[0], lab[1], lab[2]);
    return text;
}

}  // namespace

int RunChart(std::span<const std::string_view> args) {
    const Output output = TakeOutput(args);
    const CommandLine line(output.rest, {"--patches=", "--seed="});
    if (!output.ok || !line.ok || line.operands.size() != 1 || output.path.empty()) return kExitUsage;
    ChartOptions options;
    double number;
    if (line.Has("--patches")) {
        if (!ParseArgument(line.Value("--patches"), kPatches, number)) return kExitUsage;
        options.patches = static_cast<int>(number);
    }
    if (line.Has("--seed")) {
        if (!ParseArgument(line.Value("--seed"), kSeed, number)) return kExitUsage;
        options.seed = static_cast<uint64_t>(number);
    }
    try {
        const std::string profile(line.operands[0]);
        const PatchSet chart = MakeChart(profile, options);
        // The chart names its profile by file name, not by where it lies.
        WriteWholeFile(std::string(output.path), ChartText(chart, std::filesystem::path(profile).filename().string()));
        std::printf("%zu patches written to %.*s\n", chart.patches.size(), static_cast<int>(output.path.size()),
                    output.path.data());
    } catch (const Error& error) {
        return ReportFailure(error.what());
    }
    return 0;
}

int RunVerify(std::span<const std::string_view> args) {
    const CommandLine line(args, {"--json", "--max-mean=", "--max=", "--absolute"});
    if (!line.ok || line.operands.size() != 3) return kExitUsage;
    double maxMean = -1, maxDe = -1;
    if (line.Has("--max-mean") && !ParseArgument(line.Value("--max-mean"), kMaxMean, maxMean)) return kExitUsage;
    if (line.Has("--max") && !ParseArgument(line.Value("--max"), kMax, maxDe)) return kExitUsage;
    const bool json = line.Has("--json");
    Verification v;
    PatchSet measured;
    try {
        // The profile must be one the editor reads; its A2B gave the targets.
        ProfileDocument document;
        if (!OpenDocument(document, line.operands[0], true)) return kExitFailed;
        const PatchSet chart = ReadPatchFile(std::string(line.operands[1]), kNeedColour);
        measured = ReadMeasurements(line.operands[2], line.Has("--absolute"));
        v = Verify(chart, measured);
    } catch (const Error& error) {
        return ReportFailure(error.what());
    }
    PrintNormalisation(measured, json);
    if (json) {
        std::printf("{\"patches\":%zu,\"notMeasured\":%zu,\"notInChart\":%zu,", v.patches.size(), v.notMeasured,
                    v.notInChart);
        std::printf("\"de2000\":%s,\"de76\":%s,\"de94\":%s,\"neutrals\":%s,", JsonStatistics(v.de2000).c_str(),
                    JsonStatistics(v.de76).c_str(), JsonStatistics(v.de94).c_str(),
                    JsonStatistics(v.neutral2000).c_str());
        const double bounds[4] = {0, kBandBounds[0], kBandBounds[1], 100};
        std::printf("\"lightness\":[");
        for (int b = 0; b < 3; ++b)
            std::printf("%s{\"from\":%.2f,\"to\":%.2f,\"de2000\":%s}", b ? "," : "", bounds[b], bounds[b + 1],
                        JsonStatistics(v.band2000[b]).c_str());
        std::printf("],\"worst\":[");
        for (std::size_t i = 0; i < v.worst.size(); ++i) {
            const PatchDifference& d = v.worst[i];
            std::printf("%s{\"id\":%s,\"target\":%s,\"measured\":%s,\"de2000\":%.4f,\"de76\":%.4f,\"de94\":%.4f}",
                        i ? "," : "", JsonString(d.id).c_str(), JsonLab(d.target).c_str(), JsonLab(d.measured).c_str(),
                        d.de2000, d.de76, d.de94);
        }
        std::printf("]}\n");
    } else {
        std::printf("patches: %zu matched", v.patches.size());
        if (v.notMeasured) std::printf(", %zu of the chart not measured", v.notMeasured);
        if (v.notInChart) std::printf(", %zu measured not in the chart", v.notInChart);
        std::printf("\n");
        PrintStatistics("dE2000", v.de2000);
        PrintStatistics("dE76", v.de76);
        PrintStatistics("dE94", v.de94);
        PrintStatistics("dE2000 neutrals C*<5", v.neutral2000);
        PrintStatistics("dE2000 L 0-33", v.band2000[0]);
        PrintStatistics("dE2000 L 33-67", v.band2000[1]);
        PrintStatistics("dE2000 L 67-100", v.band2000[2]);
        std::printf("worst patches:\n  %-8s %-24s %-24s %s\n", "id", "target L a b", "measured L a b", "dE2000");
        for (const PatchDifference& d : v.worst)
            std::printf("  %-8s %7.2f %7.2f %7.2f  %7.2f %7.2f %7.2f  %6.2f\n", d.id.c_str(), d.target[0],
                        d.target[1], d.target[2], d.measured[0], d.measured[1], d.measured[2], d.de2000);
    }
    int status = 0;
    if (maxMean >= 0 && v.de2000.mean > maxMean) {
        std::fprintf(stderr, "velmora: mean dE2000 %.2f exceeds --max-mean %g\n", v.de2000.mean, maxMean);
        status = kExitFailed;
    }
    if (maxDe >= 0 && v.de2000.max > maxDe) {
        std::fprintf(stderr, "velmora: largest dE2000 %.2f exceeds --max %g\n", v.de2000.max, maxDe);
        status = kExitFailed;
    }
    return status;
}

int RunCorrect(std::span<const std::string_view> args) {
    const Output output = TakeOutput(args);
    const CommandLine line(output.rest, {"--damping=", "--radius=", "--json", "--dry-run", "--absolute"});
    const bool dryRun = line.Has("--dry-run");
    if (!output.ok || !line.ok || line.operands.size() != 2 || (output.path.empty() && !dryRun)) return kExitUsage;
    CorrectionOptions options;
    if (line.Has("--damping") && !ParseArgument(line.Value("--damping"), kDamping, options.damping)) return kExitUsage;
    if (line.Has("--radius") && !ParseArgument(line.Value("--radius"), kRadius, options.radius)) return kExitUsage;
    const bool json = line.Has("--json");
    ProfileDocument document;
    if (!OpenDocument(document, line.operands[0])) return kExitFailed;
    CorrectionReport r;
    PatchSet measured;
    try {
        measured = ReadMeasurements(line.operands[1], line.Has("--absolute"));
        r = CorrectTable(document.workLut.tag(), measured, options);
    } catch (const Error& error) {
        return ReportFailure(error.what());
    }
    PrintNormalisation(measured, json);
    if (json) {
        std::printf("{\"used\":%zu,\"skipped\":[", r.used);
        for (std::size_t i = 0; i < r.outliers.size(); ++i)
            std::printf("%s{\"id\":%s,\"residual\":%.4f}", i ? "," : "", JsonString(r.outliers[i].id).c_str(),
                        r.outliers[i].residual);
        std::printf("],\"damping\":%g,\"radius\":%g,\"residual\":{\"before\":{\"mean\":%.4f,\"max\":%.4f},"
                    "\"after\":{\"mean\":%.4f,\"max\":%.4f}},\"nodesChanged\":%zu,\"largestChange\":%.4f,"
                    "\"ripple\":{\"before\":%.4f,\"after\":%.4f},\"written\":%s}\n",
                    options.damping, options.radius, r.meanBefore, r.maxBefore, r.meanAfter, r.maxAfter,
                    r.nodesChanged, r.largestChange, r.rippleBefore, r.rippleAfter, dryRun ? "false" : "true");
    } else {
        std::printf("patches: %zu used, %zu skipped as outliers\n", r.used, r.outliers.size());
        for (const SkippedPatch& s : r.outliers) std::printf("  skipped %s (residual %.2f)\n", s.id.c_str(), s.residual);
        std::printf("damping %g, radius %g\n", options.damping, options.radius);
        std::printf("residual (device units): before mean %.2f max %.2f, predicted after mean %.2f max %.2f\n",
                    r.meanBefore, r.maxBefore, r.meanAfter, r.maxAfter);
        std::printf("nodes changed: %zu, largest change %.2f\n", r.nodesChanged, r.largestChange);
        std::printf("ripple (largest second difference): before %.2f, after %.2f\n", r.rippleBefore, r.rippleAfter);
        if (dryRun) std::printf("dry run: nothing written\n");
    }
    return dryRun ? 0 : SaveDocument(document, output.path);
}

int RunDiff(std::span<const std::string_view> args) {
    const CommandLine line(args, {"--json", "--png="});
    if (!line.ok || line.operands.size() != 2) return kExitUsage;
    const bool json = line.Has("--json");
    const std::string png(line.Value("--png"));
    if (line.Has("--png") && png.empty()) return RefuseArgument("--png needs a file name");
    ProfileDifference d;
    try {
        d = CompareProfiles(std::string(line.operands[0]), std::string(line.operands[1]), png.empty() ? 0 : kSliceSize);
        if (!png.empty()) WriteDifferencePicture(d, png);
    } catch (const Error& error) {
        return ReportFailure(error.what());
    }
    const TableChange& t = d.table;
    if (json) {
        std::printf("{\"sameShape\":%s,\"nodes\":%zu,\"nodesChanged\":%zu,\"largestChange\":%.4f,\"meanChange\":%.4f,"
                    "\"curvesChanged\":%s,\"de2000\":%s}\n",
                    t.sameShape ? "true" : "false", t.nodes, t.nodesChanged, t.largestChange, t.meanChange,
                    t.curvesChanged ? "true" : "false", JsonStatistics(d.de2000).c_str());
        return 0;
    }
    if (t.sameShape)
        std::printf("nodes changed: %zu of %zu, largest change %.2f, mean change %.2f (device units)%s\n",
                    t.nodesChanged, t.nodes, t.largestChange, t.meanChange,
                    t.curvesChanged ? "; curves changed too" : "");
    else
        std::printf("device tables of different shapes: nodes not compared\n");
    PrintStatistics("dE2000 in A's gamut", d.de2000);
    if (!png.empty()) std::printf("picture written to %s\n", png.c_str());
    return 0;
}
