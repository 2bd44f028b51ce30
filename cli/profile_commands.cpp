// velmora info and velmora copy: one profile read into the store, shown or
// written back.
#include <lcms2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// What is shown of a profile beside its header and tag table: the date as
// the info panel shows it, the two texts (none when the profile has
// none), each tag's type, and for a profile newer than the store reads,
// the note that the editor does not take it.
struct ProfileTexts {
    char date[64];
    std::optional<std::string> description, copyright;
    std::vector<std::string> types;  // by tag index
    bool newer = false;              // read by LittleCMS, not by the store
};

ProfileTexts ReadTexts(const icDataClass& p) {
    ProfileTexts t;
    FormatProfileDate(p.header.date, t.date, sizeof t.date);
    const char* text = nullptr;
    if (p.GetTextDescriptionTag(icSigProfileDescriptionTag, text)) t.description = text;
    if (p.GetTextTag(icSigCopyrightTag, text)) t.copyright = text;
    for (uint32_t i = 0; i < p.tagList.count; ++i) t.types.push_back(TagType(p, i));
    return t;
}

// The texts of a profile of version 4 or later, whose header and tag table
// the store has read, through LittleCMS (which reads their multilingual
// texts and every tag type). False when LittleCMS cannot open the file.
bool ReadNewerTexts(const icDataClass& p, const std::string& file, ProfileTexts& t) {
    cmsHPROFILE h = cmsOpenProfileFromFile(file.c_str(), "r");
    if (!h) return false;
    FormatProfileDate(p.header.date, t.date, sizeof t.date);
    // The types first, from the file's bytes, before reading the texts
    // turns their tags into LittleCMS's own objects.
    for (uint32_t i = 0; i < p.tagList.count; ++i) {
        uint8_t type[4];
        const auto sig = static_cast<cmsTagSignature>(p.tagList.tags[i].sig);
        t.types.push_back(cmsReadRawTag(h, sig, type, sizeof type) == sizeof type ? SigToText(LoadBigLong(type))
                                                                                   : "");
    }
    auto info = [h](cmsInfoType which) -> std::optional<std::string> {
        const cmsUInt32Number size = cmsGetProfileInfoASCII(h, which, "en", "US", nullptr, 0);
        if (size == 0) return std::nullopt;
        std::string text(size, '\0');
        cmsGetProfileInfoASCII(h, which, "en", "US", text.data(), size);
        text.resize(std::strlen(text.c_str()));
        return text;
    };
    t.description = info(cmsInfoDescription);
    t.copyright = info(cmsInfoCopyright);
    t.newer = true;
    cmsCloseProfile(h);
    return true;
}

constexpr const char* kNewerNote = "The editor edits version 2 profiles.";

void PrintText(const icDataClass& p, std::string_view path, const ProfileTexts& texts) {
    const icHeader& h = p.header;
    auto yesNo = [](bool b) { return b ? "yes" : "no"; };

    std::printf("file: %.*s\n", int(path.size()), path.data());
    std::printf("size: %u\n", h.size);
    std::printf("cmm: %s\n", SigToText(h.cmmId));
    std::printf("version: %s\n", Hex(h.version).c_str());
    if (texts.newer) std::printf("%s\n", kNewerNote);
    std::printf("device class: %s\n", SigToText(h.deviceClass));
    std::printf("colour space: %s\n", SigToText(h.colorSpace));
    std::printf("connection space: %s\n", SigToText(h.pcs));
    std::printf("date: %s\n", texts.date);
    std::printf("rendering intent: %u %s\n", h.renderingIntent, IntentText(h.renderingIntent).c_str());
    std::printf("flags: %s\n", Hex(h.flags).c_str());
    std::printf("creator: %s\n", SigToText(h.creator));
    std::printf("description: %s\n", texts.description.value_or("").c_str());
    std::printf("copyright: %s\n", texts.copyright.value_or("").c_str());
    // Sharing is worked out from the tag data, which only the store reads.
    if (!texts.newer)
        std::printf("shared A2B: %s\nshared B2A: %s\nshared TRC: %s\n", yesNo(p.sharedA2B), yesNo(p.sharedB2A),
                    yesNo(p.sharedTRC));
}

