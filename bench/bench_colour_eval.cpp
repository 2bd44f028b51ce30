// Evaluation speed of a printer profile's 33-grid lut16 device table, beside
// LittleCMS evaluating the same tag, and the host colour services' rate.
#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "colour/color_conversions.h"
#include "colour/lut_evaluation.h"
#include "host/services/color_services.h"
#include "profile/icc_profile.h"

namespace {

// The sample profile's B2A tags are lut16 with 33 grid points.
std::string ProfilePath() {
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/bench/")) + "/samples/profiles/sample-printer.icm";
}

constexpr uint32_t kTag = icSigBToA1Tag;

// Two sets of 4096 colours: scattered uniformly over the Lab ranges (every
// lookup far from the last, the hardest case for caches), and swept as the
// editors and the preview ask for them (the graph's lightness sweeps, an
// image's neighbouring pixels).
enum ColourSet { kScattered = 0, kSwept = 1 };

std::vector<std::array<double, 3>> LabColours(int set) {
    std::vector<std::array<double, 3>> colours;
    if (set == kScattered) {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> l(0, 100), ab(-128, 127);
        for (int i = 0; i < 4096; ++i) colours.push_back({l(random), ab(random), ab(random)});
    } else {
        for (int sweep = 0; sweep < 16; ++sweep)
            for (int i = 0; i < 256; ++i)
                colours.push_back({i * 100.0 / 255, sweep * 12.0 - 90, 60 - sweep * 9.0 + i * 0.1});
    }
    return colours;
}

void BM_ProcessLutTag(benchmark::State& state) {
    icDataClass profile;
    LutTag tag{};
    if (!profile.ReadProfile(ProfilePath().c_str()) || !profile.GetLutTag(&tag, kTag) ||
        tag.clut.gridPoints != 33 || tag.precision != 16) {
        state.SkipWithError("no 33-grid lut16 tag in the sample profile");
        return;
    }
    const auto colours = LabColours(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const auto& lab : colours) {
            double out[4];
            ProcessLutTag(out, lab.data(), tag);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * colours.size());
}
BENCHMARK(BM_ProcessLutTag)->ArgName("swept")->Arg(kScattered)->Arg(kSwept);

void BM_LittleCMSPipelineEvalFloat(benchmark::State& state) {
    cmsHPROFILE profile = cmsOpenProfileFromFile(ProfilePath().c_str(), "r");
    const auto* pipeline =
        profile ? static_cast<const cmsPipeline*>(cmsReadTag(profile, cmsTagSignature(kTag))) : nullptr;
    if (!pipeline) {
        state.SkipWithError("LittleCMS cannot read the sample profile's tag");
        if (profile) cmsCloseProfile(profile);
        return;
    }
    // The same colours in the tag's 0..1 input encoding.
    std::vector<std::array<float, 3>> colours;
    for (const auto& lab : LabColours(static_cast<int>(state.range(0))))
        colours.push_back({float(lab[0] / 100), float((lab[1] + 128) / 255), float((lab[2] + 128) / 255)});
    for (auto _ : state) {
        for (const auto& in : colours) {
            float out[4];
            cmsPipelineEvalFloat(in.data(), out, pipeline);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * colours.size());
    cmsCloseProfile(profile);
}
BENCHMARK(BM_LittleCMSPipelineEvalFloat)->ArgName("swept")->Arg(kScattered)->Arg(kSwept);

// Conversions per second through the host's colour services, as the
// preview and the table initialisation make them: the same colours round
// after round, so from the second round on the host answers from memory.
template <void (*Convert)(double*, const double*, ColorServicesProc)>
void BM_ColorServices(benchmark::State& state) {
    std::vector<std::array<double, 4>> colours;
    for (const auto& lab : LabColours(kScattered)) colours.push_back({lab[0], lab[1], lab[2], 0});
    double scratch[4];
    Convert(scratch, colours[0].data(), HostColorServices);  // builds the transform once
    for (auto _ : state) {
        for (const auto& in : colours) {
            double out[4];
            Convert(out, in.data(), HostColorServices);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * colours.size());
}
// The same, each answer computed afresh: nothing remembered from the last
// round.
template <void (*Convert)(double*, const double*, ColorServicesProc)>
void BM_ColorServicesFirstAnswer(benchmark::State& state) {
    std::vector<std::array<double, 4>> colours;
    for (const auto& lab : LabColours(kScattered)) colours.push_back({lab[0], lab[1], lab[2], 0});
    double scratch[4];
    Convert(scratch, colours[0].data(), HostColorServices);
    for (auto _ : state) {
        state.PauseTiming();
        ForgetRememberedConversions();
        state.ResumeTiming();
        for (const auto& in : colours) {
            double out[4];
            Convert(out, in.data(), HostColorServices);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * colours.size());
}

BENCHMARK(BM_ColorServices<LabToRGB>)->Name("BM_ColorServices/LabToRGB");
BENCHMARK(BM_ColorServices<RGBToLab>)->Name("BM_ColorServices/RGBToLab");
BENCHMARK(BM_ColorServices<LabToCMYK>)->Name("BM_ColorServices/LabToCMYK");
BENCHMARK(BM_ColorServicesFirstAnswer<LabToRGB>)->Name("BM_ColorServicesFirstAnswer/LabToRGB");
BENCHMARK(BM_ColorServicesFirstAnswer<RGBToLab>)->Name("BM_ColorServicesFirstAnswer/RGBToLab");
BENCHMARK(BM_ColorServicesFirstAnswer<LabToCMYK>)->Name("BM_ColorServicesFirstAnswer/LabToCMYK");

}  // namespace

BENCHMARK_MAIN();
