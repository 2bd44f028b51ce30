/*
 * Builds the list of a folder's profile files as a linked list of FileListItem, reading only each
 * header and the 'desc' text. LoadFileList clears the list and stores the folder, and ListMatching
 * enumerates the matching names for each extension. _GetFileData then composes paths.path, reads
 * the file, applies deviceClassFilter and appends through AppendItem or, for files it cannot read,
 * ListUnreadable. SortFileList relinks the items, and count follows every append.
 */
#include "profile/file_list.h"

#include <dirent.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "hostapi/error.h"
#include "profile/byte_order.h"
#include "profile/icc_signatures.h"
#include "profile/stdio_file.h"

namespace {

// Case is ignored: characters are compared lowered, as unsigned bytes; a
// string that ends first compares lower.
bool LowerBefore(const char* a, const char* b) {
    // Example: "abc" against "ABD" returns true at 'c' below 'd'; "ab" against "abc" returns true,
    // 0 below 'c'; equal strings reach 0 together and return false.
    for (;; ++a, ++b) {
        const int ca = std::tolower(static_cast<unsigned char>(*a));
        const int cb = std::tolower(static_cast<unsigned char>(*b));
        if (ca != cb || ca == 0) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb);
    }
}

// Header signatures are big-endian file bytes, so the four bytes are already the characters in
// order.
void CopySignature(char (&dst)[5], const uint8_t* src) {
    std::memcpy(dst, src, 4);
    dst[4] = '\0';
}

}  // namespace

FileList::FileList() : count(0), profile(nullptr), paths{}, head(nullptr), deviceClassFilter(0) {}

FileList::~FileList() { ClearFileList(); }

void FileList::ClearFileList() {
    // Zeroing paths empties dir as well, so a folder that LoadFileList then refuses leaves no
    // stale folder behind.
    std::memset(&paths, 0, sizeof paths);
    while (head) {
        FileListItem* next = head->next;
        delete head;
        head = next;
    }
    count = 0;
}

int FileList::LoadFileList(icDataClass* profile, const char* folder, bool includeIcc, bool includeIcm,
                           uint32_t deviceClassFilter) {
    ClearFileList();
    if (!profile) throw Error("Load File List: Error, icDataClass is NULL.");
    this->profile = profile;
    if (!folder || std::strlen(folder) >= sizeof paths.dir) return 0;
    std::strcpy(paths.dir, folder);
    this->deviceClassFilter = deviceClassFilter;
    count = 0;
    if (includeIcm) ListMatching("icm");
    if (includeIcc) ListMatching("icc");
    return count;
}

void FileList::ListMatching(const char* extension) {
    // "*.<extension>" as the folder enumeration matches it: case ignored.
    DIR* folder = opendir(paths.dir[0] ? paths.dir : ".");
    if (!folder) return;
    try {
        while (const dirent* entry = readdir(folder)) {
            const char* dot = std::strrchr(entry->d_name, '.');
            // The last dot decides: "a.b.ICC" matches "icc"; a name without a dot never matches.
            if (dot && strcasecmp(dot + 1, extension) == 0) _GetFileData(entry->d_name);
        }
    } catch (...) {
        closedir(folder);
        throw;
    }
    closedir(folder);
}

