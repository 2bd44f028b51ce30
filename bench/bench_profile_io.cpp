// Reading and writing a 33-grid-point lut16 printer profile with the
// profile store, next to LittleCMS opening and saving the same file.
#include <benchmark/benchmark.h>
#include <lcms2.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "profile/icc_profile.h"

namespace {

namespace fs = std::filesystem;

// Built from the directory two levels above this source file's compile-time path, so it does not
// depend on the directory the benchmark is run from.
const std::string kSample =
    (fs::path(__FILE__).parent_path().parent_path() / "samples/profiles/sample-printer.icm").string();

// Written files go to VELMORA_BENCH_DIR, or the temporary folder.
std::string Target(const char* name) {
    const char* dir = std::getenv("VELMORA_BENCH_DIR");
    // When VELMORA_BENCH_DIR is unset, the file goes under std::filesystem's temporary directory.
    return (fs::path(dir ? dir : fs::temp_directory_path().c_str()) / name).string();
}

// A fresh store each iteration, so every timing includes construction and a full read; the byte
// counter turns this into file bytes per second.
void BM_StoreRead(benchmark::State& state) {
    for (auto _ : state) {
        icDataClass p;
        if (!p.ReadProfile(kSample.c_str())) state.SkipWithError("cannot read the sample");
        benchmark::DoNotOptimize(p.tagData[0]);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(kSample)));
}

void BM_StoreWrite(benchmark::State& state) {
    // Read once outside the loop, so only WriteProfile is timed, overwriting the same file each
    // iteration; the file is removed once the loop ends.
    icDataClass p;
    p.ReadProfile(kSample.c_str());
    const std::string out = Target("velmora-bench-store.icm");
    for (auto _ : state)
        if (!p.WriteProfile(out.c_str())) state.SkipWithError("cannot write");
    fs::remove(out);
}

void BM_StoreReadAndWrite(benchmark::State& state) {
    const std::string out = Target("velmora-bench-store.icm");
    // Read and write together each iteration, neither result checked, as the counterpart of
    // BM_LcmsOpenAndSave.
    for (auto _ : state) {
        icDataClass p;
        p.ReadProfile(kSample.c_str());
        p.WriteProfile(out.c_str());
    }
    fs::remove(out);
}

// LittleCMS reads tags lazily: opening alone parses header and directory.
void BM_LcmsOpen(benchmark::State& state) {
    for (auto _ : state) {
        cmsHPROFILE h = cmsOpenProfileFromFile(kSample.c_str(), "r");
        benchmark::DoNotOptimize(h);
        cmsCloseProfile(h);
    }
}

void BM_LcmsOpenAndReadAllTags(benchmark::State& state) {
    for (auto _ : state) {
        cmsHPROFILE h = cmsOpenProfileFromFile(kSample.c_str(), "r");
        // Reading each tag makes LittleCMS parse its contents, so the gap to BM_LcmsOpen is the
        // cost of the tags themselves.
        for (cmsInt32Number i = 0; i < cmsGetTagCount(h); ++i)
            benchmark::DoNotOptimize(cmsReadTag(h, cmsGetTagSignature(h, cmsUInt32Number(i))));
        cmsCloseProfile(h);
    }
}

void BM_LcmsSave(benchmark::State& state) {
    // Opened once, so only cmsSaveProfileToFile sits in the timed loop.
    cmsHPROFILE h = cmsOpenProfileFromFile(kSample.c_str(), "r");
    const std::string out = Target("velmora-bench-lcms.icm");
    for (auto _ : state)
        if (!cmsSaveProfileToFile(h, out.c_str())) state.SkipWithError("cannot save");
    cmsCloseProfile(h);
    fs::remove(out);
}

void BM_LcmsOpenAndSave(benchmark::State& state) {
    const std::string out = Target("velmora-bench-lcms.icm");
    for (auto _ : state) {
        // Open, save and close each iteration, the counterpart of BM_StoreReadAndWrite.
        cmsHPROFILE h = cmsOpenProfileFromFile(kSample.c_str(), "r");
        cmsSaveProfileToFile(h, out.c_str());
        cmsCloseProfile(h);
    }
    fs::remove(out);
}

}  // namespace

// Registered so each store benchmark stands next to its LittleCMS counterpart in the report.
BENCHMARK(BM_StoreRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LcmsOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LcmsOpenAndReadAllTags)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LcmsSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreReadAndWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LcmsOpenAndSave)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
