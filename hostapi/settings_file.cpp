#include "hostapi/settings_file.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr uint32_t kSettingsMarker = 0x01000000;
constexpr std::size_t kChecksummedBytes = offsetof(SettingsRecord, checksum);

void ResetSettings(SettingsRecord& record) {
    std::memset(&record, 0, sizeof record);
    for (int i = 0; i < 3; ++i) {
        record.sampleRGB[i] = 0.0;
        record.sampleLab[i] = 0.0;
        record.curveInput[i] = 0.0;
    }
    record.curveQ = 5;
}

// The checksum lets crafted and some damaged records through: every value
// read is checked, and one out of its range (or not a number) takes the
// value of a new record.
void KeepValuesInRange(SettingsRecord& record) {
    SettingsRecord fresh;
    ResetSettings(fresh);
    auto keep = [](double& v, double lo, double hi, double fallback) {
        if (!(std::isfinite(v) && v >= lo && v <= hi)) v = fallback;
    };
    constexpr double kLabLow[3] = {0, -128, -128}, kLabHigh[3] = {100, 127, 127};
    for (int i = 0; i < 3; ++i) {
        keep(record.sampleRGB[i], 0, 255, fresh.sampleRGB[i]);
        keep(record.curveInput[i], 0, 255, fresh.curveInput[i]);
        keep(record.sampleLab[i], kLabLow[i], kLabHigh[i], fresh.sampleLab[i]);
    }
    if (record.curveQ < 0 || record.curveQ > kMaxCurveQ) record.curveQ = fresh.curveQ;
    if (record.graphMode != 0 && record.graphMode != 1) record.graphMode = fresh.graphMode;
}

// A file may hold paths without their zero byte; such an array gets one
// in its last byte. Terminated arrays keep every byte as read.
template <std::size_t N>
void Terminate(char (&text)[N]) {
    if (!std::memchr(text, 0, N)) text[N - 1] = '\0';
}

void TerminatePaths(FilePathParts& parts) {
    Terminate(parts.path);
    Terminate(parts.drive);
    Terminate(parts.dir);
    Terminate(parts.fname);
    Terminate(parts.ext);
}

// The first folder that can be made the current directory stays current
// and becomes the last file's folder.
void FindProfileFolder(FilePathParts& lastFile, std::span<const std::string> folders) {
    for (const std::string& folder : folders) {
        if (chdir(folder.c_str()) != 0) continue;
        SplitFilePath(lastFile, folder + "*.icm");
        return;
    }
}

std::string ModulePath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ModulePath), &info) && info.dli_fname &&
        info.dli_fname[0] != '\0') {
        char resolved[PATH_MAX];
        if (realpath(info.dli_fname, resolved)) return resolved;
    }
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    return n > 0 ? std::string(exe, static_cast<std::size_t>(n)) : std::string();
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

uint32_t SettingsChecksum(const SettingsRecord& record) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    uint8_t sum = 0;
    for (std::size_t i = 0; i < kChecksummedBytes; ++i) sum = static_cast<uint8_t>(sum + bytes[i]);
    return sum;
}

std::string SettingsFilePath() {
    FilePathParts module{};
    SplitFilePath(module, ModulePath());
    return std::string(module.dir) + module.fname + ".dat";
}

std::vector<std::string> ColorProfileFolders() {
    std::vector<std::string> folders;
    // A folder named by VELMORA_PROFILE_FOLDER comes first: the bundled
    // sample run starts its first Open there.
    if (const char* first = std::getenv("VELMORA_PROFILE_FOLDER"); first && first[0] != '\0') {
        folders.emplace_back(first);
        if (folders.back().back() != '/') folders.back() += '/';
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') folders.push_back(std::string(home) + "/.local/share/color/icc/");
    folders.push_back("/usr/local/share/color/icc/");
    folders.push_back("/usr/share/color/icc/");
    return folders;
}

void ReadSettings(SettingsRecord& record, const std::string& file,
                  std::span<const std::string> profileFolders) {
    ResetSettings(record);
    if (File f{std::fopen(file.c_str(), "rb")}) {
        // A short file is judged by the same test as far as it goes.
        (void)std::fread(&record, 1, sizeof record, f.get());
        if (record.marker != kSettingsMarker || record.checksum != SettingsChecksum(record)) {
            ResetSettings(record);
            record.snapToPoint = 1;
        }
        KeepValuesInRange(record);
    }
    TerminatePaths(record.lastFile);
    record.marker = kSettingsMarker;
    if (record.lastFile.path[0] == '\0') FindProfileFolder(record.lastFile, profileFolders);
}

void WriteSettings(SettingsRecord& record, const std::string& file) {
    File f{std::fopen(file.c_str(), "wb")};
    if (!f) return;
    record.checksum = SettingsChecksum(record);
    (void)std::fwrite(&record, 1, sizeof record, f.get());
}

void ReadSettings(SettingsRecord& record) {
    const std::vector<std::string> folders = ColorProfileFolders();
    ReadSettings(record, SettingsFilePath(), folders);
}

void WriteSettings(SettingsRecord& record) { WriteSettings(record, SettingsFilePath()); }
