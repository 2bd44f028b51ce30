// ProcessLutTag against LittleCMS's own evaluation of the same tags of the
// fixture printer profiles. LittleCMS interpolates the CLUT tetrahedrally,
// this engine trilinearly at 1/256 grid steps; the two agree exactly where
// a table is linear and differ where it bends sharply (gamut edges).
#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "colour/lut_evaluation.h"
#include "profile/icc_profile.h"

namespace {

// Tetrahedral interpolation of a 16-bit CLUT at inputs of 0..65535, as
// LittleCMS does it, to compare everything else with LittleCMS exactly.
void Tetrahedral(double* out, const double* in, const LutTable& clut) {
    const int g = clut.gridPoints, n = clut.outputChannels;
    const auto* data = static_cast<const uint16_t*>(clut.data);
    int base[3];
    double r[3];
    for (int a = 0; a < 3; ++a) {
        const double x = in[a] * (g - 1) / 65535.0;
        base[a] = std::min(static_cast<int>(x), g - 2);
        r[a] = x - base[a];
    }
    const auto v = [&](int i, int j, int k, int c) {
        return double(data[((size_t(base[0] + i) * g + base[1] + j) * g + base[2] + k) * n + c]);
    };
    // The unit cube is cut into six tetrahedra by the order of r0, r1, r2.
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3, [&](int x, int y) { return r[x] > r[y]; });
    for (int c = 0; c < n; ++c) {
        int corner[3] = {0, 0, 0};
        double value = v(0, 0, 0, c);
        for (int step = 0; step < 3; ++step) {
            const double before = v(corner[0], corner[1], corner[2], c);
            corner[order[step]] = 1;
            value += (v(corner[0], corner[1], corner[2], c) - before) * r[order[step]];
        }
        out[c] = value;
    }
}

struct Sample {
    double lab[3];
    float encoded[3];  // the same colour in the tag's 0..1 input encoding
};

std::vector<Sample> Samples() {
    std::vector<Sample> samples;
    for (double l = 0; l <= 100; l += 2.5)
        for (double a = -128; a <= 127; a += 8.5)
            for (double b = -128; b <= 127; b += 8.5)
                samples.push_back({{l, a, b}, {float(l / 100), float((a + 128) / 255), float((b + 128) / 255)}});
    return samples;
}

class LutAgreesWithLittleCMS : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        path_ = std::string(VELMORA_TEST_DATA) + "/profiles/argyll/" + GetParam();
        ASSERT_TRUE(profile_.ReadProfile(path_.c_str())) << path_;
        reference_ = cmsOpenProfileFromFile(path_.c_str(), "r");
        ASSERT_NE(nullptr, reference_);
    }
    void TearDown() override {
        if (reference_) cmsCloseProfile(reference_);
    }
    // The tag as this engine sees it and as LittleCMS reads it.
    void Tag(uint32_t sig, LutTag& tag, const cmsPipeline*& pipeline) {
        ASSERT_TRUE(profile_.GetLutTag(&tag, sig));
        pipeline = static_cast<const cmsPipeline*>(cmsReadTag(reference_, cmsTagSignature(sig)));
        ASSERT_NE(nullptr, pipeline);
        ASSERT_EQ(tag.outputTable.channels, cmsPipelineOutputChannels(pipeline));
    }

    std::string path_;
    icDataClass profile_;
    cmsHPROFILE reference_ = nullptr;
};

TEST_P(LutAgreesWithLittleCMS, TablesCurvesAndEncodingMatchExactlyApartFromTheInterpolation) {
    // Our curves around a tetrahedral CLUT must give LittleCMS's results.
    double worst = 0;
    for (uint32_t sig : {icSigBToA0Tag, icSigBToA1Tag, icSigBToA2Tag}) {
        LutTag tag{};
        const cmsPipeline* pipeline = nullptr;
        ASSERT_NO_FATAL_FAILURE(Tag(sig, tag, pipeline));
        for (const Sample& s : Samples()) {
            double w[4] = {s.lab[0] * 2.55 * 257, (s.lab[1] + 128) * 257, (s.lab[2] + 128) * 257, 0};
            sProcessTable(w, w, tag.inputTable);
            double device[4];
            Tetrahedral(device, w, tag.clut);
            sProcessTable(device, device, tag.outputTable);
            float theirs[4];
            cmsPipelineEvalFloat(s.encoded, theirs, pipeline);
            for (unsigned c = 0; c < tag.outputTable.channels; ++c)
                worst = std::max(worst, std::fabs(device[c] / 257 - theirs[c] * 255));
        }
    }
    EXPECT_LT(worst, 0.1) << GetParam();
}

TEST_P(LutAgreesWithLittleCMS, ProcessLutTagStaysCloseToLittleCMS) {
    std::vector<double> differences;
    for (uint32_t sig : {icSigBToA0Tag, icSigBToA1Tag, icSigBToA2Tag}) {
        LutTag tag{};
        const cmsPipeline* pipeline = nullptr;
        ASSERT_NO_FATAL_FAILURE(Tag(sig, tag, pipeline));
        for (const Sample& s : Samples()) {
            double ours[4];
            ProcessLutTag(ours, s.lab, tag);
            float theirs[4];
            cmsPipelineEvalFloat(s.encoded, theirs, pipeline);
            double d = 0;
            for (unsigned c = 0; c < tag.outputTable.channels; ++c) d = std::max(d, std::fabs(ours[c] - theirs[c] * 255));
            differences.push_back(d);
        }
    }
    std::sort(differences.begin(), differences.end());
    const double median = differences[differences.size() / 2];
    const double p99 = differences[differences.size() * 99 / 100];
    std::printf("%s: difference to LittleCMS of 255: median %.3f, 99%% %.3f, largest %.3f\n", GetParam(), median,
                p99, differences.back());
    RecordProperty("largest_difference", std::to_string(differences.back()));
    EXPECT_LT(median, 3.0);
    EXPECT_LT(differences.back(), 128.0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LutAgreesWithLittleCMS,
                         testing::Values("rgb_printer_9.icm", "rgb_printer_17.icm", "cmyk_printer.icm"));

}  // namespace
