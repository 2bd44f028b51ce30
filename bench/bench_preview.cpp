// One Output-layer preview of a 640 x 480 control from a 24-megapixel RGB
// image: the host's reduction and the per-pixel pass through the sample
// printer profile's device table, beside LittleCMS's optimised 8-bit
// transform from sRGB to the same profile on the same reduced pixels; and
// the Proof layer's pass on the same pixels.
//
// Two images: a synthetic scene (sky, sun, hills, texture and noise) and a
// worst case whose reduced pixels are all different. The host remembers its
// answers, so repeated paints find them; the first-paint runs forget them
// before each pass.
#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "colour/color_conversions.h"
#include "colour/image_preview.h"
#include "colour/lut_evaluation.h"
#include "colour/soft_proof.h"
#include "host/app/request_buffers.h"
#include "host/services/color_services.h"
#include "profile/icc_profile.h"
#include "profile/owned_lut_tag.h"

namespace {

constexpr int kImageRows = 4000, kImageColumns = 6000;  // 24 megapixels
constexpr int kControlRows = 480, kControlColumns = 640;

// The repository's sample printer profile, found from this file's place.
std::string SampleProfile() {
    std::string file = __FILE__;
    return file.substr(0, file.rfind("bench/")) + "samples/profiles/sample-printer.icm";
}

uint32_t Noise(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    return x ^ (x >> 16);
}

uint8_t Byte(double v) { return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0), 255))); }

// A landscape: a sky gradient with a sun, two rows of hills with a textured
// surface, and a little sensor noise on every pixel.
std::vector<uint8_t> SceneImage() {
    std::vector<uint8_t> px(size_t(kImageRows) * kImageColumns * 3);
    for (int y = 0; y < kImageRows; ++y)
        for (int x = 0; x < kImageColumns; ++x) {
            const double u = double(x) / kImageColumns, v = double(y) / kImageRows;
            double r, g, b;
            const double far = 0.55 + 0.06 * std::sin(u * 9.0) + 0.03 * std::sin(u * 23.0 + 1.0);
            const double near = 0.72 + 0.08 * std::sin(u * 5.0 + 2.0) + 0.02 * std::sin(u * 41.0);
            if (v < far) {
                r = 90 + 120 * v;
                g = 140 + 90 * v;
                b = 230 - 20 * v;
                const double d = std::hypot(u - 0.72, (v - 0.18) * 1.5);
                if (d < 0.05) r = g = b = 250;
                else if (d < 0.12) {
                    const double t = (0.12 - d) / 0.07;
                    r += (255 - r) * t * 0.8;
                    g += (240 - g) * t * 0.8;
                    b += (200 - b) * t * 0.8;
                }
            } else if (v < near) {
                const double t = (v - far) / (near - far);
                r = 70 + 30 * t + 20 * std::sin(x * 0.013) * std::sin(y * 0.011);
                g = 110 + 20 * t + 25 * std::sin(x * 0.007 + y * 0.005);
                b = 80 - 30 * t;
            } else {
                const double t = (v - near) / (1 - near);
                r = 120 + 60 * t + 30 * std::sin(x * 0.021 + std::sin(y * 0.017) * 3);
                g = 100 + 30 * t + 20 * std::sin(y * 0.023 + std::sin(x * 0.009) * 2);
                b = 50 + 20 * t;
            }
            const uint32_t n = Noise(uint32_t(y) * kImageColumns + uint32_t(x));
            uint8_t* p = px.data() + (size_t(y) * kImageColumns + x) * 3;
            p[0] = Byte(r + int(n & 15) - 7.5);
            p[1] = Byte(g + int(n >> 4 & 15) - 7.5);
            p[2] = Byte(b + int(n >> 8 & 15) - 7.5);
        }
    return px;
}

// Red across, green down, blue along the diagonal: after the reduction no
// two pixels are alike.
std::vector<uint8_t> DistinctImage() {
    std::vector<uint8_t> px(size_t(kImageRows) * kImageColumns * 3);
    for (int y = 0; y < kImageRows; ++y)
        for (int x = 0; x < kImageColumns; ++x) {
            uint8_t* p = px.data() + (size_t(y) * kImageColumns + x) * 3;
            p[0] = uint8_t(x * 256 / kImageColumns);
            p[1] = uint8_t(y * 256 / kImageRows);
            p[2] = uint8_t((x / 10 * 7 + y / 10 * 13) & 0xFF);
        }
    return px;
}