bool FileList::_GetFileData(const char* name) {
    const std::size_t dirLength = std::strlen(paths.dir);
    // Example: dir "/p" and "x.icc" give "/p/x.icc"; dir "/p/" gives the same with one slash; an
    // empty dir leaves the bare name.
    const bool separator = dirLength > 0 && paths.dir[dirLength - 1] != '/';
    const int length = std::snprintf(paths.path, sizeof paths.path, "%s%s%s", paths.dir,
                                     separator ? "/" : "", name);
    if (length < 0 || std::size_t(length) >= sizeof paths.path) return false;  // would not fit

    StdioFile file = OpenRegularFile(paths.path);
    // Folders and other entries that are no files are never listed.
    if (!file) return errno != EINVAL && ListUnreadable(name, std::strerror(errno));
    uint8_t header[128];
    const size_t got = std::fread(header, 1, sizeof header, file.get());
    if (got != sizeof header) {
        char reason[64];
        std::snprintf(reason, sizeof reason, "Not a profile: %zu bytes, too short for a header", got);
        return ListUnreadable(name, reason);
    }
    // A file of another class is skipped yet returns true, as handled.
    if (deviceClassFilter != 0 && LoadBigLong(header + 12) != deviceClassFilter) return true;

    FileListItem* item = AppendItem(name);
    CopySignature(item->deviceClass, header + 12);
    CopySignature(item->colorSpace, header + 16);
    CopySignature(item->pcs, header + 20);

    uint8_t field[12];
    if (std::fread(field, 1, 4, file.get()) == 4) {
        const uint32_t tags = LoadBigLong(field);
        // Entries are read one after another from byte 132; a short read ends the search quietly.
        for (uint32_t i = 0; i < tags && std::fread(field, 1, 12, file.get()) == 12; ++i) {
            if (LoadBigLong(field) != icSigProfileDescriptionTag) continue;
            // Only the first 80 characters of the ASCII text at byte 12 are
            // kept, and only from a block that lies wholly inside the file.
            const uint64_t offset = LoadBigLong(field + 4), size = LoadBigLong(field + 8);
            char text[12 + sizeof item->description] = {};
            // Example: a block of 40 bytes is read whole and keeps its 28 bytes from 12 on, ended
            // by the zeroed buffer; a larger block gives 92 bytes, at most 80 characters of text.
            const uint64_t wanted = std::min<uint64_t>(size, sizeof text - 1);
            if (std::fseek(file.get(), 0, SEEK_END) == 0 && std::ftell(file.get()) >= 0 &&
                offset + size <= uint64_t(std::ftell(file.get())) &&
                std::fseek(file.get(), long(offset), SEEK_SET) == 0 &&
                std::fread(text, 1, wanted, file.get()) == wanted && wanted > 12)
                std::snprintf(item->description, sizeof item->description, "%s", text + 12);
            // The seeks moved the position off the directory, so the search ends at the first
            // 'desc' entry whether or not text was kept.
            break;
        }
    }
    ++count;
    return true;
}

FileListItem* FileList::AppendItem(const char* name) {
    auto* item = new (std::nothrow) FileListItem{};
    if (!item) throw Error("FileList _GetFileData: Out of memory");
    FileListItem** tail = &head;
    while (*tail) tail = &(*tail)->next;
    *tail = item;
    std::snprintf(item->fileName, sizeof item->fileName, "%s", name);
    return item;
}

bool FileList::ListUnreadable(const char* name, const char* reason) {
    // With a device class filter set, a file whose header could not be read has no class to match,
    // so it is never listed.
    if (!listUnreadable || deviceClassFilter != 0) return false;
    FileListItem* item = AppendItem(name);
    item->unreadable = true;
    std::snprintf(item->description, sizeof item->description, "%s", reason);
    ++count;
    return true;
}

FileListItem* FileList::GetItem(int n) const {
    if (n >= count) return nullptr;
    FileListItem* item = head;
    for (int i = 0; i < n && item; ++i) item = item->next;
    return item;
}

void FileList::SortFileList(int key) {
    if (count < 2) return;
    std::vector<FileListItem*> items;
    for (FileListItem* item = head; item; item = item->next) items.push_back(item);
    // A stable sort keeps items with equal keys in their order.
    std::stable_sort(items.begin(), items.end(), [key](const FileListItem* a, const FileListItem* b) {
        return key == 1 ? LowerBefore(a->description, b->description)
                        : LowerBefore(a->fileName, b->fileName);
    });
    // The list holds count items, at least 2 here, so back() and front() exist when the links are
    // rebuilt from the sorted vector.
    for (std::size_t i = 0; i + 1 < items.size(); ++i) items[i]->next = items[i + 1];
    items.back()->next = nullptr;
    head = items.front();
}
