// advanceState serving the preview request of a 640 x 480 control over a
// 24-megapixel image: the reduced input, the output area and the mask.
#include <benchmark/benchmark.h>

#include "host/app/filter_session.h"

namespace {

// Fills a 6000 x 4000 image of the given mode and plane count, sized RowBytes times height, with
// bits 24 to 31 of each byte index times 2654435761, so neighbouring bytes differ rather than
// forming a flat buffer.
HostImage LargeImage(int16_t mode, int planes) {
    HostImage image;
    image.width = 6000;
    image.height = 4000;
    image.mode = mode;
    image.planes = planes;
    image.pixels.resize(image.RowBytes() * std::size_t(image.height));
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = uint8_t(i * 2654435761u >> 24);
    return image;
}

// The preview's request: f = max(H div CH, W div CW) + 1.
void RequestPreview(FilterRecord& r, int controlHeight, int controlWidth) {
    const int h = r.filterRect.bottom - r.filterRect.top, w = r.filterRect.right - r.filterRect.left;
    // If the filter rectangle spans 4000 x 6000, f is max(4000/480, 6000/640) + 1 = max(8, 9) + 1
    // = 10, so the shown area is 400 x 600 and fits inside the 480 x 640 control.
    const int f = std::max(h / controlHeight, w / controlWidth) + 1;
    const HostRect shown = {0, 0, int16_t(h / f), int16_t(w / f)};
    r.inRect = r.outRect = r.maskRect = shown;
    r.inLoPlane = r.outLoPlane = 0;
    r.inHiPlane = r.outHiPlane = int16_t(r.planes - 1);
    r.inputRate = r.maskRate = f * kFixedOne;
    r.inputPadding = r.outputPadding = r.maskPadding = 255;
}

void ServePreview(benchmark::State& state, int16_t mode, int planes) {
    const HostImage image = LargeImage(mode, planes);
    FilterSession session(image, nullptr);
    RequestPreview(session.Record(), 480, 640);
    // Each iteration serves the same request again; inData is passed to DoNotOptimize so the
    // pointer the serve leaves in the record counts as used.
    for (auto _ : state) {
        benchmark::DoNotOptimize(session.Serve());
        benchmark::DoNotOptimize(session.Record().inData);
    }
    // With kIsIterationInvariantRate the source pixel count is multiplied by the iterations and
    // divided by the elapsed time, so the counter reads as source pixels per second.
    state.counters["source_pixels"] = benchmark::Counter(double(image.width) * image.height,
                                                         benchmark::Counter::kIsIterationInvariantRate);
}

void BM_AdvanceStatePreviewRGB(benchmark::State& state) { ServePreview(state, kModeRGB, 3); }
void BM_AdvanceStatePreviewGray(benchmark::State& state) { ServePreview(state, kModeGrayScale, 1); }
void BM_AdvanceStatePreviewCMYK(benchmark::State& state) { ServePreview(state, kModeCMYK, 4); }

}  // namespace

BENCHMARK(BM_AdvanceStatePreviewRGB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdvanceStatePreviewGray)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdvanceStatePreviewCMYK)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