// A host whose RGB to Lab conversions are remembered per colour: the same
// answers as HostColorServices, each computed once for the life of the
// host. Shows what the pass costs once the host's conversions are fast.
class RememberingHost {
public:
    static int16_t Convert(ColorServicesInfo* info) {
        const int16_t* c = info->colorComponents;
        if (info->sourceSpace != kSpaceRGB || info->resultSpace != kSpaceLab || c[0] < 0 || c[0] > 255 ||
            c[1] < 0 || c[1] > 255 || c[2] < 0 || c[2] > 255)
            return HostColorServices(info);
        uint32_t& known = Table()[size_t(c[0]) << 16 | size_t(c[1]) << 8 | size_t(c[2])];
        if (!(known >> 24)) {
            const int16_t result = HostColorServices(info);
            if (result != 0) return result;
            // `c` now holds the Lab answer, each component 0..255.
            known = 1u << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | uint32_t(c[2]);
            return 0;
        }
        info->colorComponents[0] = int16_t(known >> 16 & 0xFF);
        info->colorComponents[1] = int16_t(known >> 8 & 0xFF);
        info->colorComponents[2] = int16_t(known & 0xFF);
        info->colorComponents[3] = 0;
        return 0;
    }

private:
    static std::vector<uint32_t>& Table() {
        static std::vector<uint32_t> table(size_t{1} << 24, 0);
        return table;
    }
};

struct PreviewSetup {
    std::vector<uint8_t> image;
    HostRect rect{};
    Fixed rate = 0;
    int rows = 0, columns = 0;
    std::vector<uint8_t> in, out, lcmsOut;
    icDataClass profile;
    OwnedLutTag workLut;
    cmsHTRANSFORM lcms = nullptr;
    size_t distinct = 0;
    std::vector<uint32_t> values;  // each distinct pixel value once
    bool exact = false;

    explicit PreviewSetup(std::vector<uint8_t> pixels) : image(std::move(pixels)) {
        const int f = PreviewReduction(kImageRows, kImageColumns, kControlRows, kControlColumns);
        rows = kImageRows / f;
        columns = kImageColumns / f;
        rect = {0, 0, int16_t(rows), int16_t(columns)};
        rate = f * kFixedOne;
        in.resize(size_t(rows) * columns * 3);
        out.resize(in.size());
        lcmsOut.resize(in.size());
        Reduce();

        profile.ReadProfile(SampleProfile().c_str());
        LutTag view{};
        profile.GetLutTag(&view, icSigBToA0Tag);
        workLut = OwnedLutTag(view);

        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsHPROFILE printer = cmsOpenProfileFromFile(SampleProfile().c_str(), "r");
        lcms = cmsCreateTransform(srgb, TYPE_RGB_8, printer, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
        cmsCloseProfile(srgb);
        cmsCloseProfile(printer);

        std::unordered_set<uint32_t> seen;
        for (size_t i = 0; i < in.size(); i += 3) seen.insert(in[i] | in[i + 1] << 8 | in[i + 2] << 16);
        values.assign(seen.begin(), seen.end());
        distinct = values.size();

        // The pass must give what the per-pixel computation gives, with
        // either host.
        exact = true;
        for (ColorServicesProc host : {HostColorServices, RememberingHost::Convert}) {
            Pass(host);
            for (size_t i = 0; i < in.size() && exact; i += 3) {
                uint8_t one[3];
                PreviewPixel(one, &in[i], 3, kModeRGB, kLayerOutput, workLut.tag(), HostColorServices);
                exact = std::memcmp(one, &out[i], 3) == 0;
            }
        }
    }
    ~PreviewSetup() {
        if (lcms) cmsDeleteTransform(lcms);
    }

    void Reduce() {
        const PixelSource source{image.data(), std::ptrdiff_t(kImageColumns) * 3, 3, kImageColumns, kImageRows};
        ReducePixels(source, 3, rect, rate, 255, in.data(), std::ptrdiff_t(columns) * 3);
    }
    void Pass(ColorServicesProc host = HostColorServices) {
        const PreviewRows r{in.data(), columns * 3, out.data(), columns * 3, rows, columns, 3};
        RenderPreviewLayer(r, kModeRGB, kLayerOutput, workLut.tag(), host);
    }
    // The Proof layer's pass, its proof made as each paint makes it.
    void ProofPass() {
        LutTag aToB{};
        profile.GetLutTag(&aToB, icSigAToB0Tag);
        const SoftProof proof(aToB);
        const PreviewRows r{in.data(), columns * 3, out.data(), columns * 3, rows, columns, 3};
        RenderPreviewLayer(r, kModeRGB, kLayerProof, workLut.tag(), HostColorServices, &proof);
    }
};

PreviewSetup& Scene() {
    static PreviewSetup setup(SceneImage());
    return setup;
}
PreviewSetup& Distinct() {
    static PreviewSetup setup(DistinctImage());
    return setup;
}

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Describe(benchmark::State& state, const PreviewSetup& s) {
    state.counters["pixels"] = double(s.rows) * s.columns;
    state.counters["distinct"] = double(s.distinct);
}

// The whole Output paint: host reduction, then the pass; the two shares
// are reported as counters (milliseconds per paint).
void OutputPaint(benchmark::State& state, PreviewSetup& s) {
    if (!s.exact) state.SkipWithError("the pass differs from the per-pixel computation");
    double reduce = 0, pass = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        s.Reduce();
        const auto t1 = Clock::now();
        s.Pass();
        const auto t2 = Clock::now();
        reduce += Ms(t1 - t0);
        pass += Ms(t2 - t1);
        benchmark::DoNotOptimize(s.out.data());
    }
    const double n = double(state.iterations());
    state.counters["reduce_ms"] = reduce / n;
    state.counters["pass_ms"] = pass / n;
    Describe(state, s);
}

