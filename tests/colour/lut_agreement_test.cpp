// ProcessLutTag against LittleCMS's real Lab-to-device transform of the
// fixture printer profiles: a Lab D50 profile to the printer, unoptimised,
// with each device table's own intent. Both interpolate the CLUT trilinearly,
// LittleCMS at exact positions, this engine at positions truncated to 1/256
// grid step; the two differ a little where a table bends steeply.
//
// Each profile is read as it is (lut16 tables) and as a lut8 copy made here
// from it, every table converted into the 8-bit tables' own encoding.
#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "colour/lut_evaluation.h"
#include "profile/icc_profile.h"

namespace {

constexpr uint32_t kDeviceTables[3] = {icSigBToA0Tag, icSigBToA1Tag, icSigBToA2Tag};

uint32_t Big16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }

// A 16-bit table of `n` entries read with linear interpolation at x of
// 0..65535, as LittleCMS reads a sampled curve.
double Interpolate16(const uint8_t* table, uint32_t n, double x) {
    const double f = x * (n - 1) / 65535.0;
    const uint32_t k = std::min(static_cast<uint32_t>(f), n - 2);
    const double r = f - k;
    return Big16(table + 2 * k) * (1 - r) + Big16(table + 2 * (k + 1)) * r;
}

uint8_t To8(double v16) { return static_cast<uint8_t>(std::lround(v16 / 257)); }

// The lut16 tag `mft2` as a lut8 tag `mft1` of the same grid. An 8-bit input
// table entry e stands for Lab L = e / 2.55, a and b = e - 128: in the 16-bit
// tables' encoding that is e x 256 for all three. The input tables' results
// and the CLUT's values are positions and values relative to their range, so
// they keep their meaning at 1/257 of the scale; an output table entry e reads
// the 16-bit output table at e x 257.
std::vector<uint8_t> Lut8From16(const std::vector<uint8_t>& t) {
    const unsigned in = t[8], out = t[9], grid = t[10];
    const uint32_t inEntries = Big16(&t[48]), outEntries = Big16(&t[50]);
    size_t points = 1;
    for (unsigned i = 0; i < in; ++i) points *= grid;
    std::vector<uint8_t> r(t.begin(), t.begin() + 48);
    r[0] = 'm', r[1] = 'f', r[2] = 't', r[3] = '1';
    const uint8_t* p = &t[52];
    for (unsigned c = 0; c < in; ++c, p += 2 * inEntries)
        for (uint32_t e = 0; e < 256; ++e) r.push_back(To8(Interpolate16(p, inEntries, e * 256.0)));
    for (size_t v = 0; v < points * out; ++v, p += 2) r.push_back(To8(Big16(p)));
    for (unsigned c = 0; c < out; ++c, p += 2 * outEntries)
        for (uint32_t e = 0; e < 256; ++e) r.push_back(To8(Interpolate16(p, outEntries, e * 257.0)));
    return r;
}

// Writes a copy of the profile at `from` whose device tables are lut8.
void WriteLut8Copy(const std::string& from, const std::string& to) {
    cmsHPROFILE profile = cmsOpenProfileFromFile(from.c_str(), "r");
    ASSERT_NE(nullptr, profile);
    // All tables are read before any is replaced: tags may share one table.
    std::vector<std::vector<uint8_t>> tables;
    for (uint32_t sig : kDeviceTables) {
        const auto tagSig = cmsTagSignature(sig);
        std::vector<uint8_t> raw(cmsReadRawTag(profile, tagSig, nullptr, 0));
        ASSERT_FALSE(raw.empty());
        cmsReadRawTag(profile, tagSig, raw.data(), cmsUInt32Number(raw.size()));
        ASSERT_EQ(0, std::memcmp(raw.data(), "mft2", 4));
        tables.push_back(Lut8From16(raw));
    }
    for (size_t i = 0; i < tables.size(); ++i)
        ASSERT_TRUE(cmsWriteRawTag(profile, cmsTagSignature(kDeviceTables[i]), tables[i].data(),
                                   cmsUInt32Number(tables[i].size())));
    ASSERT_TRUE(cmsSaveProfileToFile(profile, to.c_str()));
    cmsCloseProfile(profile);
}

