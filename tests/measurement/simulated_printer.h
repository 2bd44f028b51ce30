#pragma once
// A printer simulated for the measurement tests: the "true" printer is a
// fixture profile's A2B (through LittleCMS) applied to drifted device
// values, red raised to a power and blue to another, plus seeded Lab noise.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "measurement/measurement_file.h"
#include "measurement/profile_transform.h"

class SimulatedPrinter {
public:
    SimulatedPrinter(const std::string& profile, double redPower, double bluePower, double noise, uint64_t seed)
        : m_truth(profile, ProfileTransform::DeviceToLab),
          m_redPower(redPower),
          m_bluePower(bluePower),
          m_noise(noise),
          m_random(seed) {}

    // The Lab colour that device values (percent) print as; with noise
    // unless `exact`.
    void Print(const double* devicePercent, double* lab, bool exact = false) {
        const double drifted[3] = {std::pow(devicePercent[0] / 100, m_redPower), devicePercent[1] / 100,
                                   std::pow(devicePercent[2] / 100, m_bluePower)};
        m_truth.Apply(drifted, lab, 1);
        if (exact || m_noise == 0) return;
        std::normal_distribution<double> noise(0, m_noise);
        for (int c = 0; c < 3; ++c) lab[c] += noise(m_random);
    }

    // The measurements of printing `patches` (their device values), as a
    // CGATS .ti3 text of those whose id passes `keep`.
    template <typename Keep>
    std::string Measure(const std::vector<Patch>& patches, Keep keep) {
        std::string text =
            "CTI3\n\nDESCRIPTOR \"simulated printer\"\nORIGINATOR \"tests\"\n\nNUMBER_OF_FIELDS 7\n"
            "BEGIN_DATA_FORMAT\nSAMPLE_ID RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n\n";
        std::string rows;
        int count = 0;
        for (const Patch& p : patches) {
            if (!keep(p)) continue;
            double lab[3];
            Print(p.device, lab);
            char row[200];
            std::snprintf(row, sizeof row, "%s %.6f %.6f %.6f %.6f %.6f %.6f\n", p.id.c_str(), p.device[0],
                          p.device[1], p.device[2], lab[0], lab[1], lab[2]);
            rows += row;
            ++count;
        }
        return text + "NUMBER_OF_SETS " + std::to_string(count) + "\nBEGIN_DATA\n" + rows + "END_DATA\n";
    }

private:
    ProfileTransform m_truth;
    double m_redPower, m_bluePower, m_noise;
    std::mt19937_64 m_random;
};
