// velmora lookup, adjust, curve and init: the device table that the
// profile's rendering intent selects, evaluated or edited with the colour
// engine, the edited profile written back whole or not at all.
#include "cli/edit_commands.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "colour/lut_editing.h"
#include "colour/lut_evaluation.h"
#include "document/edit_limits.h"
#include "document/profile_document.h"
#include "host/services/color_services.h"
#include "hostapi/error.h"
#include "profile/device_table.h"

namespace {

bool ParseNumber(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end && std::isfinite(value);
}

// One number from each of `texts`, each within lo[i]..hi[i].
bool ParseNumbers(std::span<const std::string_view> texts, double* values, const double* lo,
                  const double* hi) {
    for (size_t i = 0; i < texts.size(); ++i)
        if (!ParseNumber(texts[i], values[i]) || values[i] < lo[i] || values[i] > hi[i]) return false;
    return true;
}

constexpr double kLabLow[3] = {0, -128, -128}, kLabHigh[3] = {100, 127, 127};
constexpr double kDeviceLow[3] = {0, 0, 0}, kDeviceHigh[3] = {255, 255, 255};

// Reads `path` as the main window opens a profile and finds the device table
// the header's intent selects: for editing, one the main window would edit;
// for reading, that of any printer with Lab connection space (CMYK ones too).
// False after reporting why not.
bool Open(ProfileDocument& document, std::string_view path, bool readOnly = false) {
    const std::string file(path);
    try {
        if (!document.Open(file.c_str())) {
            ReportFailure("Error opening file.");
            return false;
        }
    } catch (const Error& error) {
        ReportFailure(error.what());
        return false;
    }
    const bool usable = readOnly ? document.profile.header.pcs == icSigLabData && document.profileLut.precision != 0
                                 : document.Editable();
    if (!usable) {
        ReportFailure(readOnly ? "No lut8 or lut16 device table with Lab connection space in the profile."
                               : "Not an RGB printer profile with Lab connection space and a device table.");
        return false;
    }
    return true;
}

// Saves the edited working copy as the main window's Save does: date and
// copyright stamped, written whole or not at all.
int Save(ProfileDocument& document, std::string_view path) {
    const std::string file(path);
    try {
        std::string copyright = document.Copyright();
        document.Save(file.c_str(), copyright);
    } catch (const Error& error) {
        return ReportFailure(error.what());
    }
    return 0;
}

void PrintValues(const char* name, const double* values, unsigned count, bool json, bool last = false) {
    if (json) {
        std::printf("\"%s\":[", name);
        for (unsigned i = 0; i < count; ++i) std::printf("%s%.10g", i ? "," : "", values[i]);
        std::printf("]%s", last ? "" : ",");
        return;
    }
    std::printf("%s:", name);
    for (unsigned i = 0; i < count; ++i) std::printf(" %.6f", values[i]);
    std::printf("\n");
}

}  // namespace

int RunLookup(std::span<const std::string_view> args) {
    const CommandLine line(args, {"--tag=", "--json"});
    double lab[3];
    if (!line.ok || line.operands.size() != 4 ||
        !ParseNumbers(std::span(line.operands).subspan(1), lab, kLabLow, kLabHigh))
        return kExitUsage;
    ProfileDocument document;
    if (!Open(document, line.operands[0], true)) return kExitFailed;
    uint32_t sig = DeviceTableSig(document.profile.header.renderingIntent);
    LutTag lut = document.profileLut;
    if (line.Has("--tag")) {
        const std::string_view tag = line.Value("--tag");
        if (tag.size() != 4) return kExitUsage;
        const char text[5] = {tag[0], tag[1], tag[2], tag[3], '\0'};
        sig = IccSig(text);
        if (!document.profile.GetLutTag(&lut, sig) || lut.precision == 0)
            return ReportFailure("No lut8 or lut16 tag '" + std::string(tag) + "' in the profile.");
    }
    DeviceColor device{}, clut{};
    LabColor input{};
    double grid[3]{};
    try {
        ProcessLutTag(device, lab, lut, input, grid, clut);
    } catch (const Error& error) {
        return ReportFailure(error.what());
    }
    const unsigned outputs = TableChannels(lut.outputTable);
    const unsigned clutOutputs = lut.clut.outputChannels;
    const bool json = line.Has("--json");
    if (json)
        std::printf("{\"tag\":%s,", JsonString(SigToText(sig)).c_str());
    else
        std::printf("tag: %s\n", SigToText(sig));
    PrintValues("device", device, outputs, json);
    PrintValues("clutStage", clut, clutOutputs, json);
    PrintValues("inputStage", input, 3, json);
    PrintValues("gridPosition", grid, 3, json, true);
    if (json) std::printf("}\n");
    return 0;
}

int RunAdjust(std::span<const std::string_view> args) {
    const CommandLine line(args, {});
    double lab[3], target[4] = {};
    if (!line.ok || line.operands.size() != 8 ||
        !ParseNumbers(std::span(line.operands).subspan(2, 3), lab, kLabLow, kLabHigh) ||
        !ParseNumbers(std::span(line.operands).subspan(5, 3), target, kDeviceLow, kDeviceHigh))
        return kExitUsage;
    ProfileDocument document;
    if (!Open(document, line.operands[0])) return kExitFailed;
    const LutTag& lut = document.workLut.tag();
    DeviceColor current{};
    double grid[3];
    try {
        ProcessLutTag(nullptr, lab, lut, nullptr, grid, current);
        AdjustLutToTarget(lut, lab, grid, target, kGraphTolerance, kAdjustPasses, current);
    } catch (const Error& error) {
        return ReportFailure(error.what());
    }
    PrintValues("clutStage", current, 3, false);
    return Save(document, line.operands[1]);
}

int RunCurve(std::span<const std::string_view> args) {
    const CommandLine line(args, {"--at=", "--value=", "--q="});
    if (!line.ok || line.operands.size() != 2 || !line.Has("--at") || !line.Has("--value")) return kExitUsage;
    double at = 0, spread = 0, values[4] = {};
    const double atLow = 0, atHigh = 255, qLow = 0, qHigh = kMaxSpread;
    const std::string_view atText = line.Value("--at"), qText = line.Value("--q");
    if (!ParseNumbers({&atText, 1}, &at, &atLow, &atHigh) || at != std::trunc(at)) return kExitUsage;
    if (line.Has("--q") &&
        (!ParseNumbers({&qText, 1}, &spread, &qLow, &qHigh) || spread != std::trunc(spread)))
        return kExitUsage;
    std::vector<std::string_view> parts;
    for (std::string_view rest = line.Value("--value");;) {
        const size_t comma = rest.find(',');
        parts.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (parts.size() != 3 || !ParseNumbers(parts, values, kDeviceLow, kDeviceHigh)) return kExitUsage;
    ProfileDocument document;
    if (!Open(document, line.operands[0])) return kExitFailed;
    try {
        SetIccTable(document.workLut.tag().outputTable, values, static_cast<int>(at), 255,
                    static_cast<int>(spread));
    } catch (const Error& error) {
        return ReportFailure(error.what());
    }
    return Save(document, line.operands[1]);
}

int RunInit(std::span<const std::string_view> args) {
    const CommandLine line(args, {});
    if (!line.ok || line.operands.size() != 2) return kExitUsage;
    ProfileDocument document;
    if (!Open(document, line.operands[0])) return kExitFailed;
    try {
        document.InitPart(TablePart::Whole, HostColorServices);
    } catch (const Error& error) {
        return ReportFailure(error.what());
    }
    return Save(document, line.operands[1]);
}