// The device table the header's intent selects: its shape when the store
// read it, else only its tag and type.
void PrintDeviceTable(icDataClass& p, const ProfileTexts& texts, bool json) {
    const uint32_t sig = DeviceTableSig(p.header.renderingIntent);
    if (texts.newer) {
        uint32_t index = 0;
        const bool found = p.FindTag(sig, index);
        if (json && found) {
            std::printf("\"deviceTable\":{\"tag\":%s,", JsonString(SigToText(sig)).c_str());
            std::printf("\"type\":%s},", JsonString(texts.types[index]).c_str());
        } else if (json) {
            std::printf("\"deviceTable\":null,");
        } else if (found) {
            std::printf("device table: %s", SigToText(sig));
            std::printf(" %s\n", texts.types[index].c_str());
        } else {
            std::printf("device table: N/A\n");
        }
        return;
    }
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

void PrintJson(icDataClass& p, std::string_view path, const ProfileTexts& texts) {
    const icHeader& h = p.header;
    auto flag = [](bool b) { return b ? "true" : "false"; };
    auto text = [](const std::optional<std::string>& t) { return t ? JsonString(*t) : std::string("null"); };

    std::printf("{\"file\":%s,\"size\":%u,\"cmm\":%s,\"version\":%s,", JsonString(path).c_str(), h.size,
                JsonString(SigToText(h.cmmId)).c_str(), JsonString(Hex(h.version)).c_str());
    if (texts.newer) std::printf("\"note\":%s,", JsonString(kNewerNote).c_str());
    std::printf("\"deviceClass\":%s,", JsonString(SigToText(h.deviceClass)).c_str());
    std::printf("\"colorSpace\":%s,", JsonString(SigToText(h.colorSpace)).c_str());
    std::printf("\"pcs\":%s,\"date\":%s,", JsonString(SigToText(h.pcs)).c_str(), JsonString(texts.date).c_str());
    std::printf("\"renderingIntent\":{\"value\":%u,\"text\":%s},", h.renderingIntent,
                JsonString(IntentText(h.renderingIntent)).c_str());
    std::printf("\"flags\":%u,\"creator\":%s,", h.flags, JsonString(SigToText(h.creator)).c_str());
    std::printf("\"description\":%s,", text(texts.description).c_str());
    std::printf("\"copyright\":%s,", text(texts.copyright).c_str());
    if (!texts.newer)
        std::printf("\"shared\":{\"A2B\":%s,\"B2A\":%s,\"TRC\":%s},", flag(p.sharedA2B), flag(p.sharedB2A),
                    flag(p.sharedTRC));
    PrintDeviceTable(p, texts, true);
    std::printf("\"tags\":[");
    for (uint32_t i = 0; i < p.tagList.count; ++i) {
        const icTag& tag = p.tagList.tags[i];
        std::printf("%s{\"index\":%u,\"sig\":%s,\"type\":%s,\"offset\":%u,\"size\":%u}", i ? "," : "", i,
                    JsonString(SigToText(tag.sig)).c_str(), JsonString(texts.types[i]).c_str(), tag.offset,
                    tag.size);
    }
    std::printf("]}\n");
}

void PrintTags(const icDataClass& p, const ProfileTexts& texts) {
    std::printf("tags: %u\n", p.tagList.count);
    std::printf("  index sig  type offset size\n");
    for (uint32_t i = 0; i < p.tagList.count; ++i) {
        const icTag& tag = p.tagList.tags[i];
        const std::string sig = SigToText(tag.sig);
        std::printf("  %5u %-4s %-4s %6u %u\n", i, sig.c_str(), texts.types[i].c_str(), tag.offset, tag.size);
    }
}

}  // namespace

// Profiles of version 4 and later are shown read-only from their header and
// tag table, with LittleCMS reading their texts; the editor refuses them.
int RunInfo(std::span<const std::string_view> args) {
    const CommandLine line(args, {"--json"});
    if (!line.ok || line.operands.size() != 1) return kExitUsage;
    const std::string file(line.operands[0]);
    icDataClass p;
    ProfileTexts texts;
    try {
        if (!p.ReadProfileHeader(file.c_str())) return ReportFailure("Error opening file.");
    } catch (const Error& error) {
        return ReportFailure(error.what());
    }
    if (p.header.version > kMaxReadVersion) {
        if (!ReadNewerTexts(p, file, texts)) return ReportFailure("Icc profile version incompatible!");
    } else {
        if (!Read(p, line.operands[0])) return kExitFailed;
        texts = ReadTexts(p);
    }
    if (line.Has("--json")) {
        PrintJson(p, line.operands[0], texts);
        return 0;
    }
    PrintText(p, line.operands[0], texts);
    PrintDeviceTable(p, texts, false);
    PrintTags(p, texts);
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