// Trilinear interpolation of a CLUT at inputs of 0..top at exact positions,
// as LittleCMS interpolates the device tables of Lab profiles, to compare
// everything but the positions' 1/256 steps with LittleCMS exactly.
void Trilinear(double* out, const double* in, const LutTable& clut) {
    const int g = clut.gridPoints, n = clut.outputChannels;
    const double top = clut.precision == 16 ? 65535.0 : 255.0;
    int base[3];
    double r[3];
    for (int a = 0; a < 3; ++a) {
        const double x = std::clamp(in[a], 0.0, top) * (g - 1) / top;
        base[a] = std::min(static_cast<int>(x), g - 2);
        r[a] = x - base[a];
    }
    for (int c = 0; c < n; ++c) {
        out[c] = 0;
        for (int corner = 0; corner < 8; ++corner) {
            const int i = corner >> 2, j = corner >> 1 & 1, k = corner & 1;
            const size_t at = ((size_t(base[0] + i) * g + base[1] + j) * g + base[2] + k) * n + c;
            const double v = clut.precision == 16 ? static_cast<const uint16_t*>(clut.data)[at]
                                                  : static_cast<const uint8_t*>(clut.data)[at];
            out[c] += v * (i ? r[0] : 1 - r[0]) * (j ? r[1] : 1 - r[1]) * (k ? r[2] : 1 - r[2]);
        }
    }
}

std::vector<std::array<double, 3>> Samples() {
    std::vector<std::array<double, 3>> samples;
    for (double l = 0; l <= 100; l += 5)
        for (double a = -120; a <= 120; a += 15)
            for (double b = -120; b <= 120; b += 15) samples.push_back({l, a, b});
    return samples;
}

// How close ProcessLutTag comes to LittleCMS (0..255, worst channel): the
// median, the 95th percentile and the largest difference over the samples,
// and the largest at white and black. What remains comes only from the
// positions' 1/256 steps, always truncated; it grows with the cells: a
// 9-point grid's cells are twice as long as a 17-point grid's, and the CMYK
// fixture's black generation bends steeply near black.
struct Fixture {
    const char* file;
    bool lut8;
    double median, p95, largest, ends;
};

void PrintTo(const Fixture& f, std::ostream* os) { *os << f.file << (f.lut8 ? " as lut8" : ""); }

std::string Name(const testing::TestParamInfo<Fixture>& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    return name + (info.param.lut8 ? "_lut8" : "_lut16");
}

class LutAgreesWithLittleCMS : public testing::TestWithParam<Fixture> {
protected:
    void SetUp() override {
        path_ = std::string(VELMORA_TEST_DATA) + "/profiles/argyll/" + GetParam().file;
        if (GetParam().lut8) {
            const std::string copy = testing::TempDir() + "lut8_" + GetParam().file;
            ASSERT_NO_FATAL_FAILURE(WriteLut8Copy(path_, copy));
            path_ = copy;
        }
        ASSERT_TRUE(profile_.ReadProfile(path_.c_str())) << path_;
        printer_ = cmsOpenProfileFromFile(path_.c_str(), "r");
        lab_ = cmsCreateLab2Profile(nullptr);
        ASSERT_NE(nullptr, printer_);
        cmyk_ = cmsGetColorSpace(printer_) == cmsSigCmykData;
    }
    void TearDown() override {
        if (printer_) cmsCloseProfile(printer_);
        if (lab_) cmsCloseProfile(lab_);
    }

