// velmora info and velmora copy: one profile read into the store, shown or
// written back.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "document/profile_document.h"
#include "hostapi/error.h"
#include "profile/byte_order.h"
#include "profile/device_table.h"
#include "profile/icc_profile.h"
#include "profile/profile_date_text.h"
#include "ui/kit/resource_lookup.h"

namespace {

constexpr int kIntentListId = 1052;  // main window's rendering intent list

// The text of the intent list entry the main window shows for `intent`
// (a value above 3 shows entry 0).
std::string IntentText(uint32_t intent) {
    const DialogTemplate* main = FindDialogTemplate(1000);
    if (!main) return {};
    for (const ControlTemplate& control : main->controls) {
        if (control.id != kIntentListId || !control.caption) continue;
        std::string_view entries = control.caption;
        for (uint32_t i = 0; i < (intent > 3 ? 0 : intent); ++i)
            entries.remove_prefix(std::min(entries.size(), entries.find('\n') + 1));
        return std::string(entries.substr(0, entries.find('\n')));
    }
    return {};
}

std::string Hex(uint32_t value) {
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

std::string TagType(const icDataClass& p, uint32_t i) {
    return p.tagData[i] && p.tagList.tags[i].size >= 4 ? SigToText(LoadLong(p.tagData[i])) : "";
}

// A profile read for a command; false after reporting the failure.
bool Read(icDataClass& p, std::string_view path) {
    const std::string file(path);
    try {
        if (!p.ReadProfile(file.c_str())) {
            ReportFailure("Error opening file.");
            return false;
        }
    } catch (const Error& error) {
        ReportFailure(error.what());
        return false;
    }
    return true;
}

// The header's date as the info panel shows it, and the two texts, each
// null when the profile has none.
struct ProfileTexts {
    char date[64];
    const char* description = nullptr;
    const char* copyright = nullptr;
};

ProfileTexts ReadTexts(const icDataClass& p) {
    ProfileTexts t;
    FormatProfileDate(p.header.date, t.date, sizeof t.date);
    if (!p.GetTextDescriptionTag(icSigProfileDescriptionTag, t.description)) t.description = nullptr;
    if (!p.GetTextTag(icSigCopyrightTag, t.copyright)) t.copyright = nullptr;
    return t;
}

void PrintText(const icDataClass& p, std::string_view path) {
    const icHeader& h = p.header;
    const ProfileTexts texts = ReadTexts(p);
    auto yesNo = [](bool b) { return b ? "yes" : "no"; };

    std::printf("file: %.*s\n", int(path.size()), path.data());
    std::printf("size: %u\n", h.size);
    std::printf("cmm: %s\n", SigToText(h.cmmId));
    std::printf("version: %s\n", Hex(h.version).c_str());
    std::printf("device class: %s\n", SigToText(h.deviceClass));
    std::printf("colour space: %s\n", SigToText(h.colorSpace));
    std::printf("connection space: %s\n", SigToText(h.pcs));
    std::printf("date: %s\n", texts.date);
    std::printf("rendering intent: %u %s\n", h.renderingIntent, IntentText(h.renderingIntent).c_str());
    std::printf("flags: %s\n", Hex(h.flags).c_str());
    std::printf("creator: %s\n", SigToText(h.creator));
    std::printf("description: %s\n", texts.description ? texts.description : "");
    std::printf("copyright: %s\n", texts.copyright ? texts.copyright : "");
    std::printf("shared A2B: %s\nshared B2A: %s\nshared TRC: %s\n", yesNo(p.sharedA2B), yesNo(p.sharedB2A),
                yesNo(p.sharedTRC));
}

void PrintDeviceTable(icDataClass& p, bool json) {
    const uint32_t sig = DeviceTableSig(p.header.renderingIntent);
    LutTag lut{};
    const bool found = p.GetLutTag(&lut, sig);
    if (json) {
        if (!found) {
            std::printf("\"deviceTable\":null,");
            return;
        }
        std::printf(
            "\"deviceTable\":{\"tag\":%s,\"precision\":%d,\"gridPoints\":%d,\"inputChannels\":%d,"
            "\"inputEntries\":%u,\"outputChannels\":%d,\"outputEntries\":%u},",
            JsonString(SigToText(sig)).c_str(), lut.precision, lut.clut.gridPoints, lut.inputTable.channels,
            lut.inputTable.entries, lut.outputTable.channels, lut.outputTable.entries);
        return;
    }
    if (!found) {
        std::printf("device table: N/A\n");
        return;
    }
    std::printf("device table: %s lut%d, %d grid points, %d inputs x %u entries, %d outputs x %u entries\n",
                SigToText(sig), lut.precision, lut.clut.gridPoints, lut.inputTable.channels,
                lut.inputTable.entries, lut.outputTable.channels, lut.outputTable.entries);
}

void PrintJson(icDataClass& p, std::string_view path) {
    const icHeader& h = p.header;
    const ProfileTexts texts = ReadTexts(p);
    auto flag = [](bool b) { return b ? "true" : "false"; };

    std::printf("{\"file\":%s,\"size\":%u,\"cmm\":%s,\"version\":%s,", JsonString(path).c_str(), h.size,
                JsonString(SigToText(h.cmmId)).c_str(), JsonString(Hex(h.version)).c_str());
    std::printf("\"deviceClass\":%s,", JsonString(SigToText(h.deviceClass)).c_str());
    std::printf("\"colorSpace\":%s,", JsonString(SigToText(h.colorSpace)).c_str());
    std::printf("\"pcs\":%s,\"date\":%s,", JsonString(SigToText(h.pcs)).c_str(), JsonString(texts.date).c_str());
    std::printf("\"renderingIntent\":{\"value\":%u,\"text\":%s},", h.renderingIntent,
                JsonString(IntentText(h.renderingIntent)).c_str());
    std::printf("\"flags\":%u,\"creator\":%s,", h.flags, JsonString(SigToText(h.creator)).c_str());
    std::printf("\"description\":%s,", texts.description ? JsonString(texts.description).c_str() : "null");
    std::printf("\"copyright\":%s,", texts.copyright ? JsonString(texts.copyright).c_str() : "null");
    std::printf("\"shared\":{\"A2B\":%s,\"B2A\":%s,\"TRC\":%s},", flag(p.sharedA2B), flag(p.sharedB2A),
                flag(p.sharedTRC));
    PrintDeviceTable(p, true);
    std::printf("\"tags\":[");
    for (uint32_t i = 0; i < p.tagList.count; ++i) {
        const icTag& tag = p.tagList.tags[i];
        std::printf("%s{\"index\":%u,\"sig\":%s,\"type\":%s,\"offset\":%u,\"size\":%u}", i ? "," : "", i,
                    JsonString(SigToText(tag.sig)).c_str(), JsonString(TagType(p, i)).c_str(), tag.offset,
                    tag.size);
    }
    std::printf("]}\n");
}

void PrintTags(const icDataClass& p) {
    std::printf("tags: %u\n", p.tagList.count);
    std::printf("  index sig  type offset size\n");
    for (uint32_t i = 0; i < p.tagList.count; ++i) {
        const icTag& tag = p.tagList.tags[i];
        const std::string sig = SigToText(tag.sig);
        std::printf("  %5u %-4s %-4s %6u %u\n", i, sig.c_str(), TagType(p, i).c_str(), tag.offset, tag.size);
    }
}

}  // namespace

int RunInfo(std::span<const std::string_view> args) {
    const CommandLine line(args, {"--json"});
    if (!line.ok || line.operands.size() != 1) return kExitUsage;
    icDataClass p;
    if (!Read(p, line.operands[0])) return kExitFailed;
    if (line.Has("--json")) {
        PrintJson(p, line.operands[0]);
        return 0;
    }
    PrintText(p, line.operands[0]);
    PrintDeviceTable(p, false);
    PrintTags(p);
    return 0;
}

int RunCopy(std::span<const std::string_view> args) {
    const CommandLine line(args, {});
    if (!line.ok || line.operands.size() != 2) return kExitUsage;
    icDataClass p;
    if (!Read(p, line.operands[0])) return kExitFailed;
    const std::string target(line.operands[1]);
    try {
        WriteProfileFile(p, target.c_str());
    } catch (const Error& error) {
        return ReportFailure(error.what());
    }
    return 0;
}
