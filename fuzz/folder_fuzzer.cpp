// Fuzz target of the folder listing behind the open dialog: the input is a
// folder of files (chunks split at kSeparator), each named by its first
// byte in one of the ways profile folders name files; the folder is listed
// with the choices the input's first byte makes, sorted both ways and read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/scratch_folder.h"
#include "profile/file_list.h"
#include "profile/icc_profile.h"
#include "profile/icc_signatures.h"

namespace {

constexpr std::string_view kSeparator = "\n=file=\n";
constexpr int kMostFiles = 16;

// Name forms, by the file's first byte.
constexpr const char* kNames[] = {
    "p%d.icm", "P%d.ICM", "p%d.icc", "p%d.Icc", "p%d.txt", "My Printer %d.icm", ".%d.icm",
    // Longer than a path may be once the folder is in front.
    "long-name-long-name-long-name-long-name-long-name-long-name-long-name-long-name-long-name-"
    "long-name-long-name-long-name-long-name-long-name-long-name-long-name-long-name-long-name-"
    "long-name-long-name-long-name-long-name-long-name-%d.icm",
};

constexpr uint32_t kFilters[] = {0, icSigOutputClass, icSigDisplayClass, IccSig("scnr")};

template <std::size_t N>
std::size_t TerminatedLength(const char (&text)[N]) {
    const void* end = std::memchr(text, 0, N);
    if (!end) std::abort();
    return std::size_t(static_cast<const char*>(end) - text);
}

volatile std::size_t sink;

// Every listed item is whole and the list holds `count` of them.
void Walk(const FileList& list) {
    int n = 0;
    for (const FileListItem* item = list.head; item; item = item->next, ++n) {
        sink = sink + TerminatedLength(item->fileName) + TerminatedLength(item->deviceClass) +
               TerminatedLength(item->colorSpace) + TerminatedLength(item->pcs) +
               TerminatedLength(item->description);
        if (list.GetItem(n) != item) std::abort();
    }
    if (n != list.count || list.GetItem(n) != nullptr) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const std::string folder = fuzz::ScratchFolder() + "/list/";
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directory(folder);

    std::string_view input(reinterpret_cast<const char*>(data), size);
    const uint8_t choices = input.empty() ? 0 : uint8_t(input[0]);
    if (!input.empty()) input.remove_prefix(1);
    int files = 0;
    while (files < kMostFiles && !input.empty()) {
        const std::size_t end = input.find(kSeparator);
        std::string_view chunk = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + kSeparator.size());
        const uint8_t form = chunk.empty() ? 0 : uint8_t(chunk[0]) % std::size(kNames);
        if (!chunk.empty()) chunk.remove_prefix(1);
        char name[512];
        std::snprintf(name, sizeof name, kNames[form], files++);
        fuzz::WriteInput(folder + name, reinterpret_cast<const uint8_t*>(chunk.data()), chunk.size());
    }

    icDataClass profile;
    FileList list;
    const int count = list.LoadFileList(&profile, folder.c_str(), choices & 1, choices & 2 || !(choices & 1),
                                        kFilters[(choices >> 2) % std::size(kFilters)]);
    if (count != list.count || count > files) std::abort();
    Walk(list);
    list.SortFileList(1);
    Walk(list);
    list.SortFileList(0);
    Walk(list);
    return 0;
}
