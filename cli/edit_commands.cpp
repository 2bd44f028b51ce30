// velmora lookup, adjust, curve and init: the device table that the
// profile's rendering intent selects, evaluated or edited with the colour
// engine, the edited profile written back whole or not at all.
#include "cli/edit_commands.h"

#include <algorithm>
#include <optional>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/document_access.h"
#include "cli/json_text.h"
#include "colour/lut_editing.h"
#include "colour/lut_evaluation.h"
#include "colour/table_units.h"
#include "colour/typed_value.h"
#include "document/edit_limits.h"
#include "document/profile_document.h"
#include "host/services/color_services.h"
#include "hostapi/error.h"
#include "profile/device_table.h"

namespace {

// Each Lab channel is checked against its own kLabRanges entry; the names appear in refusal
// messages.
constexpr NumberArgument kLab[3] = {{"L", kLabRanges[0].low, kLabRanges[0].high},
                                    {"a", kLabRanges[1].low, kLabRanges[1].high},
                                    {"b", kLabRanges[2].low, kLabRanges[2].high}};
constexpr NumberArgument kDevice[3] = {{"R", kDeviceRange.low, kDeviceRange.high},
                                       {"G", kDeviceRange.low, kDeviceRange.high},
                                       {"B", kDeviceRange.low, kDeviceRange.high}};
// Both are whole numbers, so the int casts in RunCurve lose nothing.
constexpr NumberArgument kAt{"--at", kDeviceRange.low, kDeviceRange.high, true}, kSpread{"--q", 0, kMaxSpread, true};

// One number from each of `texts`, read as the matching `arguments`.
bool ParseArguments(std::span<const std::string_view> texts, const NumberArgument* arguments, double* values) {
    for (size_t i = 0; i < texts.size(); ++i)
        if (!ParseArgument(texts[i], arguments[i], values[i])) return false;
    return true;
}

// In JSON it writes "name":[...] followed by a comma unless `last`, so the caller opens and closes
// the object; text output uses six fixed decimals, JSON up to ten significant digits.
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
    // Operands are FILE L a b, so exactly four; subspan(1) hands the three Lab texts to kLab in
    // order.
    if (!line.ok || line.operands.size() != 4 || !ParseArguments(std::span(line.operands).subspan(1), kLab, lab))
        return kExitUsage;
    ProfileDocument document;
    if (!OpenDocument(document, line.operands[0], true)) return kExitFailed;
    // Without --tag, the table is the one OpenDocument found and the signature is the one the
    // header's rendering intent selects.
    uint32_t sig = DeviceTableSig(document.profile.header.renderingIntent);
    LutTag lut = document.profileLut;
    if (line.Has("--tag")) {
        const std::string_view tag = line.Value("--tag");
        if (tag.size() != 4) return RefuseArgument("--tag must be a signature of four characters");
        // The four characters are copied into a NUL-terminated array for IccSig.
        const char text[5] = {tag[0], tag[1], tag[2], tag[3], '\0'};
        sig = IccSig(text);
        // A tag that exists but is neither lut8 nor lut16 is refused through its zero precision.
        if (!document.profile.GetLutTag(&lut, sig) || lut.precision == 0)
            return ReportFailure("No lut8 or lut16 tag '" + std::string(tag) + "' in the profile.");
    }
    DeviceColor device{}, clut{};
    LabColor input{};
    double grid[3]{};
    try {
        // From the Lab input it fills all four stages: device output, CLUT output, input-curve
        // output and position in the grid.
        ProcessLutTag(device, lab, lut, input, grid, clut);
    } catch (const Error& error) {
        return ReportFailure(error.what());
    }
    // The device channel count comes from the output curves, so a CMYK table prints four values
    // while the input and grid stages print three.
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
    const CommandLine line(args, {"--clut"});
    // target has a fourth slot left at zero, since only three device values are parsed into it.
    double lab[3], target[4] = {};
    // Operands are IN OUT L a b R G B: indices 2 to 4 are Lab, 5 to 7 the device target.
    if (!line.ok || line.operands.size() != 8 || !ParseArguments(std::span(line.operands).subspan(2, 3), kLab, lab) ||
        !ParseArguments(std::span(line.operands).subspan(5, 3), kDevice, target))
        return kExitUsage;
    ProfileDocument document;
    if (!OpenDocument(document, line.operands[0])) return kExitFailed;
    const LutTag& lut = document.workLut.tag();
    DeviceColor current{}, device{};
    double grid[3], clutTarget[4] = {};
    try {
        // Only the grid position and the current CLUT output are needed here, so the device and
        // input-stage outputs are passed as null.
        ProcessLutTag(nullptr, lab, lut, nullptr, grid, current);
        // The target is in device values, as lookup prints them first,
        // unless --clut names the CLUT stage's output.
        if (line.Has("--clut"))
            std::copy_n(target, 3, clutTarget);
        else
            FindIccTableInputs(lut.outputTable, target, current, clutTarget);
        // `device` and `current` receive the values printed below, before the document is saved to
        // OUT.
        AdjustLutToTarget(lut, lab, grid, clutTarget, kGraphTolerance, kAdjustPasses, current, device);
    } catch (const Error& error) {
        return ReportFailure(error.what());
    }
    PrintValues("device", device, TableChannels(lut.outputTable), false);
    PrintValues("clutStage", current, 3, false);
    return SaveDocument(document, line.operands[1]);
}

int RunCurve(std::span<const std::string_view> args) {
    const CommandLine line(args, {"--at=", "--value=", "--q="});
    // --at and --value are both required; --q defaults to a spread of 0.
    if (!line.ok || line.operands.size() != 2 || !line.Has("--at") || !line.Has("--value")) return kExitUsage;
    double at = 0, spread = 0, values[4] = {};
    if (!ParseArgument(line.Value("--at"), kAt, at)) return kExitUsage;
    if (line.Has("--q") && !ParseArgument(line.Value("--q"), kSpread, spread)) return kExitUsage;
    // "-" in place of a value leaves that channel's curve as it is.
    std::vector<std::string_view> parts;
    // "10,-,200" splits into "10", "-", "200"; "1,2" gives two parts and is refused below.
    for (std::string_view rest = line.Value("--value");;) {
        const size_t comma = rest.find(',');
        parts.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (parts.size() != 3)
        return RefuseArgument("--value must be R,G,B: three values from 0 to 255, or - to keep a curve");
    // Bit c marks channel c as given: "-,128,-" leaves chosen at 2, so only G is set.
    unsigned chosen = 0;
    for (unsigned c = 0; c < 3; ++c) {
        if (parts[c] == "-") continue;
        if (!ParseArgument(parts[c], kDevice[c], values[c])) return kExitUsage;
        chosen |= 1u << c;
    }
    ProfileDocument document;
    if (!OpenDocument(document, line.operands[0])) return kExitFailed;
    try {
        SetIccTable(document.workLut.tag().outputTable, values, static_cast<int>(at), 255, static_cast<int>(spread),
                    chosen);
    } catch (const Error& error) {
        return ReportFailure(error.what());
    }
    return SaveDocument(document, line.operands[1]);
}

int RunInit(std::span<const std::string_view> args) {
    const CommandLine line(args, {});
    if (!line.ok || line.operands.size() != 2) return kExitUsage;
    ProfileDocument document;
    if (!OpenDocument(document, line.operands[0])) return kExitFailed;
    try {
        // The whole table is rebuilt with the host colour services before the result is written to
        // OUT.
        document.InitPart(TablePart::Whole, HostColorServices);
    } catch (const Error& error) {
        return ReportFailure(error.what());
    }
    return SaveDocument(document, line.operands[1]);
}