    // The tag as this engine sees it, and LittleCMS's transform through it.
    cmsHTRANSFORM Tag(uint32_t sig, LutTag& tag) {
        EXPECT_TRUE(profile_.GetLutTag(&tag, sig));
        EXPECT_EQ(GetParam().lut8 ? 8 : 16, tag.precision);
        const cmsUInt32Number intent = sig - icSigBToA0Tag;
        return cmsCreateTransform(lab_, TYPE_Lab_DBL, printer_, cmyk_ ? TYPE_CMYK_DBL : TYPE_RGB_DBL,
                                  intent, cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
    }
    // LittleCMS's device values for `lab`, 0..255.
    void Theirs(cmsHTRANSFORM transform, const double* lab, double* device) const {
        const cmsCIELab in{lab[0], lab[1], lab[2]};
        cmsDoTransform(transform, &in, device, 1);
        for (int c = 0; c < (cmyk_ ? 4 : 3); ++c) device[c] *= cmyk_ ? 2.55 : 255;
    }

    std::string path_;
    icDataClass profile_;
    cmsHPROFILE printer_ = nullptr, lab_ = nullptr;
    bool cmyk_ = false;
};

double WorstChannel(const double* a, const double* b, unsigned n) {
    double d = 0;
    for (unsigned c = 0; c < n; ++c) d = std::max(d, std::fabs(a[c] - b[c]));
    return d;
}

TEST_P(LutAgreesWithLittleCMS, EncodingAndCurvesMatchExactlyApartFromTheInterpolation) {
    // The engine's Lab encoding and curves around a tetrahedral CLUT give
    // LittleCMS's results: any difference here is not the interpolation.
    double worst = 0;
    for (uint32_t sig : kDeviceTables) {
        LutTag tag{};
        const cmsHTRANSFORM transform = Tag(sig, tag);
        ASSERT_NE(nullptr, transform);
        const bool sixteen = tag.precision == 16;
        const double scale = sixteen ? 257 : 1;
        for (const auto& lab : Samples()) {
            double w[4];
            LabToTableUnits(w, lab.data(), sixteen);
            sProcessTable(w, w, tag.inputTable);
            double ours[4], theirs[4];
            Trilinear(ours, w, tag.clut);
            sProcessTable(ours, ours, tag.outputTable);
            for (double& v : ours) v /= scale;
            Theirs(transform, lab.data(), theirs);
            worst = std::max(worst, WorstChannel(ours, theirs, tag.outputTable.channels));
        }
        cmsDeleteTransform(transform);
    }
    EXPECT_LT(worst, 0.05) << GetParam().file;
}

TEST_P(LutAgreesWithLittleCMS, ProcessLutTagStaysCloseToLittleCMS) {
    std::vector<double> differences;
    for (uint32_t sig : kDeviceTables) {
        LutTag tag{};
        const cmsHTRANSFORM transform = Tag(sig, tag);
        ASSERT_NE(nullptr, transform);
        const unsigned n = tag.outputTable.channels;
        for (const auto& lab : Samples()) {
            double ours[4], theirs[4];
            ProcessLutTag(ours, lab.data(), tag);
            Theirs(transform, lab.data(), theirs);
            differences.push_back(WorstChannel(ours, theirs, n));
        }
        // White and black, where a scale that misses the ends shows most.
        for (const double l : {100.0, 0.0}) {
            const double lab[3] = {l, 0, 0};
            double ours[4], theirs[4];
            ProcessLutTag(ours, lab, tag);
            Theirs(transform, lab, theirs);
            EXPECT_LE(WorstChannel(ours, theirs, n), GetParam().ends) << "L " << l << " tag " << std::hex << sig;
        }
        cmsDeleteTransform(transform);
    }
    std::sort(differences.begin(), differences.end());
    const double median = differences[differences.size() / 2];
    const double p95 = differences[differences.size() * 95 / 100];
    std::printf("%s %s: difference to LittleCMS of 255: median %.3f, 95%% %.3f, largest %.3f\n",
                GetParam().file, GetParam().lut8 ? "lut8" : "lut16", median, p95, differences.back());
    RecordProperty("largest_difference", std::to_string(differences.back()));
    EXPECT_LE(median, GetParam().median);
    EXPECT_LE(p95, GetParam().p95);
    EXPECT_LE(differences.back(), GetParam().largest);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LutAgreesWithLittleCMS,
                         testing::Values(Fixture{"rgb_printer_17.icm", false, 0.15, 0.35, 0.8, 0.3},
                                         Fixture{"rgb_printer_17.icm", true, 0.15, 0.35, 0.8, 0.3},
                                         Fixture{"rgb_printer_9.icm", false, 0.15, 0.45, 0.9, 0.55},
                                         Fixture{"rgb_printer_9.icm", true, 0.15, 0.45, 0.9, 0.75},
                                         Fixture{"cmyk_printer.icm", false, 0.2, 0.6, 2.0, 1.7},
                                         Fixture{"cmyk_printer.icm", true, 0.2, 0.6, 2.7, 1.7}),
                         Name);

}  // namespace
