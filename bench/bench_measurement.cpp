// Speed of the measurement commands' work: correcting the sample profile's
// 33-grid lut16 device table from 1,000 measured patches, and verifying
// 1,000 patches (both files read and checked, differences and statistics).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "document/profile_document.h"
#include "measurement/chart.h"
#include "measurement/measurement_file.h"
#include "measurement/profile_transform.h"
#include "measurement/table_correction.h"
#include "measurement/verification.h"

namespace {

std::string ProfilePath() {
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/bench/")) + "/samples/profiles/sample-printer.icm";
}

// A 1,000-patch chart of the sample profile and its measurements on a
// printer whose red and blue drifted (red to the power 1.15, blue 0.9).
struct Loop {
    PatchSet chart, measured;
    Loop() {
        chart = MakeChart(ProfilePath(), {1000, 1});
        measured = chart;
        const ProfileTransform truth(ProfilePath(), ProfileTransform::DeviceToLab);
        for (Patch& p : measured.patches) {
            const double drifted[3] = {std::pow(p.device[0] / 100, 1.15), p.device[1] / 100,
                                       std::pow(p.device[2] / 100, 0.9)};
            truth.Apply(drifted, p.lab, 1);
            FillXyzFromLab(p);
        }
    }
};

const Loop& TheLoop() {
    static const Loop loop;
    return loop;
}

void BM_Correct33GridFrom1000Patches(benchmark::State& state) {
    const Loop& loop = TheLoop();
    ProfileDocument document;
    if (!document.Open(ProfilePath().c_str()) || document.profileLut.clut.gridPoints != 33) {
        state.SkipWithError("the sample profile's device table is not a 33-grid table");
        return;
    }
    for (auto _ : state) {
        OwnedLutTag work(document.profileLut);
        const CorrectionReport report = CorrectTable(work.tag(), loop.measured, {});
        benchmark::DoNotOptimize(report.nodesChanged);
    }
}
BENCHMARK(BM_Correct33GridFrom1000Patches)->Unit(benchmark::kMillisecond);

void BM_Verify1000Patches(benchmark::State& state) {
    const Loop& loop = TheLoop();
    const std::string chartText = ChartText(loop.chart, "bench");
    const std::string measuredText = ChartText(loop.measured, "bench");
    for (auto _ : state) {
        const PatchSet chart = ParsePatchText(chartText, "chart", kNeedColour);
        PatchSet measured = ParsePatchText(measuredText, "measured", kNeedDevice | kNeedColour);
        NormaliseToPaperWhite(measured);
        const Verification v = Verify(chart, measured);
        benchmark::DoNotOptimize(v.de2000.mean);
    }
}
BENCHMARK(BM_Verify1000Patches)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
