#include "document/profile_document.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "colour/lut_editing.h"
#include "colour/soft_proof.h"
#include "hostapi/error.h"
#include "profile/device_table.h"
#include "profile/stdio_file.h"

namespace {

constexpr const char* kModifiedMark = " (modified by Korvid)";

void StampLocalTime(icDateTimeNumber& date) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    date.year = static_cast<uint16_t>(local.tm_year + 1900);
    date.month = static_cast<uint16_t>(local.tm_mon + 1);
    date.day = static_cast<uint16_t>(local.tm_mday);
    date.hours = static_cast<uint16_t>(local.tm_hour);
    date.minutes = static_cast<uint16_t>(local.tm_min);
    date.seconds = static_cast<uint16_t>(local.tm_sec);
}

unsigned PartBits(TablePart part) {
    switch (part) {
        case TablePart::ColourTable: return kLutColourTable;
        case TablePart::OutputTables: return kLutOutputTables;
        case TablePart::Whole: break;
    }
    return kLutAllParts;
}

}  // namespace

void WriteProfileFile(icDataClass& profile, const char* path) {
    if (!profile.WriteProfile(path)) throw Error(kSaveFailed);
}

int IsFileReadOnly(const char* path) {
    StdioFile file(std::fopen(path, "rb"));
    if (!file) {
        if (errno == ENOENT) return -1;
        throw Error("IsFileReadOnly: Error checking file.");
    }
    struct stat s;
    return fstat(fileno(file.get()), &s) != 0 ? 0 : (s.st_mode & S_IWUSR) ? 0 : 1;
}

void SetReadOnlyAttribute(const char* path, bool readOnly) {
    struct stat s;
    if (stat(path, &s) != 0) return;
    const mode_t write = S_IWUSR | S_IWGRP | S_IWOTH;
    chmod(path, readOnly ? (s.st_mode & ~write) : (s.st_mode | S_IWUSR));
}

bool ProfileDocument::Open(const char* path) {
    const std::string chosen = path;  // `path` may be fileName's own
    open = modified = false;
    ReleaseTables();
    if (!profile.ReadProfile(chosen.c_str())) {
        fileName = FilePathParts{};
        return false;
    }
    readOnly = IsFileReadOnly(chosen.c_str()) > 0;
    SplitFilePath(fileName, chosen);
    profile.GetLutTag(&profileLut, DeviceTableSig(profile.header.renderingIntent));
    workLut = OwnedLutTag(profileLut);
    open = true;
    return true;
}

bool ProfileDocument::Revert() { return Open(fileName.path); }

void ProfileDocument::Close() {
    profile.CloseProfile();
    ReleaseTables();
    open = modified = false;
}

void ProfileDocument::ReleaseTables() {
    profileLut = LutTag{};
    workLut = OwnedLutTag{};
}

bool ProfileDocument::Editable() const {
    const icHeader& h = profile.header;
    return open && h.deviceClass == icSigOutputClass && h.pcs == icSigLabData &&
           h.colorSpace == icSigRgbData && profileLut.precision != 0;
}

bool ProfileDocument::ProofTable(LutTag& view) {
    view = LutTag{};
    if (!open) return false;
    const uint32_t sig = IntentAToBSig(DeviceTableSig(profile.header.renderingIntent));
    uint32_t index;
    if (profile.GetLutTag(&view, profile.FindTag(sig, index) ? sig : icSigAToB0Tag) && SoftProof::Fits(view))
        return true;
    view = LutTag{};
    return false;
}

std::string ProfileDocument::Copyright() const {
    const char* text = nullptr;
    return profile.GetTextTag(icSigCopyrightTag, text) && text ? text : "";
}

void ProfileDocument::Save(const char* path, std::string& copyright) {
    StampLocalTime(profile.header.date);
    if (copyright.find(kModifiedMark) == std::string::npos) {
        copyright += kModifiedMark;
        profile.SetTextTag(icSigCopyrightTag, copyright.c_str());
    }
    CopyLutParts(profileLut, workLut.tag(), kLutAllParts);
    WriteProfileFile(profile, path);
    modified = false;
}

void ProfileDocument::InitPart(TablePart part, ColorServicesProc colorServices) {
    LutTag& work = workLut.tag();
    switch (part) {
        case TablePart::ColourTable: InitLutTable(work.clut, profile.header.colorSpace, colorServices); break;
        case TablePart::OutputTables: InitIccTable(work.outputTable); break;
        case TablePart::Whole: InitLutTag(work, profile.header.colorSpace, colorServices); break;
    }
}

void ProfileDocument::CommitPart(TablePart part) { CopyLutParts(profileLut, workLut.tag(), PartBits(part)); }

void ProfileDocument::DiscardPart(TablePart part) { CopyLutParts(workLut.tag(), profileLut, PartBits(part)); }
