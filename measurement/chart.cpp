/*
 * Builds a printer test chart from a device profile and writes it as CGATS text. MakeChart picks
 * device RGB values and sends them through the profile to Lab, which become the targets. It then
 * sends the targets back to device values and records each patch with its device values, target
 * Lab and XYZ. The values picked are the eight cube corners, nine grey steps, then shifted Halton
 * points. ChartText prints the patches and then two tables that reach the corner and middle-grey
 * patches by fixed index, so it depends on the order DeviceValues produces.
 */
#include "measurement/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "hostapi/error.h"
#include "measurement/profile_transform.h"

namespace {

// The radical inverse of `index` in `base`: the Halton sequence's values.
double RadicalInverse(uint64_t index, unsigned base) {
    double result = 0, scale = 1.0 / base;
    // Index 6 in base 2 (binary 110) gives 0/2 + 1/4 + 1/8 = 0.375.
    for (; index; index /= base, scale /= base) result += static_cast<double>(index % base) * scale;
    return result;
}

// SplitMix64: the seed's three shifts of the sequence, the same on every
// platform.
uint64_t Mix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Device values 0..1: the corners, the ramp's inner steps, then spread ones.
std::vector<double> DeviceValues(const ChartOptions& options) {
    std::vector<double> rgb;
    for (int corner = 0; corner < 8; ++corner)
        for (int c = 0; c < 3; ++c) rgb.push_back((corner >> (2 - c)) & 1);
    for (int step = 1; step < 10; ++step)
        for (int c = 0; c < 3; ++c) rgb.push_back(step / 10.0);
    uint64_t state = options.seed;
    double shift[3];
    // The top 53 bits scaled by 2^-53 give a shift in [0, 1).
    for (double& s : shift) s = static_cast<double>(Mix(state) >> 11) * 0x1.0p-53;
    constexpr unsigned kBases[3] = {2, 3, 5};
    // Starts at index 1, since index 0 gives 0 in every base. Each index adds one patch, and at
    // least 17 patches result even when options.patches is smaller.
    for (uint64_t i = 1; rgb.size() < 3 * static_cast<std::size_t>(options.patches); ++i)
        for (int c = 0; c < 3; ++c) {
            const double v = RadicalInverse(i, kBases[c]) + shift[c];
            // Wrapping keeps the value in [0, 1): 0.75 + 0.5 = 1.25 becomes 0.25.
            rgb.push_back(v >= 1 ? v - 1 : v);
        }
    return rgb;
}

void Append(std::string& text, const char* format, double a, double b, double c) {
    char line[96];
    std::snprintf(line, sizeof line, format, a, b, c);
    text += line;
}

// The chart's patch printed with the cube corner (r, g, b), each 0 or 1, and
// the middle step of the neutral ramp (the order of DeviceValues).
const Patch& Corner(const PatchSet& chart, int r, int g, int b) { return chart.patches[r << 2 | g << 1 | b]; }
const Patch& MiddleGrey(const PatchSet& chart) { return chart.patches[8 + 4]; }

// ArgyllCMS's printtarg wants the two tables targen writes after the
// patches: device values of extreme density and the device combinations
// (white, the secondaries and primaries, black, 50 % grey), by INDEX.
void AppendArgyllTables(std::string& text, const PatchSet& chart) {
    constexpr int kCombinations[8][3] = {{1, 1, 1}, {0, 1, 1}, {1, 0, 1}, {0, 0, 1},
                                         {1, 1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
    for (const char* table : {"DENSITY_EXTREME_VALUES", "DEVICE_COMBINATION_VALUES"}) {
        const bool combinations = std::string_view(table) == "DEVICE_COMBINATION_VALUES";
        const int rows = combinations ? 9 : 8;
        text += "CTI1\n\nDESCRIPTOR \"Korvid Velmora chart\"\nORIGINATOR \"velmora chart\"\n";
        text += std::string(table) + " \"" + std::to_string(rows) + "\"\n\nNUMBER_OF_FIELDS 7\n";
        text += "BEGIN_DATA_FORMAT\nINDEX RGB_R RGB_G RGB_B XYZ_X XYZ_Y XYZ_Z\nEND_DATA_FORMAT\n\n";
        text += "NUMBER_OF_SETS " + std::to_string(rows) + "\nBEGIN_DATA\n";
        for (int i = 0; i < rows; ++i) {
            // Row 8 is the middle grey; it reads kCombinations[0] only so that c stays valid, and
            // its values are not used.
            const int* c = kCombinations[i < 8 ? i : 0];
            const Patch& p = i < 8 ? Corner(chart, c[0], c[1], c[2]) : MiddleGrey(chart);
            // Device values are printed on 0..100: corners at 0 or 100, the grey at 50 in every
            // channel.
            const double device = i < 8 ? 100 : 50;
            text += std::to_string(i);
            Append(text, " %.4f %.4f %.4f", i < 8 ? c[0] * device : device, i < 8 ? c[1] * device : device,
                   i < 8 ? c[2] * device : device);
            Append(text, " %.4f %.4f %.4f\n", p.xyz[0], p.xyz[1], p.xyz[2]);
        }
        text += "END_DATA\n";
    }
}

}  // namespace

PatchSet MakeChart(const std::string& profilePath, const ChartOptions& options) {
    // Both transforms come from the same profile; the round trip gives the device values the
    // profile assigns to each target Lab, which may differ from the values picked.
    const ProfileTransform toLab(profilePath, ProfileTransform::DeviceToLab);
    const ProfileTransform toDevice(profilePath, ProfileTransform::LabToDevice);
    const std::vector<double> rgb = DeviceValues(options);
    const std::size_t n = rgb.size() / 3;
    std::vector<double> targets(rgb.size()), printed(rgb.size());
    toLab.Apply(rgb.data(), targets.data(), n);
    toDevice.Apply(targets.data(), printed.data(), n);

    PatchSet chart;
    chart.path = profilePath;
    chart.sheetType = "CTI1";
    chart.hasDevice = chart.hasColour = true;
    for (std::size_t i = 0; i < n; ++i) {
        Patch p;
        // Sample ids count from 1.
        p.id = std::to_string(i + 1);
        for (int c = 0; c < 3; ++c) {
            // Scaled to percent and clamped, since the round trip can land slightly outside 0..1.
            p.device[c] = std::clamp(printed[3 * i + c] * 100, 0.0, 100.0);
            p.lab[c] = targets[3 * i + c];
        }
        FillXyzFromLab(p);
        chart.patches.push_back(std::move(p));
    }
    return chart;
}

std::string ChartText(const PatchSet& chart, const std::string& description) {
    std::string text = "CTI1\n\nDESCRIPTOR \"Korvid Velmora chart\"\nORIGINATOR \"velmora chart\"\n";
    std::string quoted = description;
    // A quote or a line break would end the quoted CGATS value early, so each is replaced.
    std::replace(quoted.begin(), quoted.end(), '"', '\'');
    std::replace(quoted.begin(), quoted.end(), '\n', ' ');
    text += "KEYWORD \"TARGET_PROFILE\"\nTARGET_PROFILE \"" + quoted + "\"\n";
    // The white patch is corner (1, 1, 1), index 7; its XYZ gives the approximate white point.
    const Patch& white = Corner(chart, 1, 1, 1);
    Append(text, "APPROX_WHITE_POINT \"%.6f %.6f %.6f\"\n", white.xyz[0], white.xyz[1], white.xyz[2]);
    text += "COLOR_REP \"iRGB\"\n\nNUMBER_OF_FIELDS 10\nBEGIN_DATA_FORMAT\n"
            "SAMPLE_ID RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B XYZ_X XYZ_Y XYZ_Z\nEND_DATA_FORMAT\n\n";
    text += "NUMBER_OF_SETS " + std::to_string(chart.patches.size()) + "\nBEGIN_DATA\n";
    for (const Patch& p : chart.patches) {
        text += p.id;
        Append(text, " %.4f %.4f %.4f", p.device[0], p.device[1], p.device[2]);
        Append(text, " %.4f %.4f %.4f", p.lab[0], p.lab[1], p.lab[2]);
        Append(text, " %.4f %.4f %.4f\n", p.xyz[0], p.xyz[1], p.xyz[2]);
    }
    text += "END_DATA\n";
    // The two extra tables follow the main table's END_DATA.
    AppendArgyllTables(text, chart);
    return text;
}