void PassOnly(benchmark::State& state, PreviewSetup& s) {
    if (!s.exact) state.SkipWithError("the pass differs from the per-pixel computation");
    for (auto _ : state) {
        s.Pass();
        benchmark::DoNotOptimize(s.out.data());
    }
    Describe(state, s);
}

// The first paint of an image: the host has no answers remembered yet.
void PassFirstPaint(benchmark::State& state, PreviewSetup& s) {
    if (!s.exact) state.SkipWithError("the pass differs from the per-pixel computation");
    for (auto _ : state) {
        state.PauseTiming();
        ForgetRememberedConversions();
        state.ResumeTiming();
        s.Pass();
        benchmark::DoNotOptimize(s.out.data());
    }
    Describe(state, s);
}

// The pass with a host that answers each colour it has seen before at once.
void PassRememberingHost(benchmark::State& state, PreviewSetup& s) {
    if (!s.exact) state.SkipWithError("the pass differs from the per-pixel computation");
    for (auto _ : state) {
        s.Pass(RememberingHost::Convert);
        benchmark::DoNotOptimize(s.out.data());
    }
    Describe(state, s);
}

void ProofPass(benchmark::State& state, PreviewSetup& s) {
    for (auto _ : state) {
        s.ProofPass();
        benchmark::DoNotOptimize(s.out.data());
    }
    Describe(state, s);
}

void LittleCMS8Bit(benchmark::State& state, PreviewSetup& s) {
    for (auto _ : state) {
        cmsDoTransform(s.lcms, s.in.data(), s.lcmsOut.data(), cmsUInt32Number(s.rows) * s.columns);
        benchmark::DoNotOptimize(s.lcmsOut.data());
    }
    Describe(state, s);
}

// Where the pass's time goes: the host's conversion to Lab and the tag's
// evaluation, each once per distinct pixel value (milliseconds per paint).
void PassParts(benchmark::State& state, PreviewSetup& s) {
    std::vector<double> lab(s.values.size() * 3);
    double host = 0, lut = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (size_t i = 0; i < s.values.size(); ++i) {
            const double rgb[3] = {double(s.values[i] & 0xFF), double(s.values[i] >> 8 & 0xFF),
                                   double(s.values[i] >> 16)};
            RGBToLab(&lab[i * 3], rgb, HostColorServices);
        }
        const auto t1 = Clock::now();
        for (size_t i = 0; i < s.values.size(); ++i) {
            double device[4];
            ProcessLutTag(device, &lab[i * 3], s.workLut.tag());
            benchmark::DoNotOptimize(device);
        }
        const auto t2 = Clock::now();
        host += Ms(t1 - t0);
        lut += Ms(t2 - t1);
    }
    const double n = double(state.iterations());
    state.counters["host_ms"] = host / n;
    state.counters["lut_ms"] = lut / n;
    Describe(state, s);
}

void BM_OutputPaint_Scene(benchmark::State& st) { OutputPaint(st, Scene()); }
void BM_Pass_Scene(benchmark::State& st) { PassOnly(st, Scene()); }
void BM_PassFirstPaint_Scene(benchmark::State& st) { PassFirstPaint(st, Scene()); }
void BM_PassParts_Scene(benchmark::State& st) { PassParts(st, Scene()); }
void BM_PassRememberingHost_Scene(benchmark::State& st) { PassRememberingHost(st, Scene()); }
void BM_LittleCMS8Bit_Scene(benchmark::State& st) { LittleCMS8Bit(st, Scene()); }
void BM_ProofPass_Scene(benchmark::State& st) { ProofPass(st, Scene()); }
void BM_ProofPass_AllDistinct(benchmark::State& st) { ProofPass(st, Distinct()); }
void BM_OutputPaint_AllDistinct(benchmark::State& st) { OutputPaint(st, Distinct()); }
void BM_Pass_AllDistinct(benchmark::State& st) { PassOnly(st, Distinct()); }
void BM_PassFirstPaint_AllDistinct(benchmark::State& st) { PassFirstPaint(st, Distinct()); }
void BM_PassRememberingHost_AllDistinct(benchmark::State& st) { PassRememberingHost(st, Distinct()); }
void BM_LittleCMS8Bit_AllDistinct(benchmark::State& st) { LittleCMS8Bit(st, Distinct()); }

}  // namespace

BENCHMARK(BM_OutputPaint_Scene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pass_Scene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassFirstPaint_Scene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassParts_Scene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassRememberingHost_Scene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LittleCMS8Bit_Scene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProofPass_Scene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProofPass_AllDistinct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutputPaint_AllDistinct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pass_AllDistinct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassFirstPaint_AllDistinct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassRememberingHost_AllDistinct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LittleCMS8Bit_AllDistinct)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
