// The whole loop with a simulated printer: a chart from velmora chart,
// measurements of the printer that drifted from the profile, velmora
// correct from the even ids, and the odd ids held out, printed through
// LittleCMS's real transform of the corrected profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "document/profile_document.h"
#include "measurement/colour_difference.h"
#include "measurement/measurement_file.h"
#include "measurement/profile_transform.h"
#include "measurement/table_correction.h"
#include "tests/measurement/simulated_printer.h"
#include "tests/profile/profile_test_support.h"

namespace {

using testing_support::ScratchDir;

const std::string kProfile = std::string(VELMORA_TEST_DATA) + "/profiles/argyll/rgb_printer_17.icm";
constexpr double kNoise = 0.3;

bool Even(const Patch& p) { return std::stoi(p.id) % 2 == 0; }
bool Odd(const Patch& p) { return !Even(p); }

int Velmora(const std::string& args) {
    const int status = std::system((std::string(VELMORA_CLI) + " " + args + " >/dev/null").c_str());
    return WEXITSTATUS(status);
}

class ClosedLoopTest : public testing::Test {
protected:
    ScratchDir dir;
    PatchSet chart;

    void SetUp() override {
        ASSERT_EQ(0, Velmora("chart " + kProfile + " -o " + dir / "chart.ti1" + " --patches 400 --seed 7"));
        chart = ReadPatchFile(dir / "chart.ti1", kNeedDevice | kNeedColour);
    }

    // `profile`'s device values for every target of the chart, as a print
    // run through LittleCMS sends them to the printer.
    std::vector<Patch> PrintRun(const std::string& profile) const {
        const ProfileTransform toDevice(profile, ProfileTransform::LabToDevice);
        std::vector<Patch> run = chart.patches;
        for (Patch& p : run) {
            toDevice.Apply(p.lab, p.device, 1);
            for (double& d : p.device) d = std::clamp(d * 100, 0.0, 100.0);
        }
        return run;
    }

    // The mean dE2000 of the held-out (odd) targets printed through
    // `profile` on `printer`, without noise.
    double HeldOutMean(const std::string& profile, SimulatedPrinter& printer) const {
        std::vector<double> de;
        for (const Patch& p : PrintRun(profile)) {
            if (!Odd(p)) continue;
            double lab[3];
            printer.Print(p.device, lab, true);
            de.push_back(DeltaE2000(p.lab, lab));
        }
        return Summarise(de).mean;
    }

    // Prints the chart through `profile`, measures the even ids and
    // corrects `profile` from them into `out`.
    void CorrectRound(const std::string& profile, SimulatedPrinter& printer, const std::string& out) {
        const std::string measured = dir / "measured.ti3";
        WriteWholeFile(measured, printer.Measure(PrintRun(profile), Even));
        ASSERT_EQ(0, Velmora("correct " + profile + " " + measured + " -o " + out));
    }

    // One round on a printer with these drifts (1 for none).
    auto OneRound(double redPower, double bluePower, uint64_t seed) {
        SimulatedPrinter printer(kProfile, redPower, bluePower, kNoise, seed);
        const double before = HeldOutMean(kProfile, printer);
        CorrectRound(kProfile, printer, dir / "round1.icm");
        return std::pair(before, HeldOutMean(dir / "round1.icm", printer));
    }
};

TEST_F(ClosedLoopTest, OneRoundHalvesTheHeldOutError) {
    const auto [before, after] = OneRound(1.15, 0.9, 1);
    std::printf("held-out mean dE2000: %.3f before, %.3f after one round\n", before, after);
    EXPECT_GT(before, 1.5);  // the drift shows
    EXPECT_LE(after, before / 2);
}

TEST_F(ClosedLoopTest, WithoutDriftTheHeldOutErrorStaysWithinTheNoise) {
    const auto [before, after] = OneRound(1, 1, 2);
    std::printf("no drift, held-out mean dE2000: %.3f before, %.3f after\n", before, after);
    EXPECT_LE(after, before + kNoise);
}

TEST_F(ClosedLoopTest, ThreeRoundsNeverRaiseTheHeldOutError) {
    SimulatedPrinter printer(kProfile, 1.15, 0.9, kNoise, 3);
    std::string profile = kProfile;
    double last = HeldOutMean(profile, printer);
    for (int round = 1; round <= 3; ++round) {
        const std::string next = dir / ("round" + std::to_string(round) + ".icm");
        CorrectRound(profile, printer, next);
        const double now = HeldOutMean(next, printer);
        std::printf("round %d: held-out mean dE2000 %.3f\n", round, now);
        EXPECT_LE(now, last) << "round " << round;
        last = now;
        profile = next;
    }
}

TEST_F(ClosedLoopTest, NodesFarFromEveryPatchKeepTheirValues) {
    SimulatedPrinter printer(kProfile, 1.15, 0.9, kNoise, 4);
    const std::vector<Patch> run = PrintRun(kProfile);
    CorrectRound(kProfile, printer, dir / "round1.icm");
    const PatchSet measured = ReadPatchFile(dir / "measured.ti3", kNeedDevice | kNeedColour);

    ProfileDocument before, after;
    ASSERT_TRUE(before.Open(kProfile.c_str()));
    ASSERT_TRUE(after.Open((dir / "round1.icm").c_str()));
    const LutTag &a = before.profileLut, &b = after.profileLut;
    ASSERT_EQ(16, a.precision);
    const std::vector<double> nodes = GridNodeColours(a);
    const double reach = 3 * CorrectionOptions{}.radius;
    const auto* va = static_cast<const uint16_t*>(a.clut.data);
    const auto* vb = static_cast<const uint16_t*>(b.clut.data);
    std::size_t far = 0, changed = 0;
    for (std::size_t n = 0; n < nodes.size() / 3; ++n) {
        bool near = false;
        for (const Patch& p : measured.patches) near = near || DeltaE76(&nodes[3 * n], p.lab) <= reach;
        const bool same = va[3 * n] == vb[3 * n] && va[3 * n + 1] == vb[3 * n + 1] && va[3 * n + 2] == vb[3 * n + 2];
        changed += !same;
        if (near) continue;
        ++far;
        EXPECT_TRUE(same) << "node " << n;
    }
    EXPECT_GT(far, 1000u);
    EXPECT_GT(changed, 100u);
    // The curves are not touched.
    EXPECT_EQ(0, std::memcmp(a.outputTable.data, b.outputTable.data, 2u * a.outputTable.entries * 3));
}

}  // namespace
