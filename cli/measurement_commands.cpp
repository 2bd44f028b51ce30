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
#include "measurement/report_text.h"
#include "measurement/table_correction.h"
#include "measurement/verification.h"

namespace {

constexpr NumberArgument kPatches{"--patches", kMinChartPatches, kMaxChartPatches, true};
// The seed is whole and at most 2^32 - 1, so the cast to uint64_t is exact.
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
    // False when "-o" is the last argument or appears a second time.
    bool ok = true;
};

// "-o" is not a "--" option, so CommandLine would count it and its path as operands; it is taken
// out first. "-o a.ti1 -o b.ti1" keeps a.ti1 and clears ok.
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

// Prints only when the measurements were normalised; with --json the note goes to standard error
// so that standard output stays one JSON value.
void PrintNormalisation(const PatchSet& set, bool json) {
    if (!set.normalised) return;
    if (json) {
        std::string text = NormalisationText(set);
        // The note ends with a newline, which is dropped here because the fprintf format adds its
        // own text and newline.
        text.pop_back();  // its newline
        std::fprintf(stderr, "velmora: %s (--absolute keeps it)\n", text.c_str());
    } else {
        std::fputs(NormalisationText(set).c_str(), stdout);
    }
}

std::string JsonStatistics(const Statistics& s) {
    char text[160];
    std::snprintf(text, sizeof text, "{\"mean\":%.4f,\"median\":%.4f,\"p95\":%.4f,\"max\":%.4f,\"count\":%zu}", s.mean,
                  s.median, s.p95, s.max, s.count);
    return text;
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
    // Exactly one operand, the profile, and an output path are required.
    if (!output.ok || !line.ok || line.operands.size() != 1 || output.path.empty()) return kExitUsage;
    ChartOptions options;
    double number;
    if (line.Has("--patches")) {
        if (!ParseArgument(line.Value("--patches"), kPatches, number)) return kExitUsage;
        // --patches was checked whole and within the chart limits, so the cast is exact.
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
    // -1 means no threshold was given; the checks below test for >= 0.
    double maxMean = -1, maxDe = -1;
    if (line.Has("--max-mean") && !ParseArgument(line.Value("--max-mean"), kMaxMean, maxMean)) return kExitUsage;
    if (line.Has("--max") && !ParseArgument(line.Value("--max"), kMax, maxDe)) return kExitUsage;
    const bool json = line.Has("--json");
    Verification v;
    PatchSet measured;
    try {
        // The profile must be one the editor reads; its A2B gave the targets.
        ProfileDocument document;
        // The profile is opened read-only, so CMYK printer profiles are accepted too.
        if (!OpenDocument(document, line.operands[0], true)) return kExitFailed;
        const PatchSet chart = ReadPatchFile(std::string(line.operands[1]), kNeedColour);
        // --absolute is handed to ReadMeasurements, and PrintNormalisation reports below when the
        // set was normalised.
        measured = ReadMeasurements(std::string(line.operands[2]), line.Has("--absolute"));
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
        // Three lightness bands: 0 to kBandBounds[0], kBandBounds[0] to kBandBounds[1], and
        // kBandBounds[1] to 100.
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
        std::fputs(VerificationText(v).c_str(), stdout);
    }
    // The report is printed whether or not a threshold fails; a mean of 2.3 with --max-mean 2 adds
    // a message on standard error and exits 1.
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
    // Two operands, PROFILE and MEAS.ti3, are required, and -o may be left out only with
    // --dry-run.
    if (!output.ok || !line.ok || line.operands.size() != 2 || (output.path.empty() && !dryRun)) return kExitUsage;
    CorrectionOptions options;
    // Parsed values go straight into `options`, so defaults stand when the flags are absent.
    if (line.Has("--damping") && !ParseArgument(line.Value("--damping"), kDamping, options.damping)) return kExitUsage;
    if (line.Has("--radius") && !ParseArgument(line.Value("--radius"), kRadius, options.radius)) return kExitUsage;
    const bool json = line.Has("--json");
    ProfileDocument document;
    // The profile is opened for editing before any measurement is read, so an unsuitable profile
    // fails first.
    if (!OpenDocument(document, line.operands[0])) return kExitFailed;
    CorrectionReport r;
    PatchSet measured;
    try {
        measured = ReadMeasurements(std::string(line.operands[1]), line.Has("--absolute"));
        // The report `r` feeds both the JSON and the text output below.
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
        std::fputs(CorrectionText(r, options).c_str(), stdout);
        if (dryRun) std::printf("dry run: nothing written\n");
    }
    // A dry run exits 0 without writing; otherwise the exit status is SaveDocument's.
    return dryRun ? 0 : SaveDocument(document, output.path);
}

int RunDiff(std::span<const std::string_view> args) {
    const CommandLine line(args, {"--json", "--png="});
    if (!line.ok || line.operands.size() != 2) return kExitUsage;
    const bool json = line.Has("--json");
    // Value is empty both when --png is absent and for "--png=", so Has separates the refused
    // empty name from no picture.
    const std::string png(line.Value("--png"));
    if (line.Has("--png") && png.empty()) return RefuseArgument("--png needs a file name");
    ProfileDifference d;
    try {
        // A slice size of 0 when no picture is wanted.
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
    // Node counts are compared only for tables of the same shape; the dE2000 line follows in
    // either case.
    if (t.sameShape)
        std::printf("nodes changed: %zu of %zu, largest change %.2f, mean change %.2f (device units)%s\n",
                    t.nodesChanged, t.nodes, t.largestChange, t.meanChange,
                    t.curvesChanged ? "; curves changed too" : "");
    else
        std::printf("device tables of different shapes: nodes not compared\n");
    std::fputs(StatisticsLine("dE2000 in A's gamut", d.de2000).c_str(), stdout);
    if (!png.empty()) std::printf("picture written to %s\n", png.c_str());
    return 0;
}
