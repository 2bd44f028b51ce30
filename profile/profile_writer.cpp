// Writing a profile: a fresh layout of the tag data, then header, table and
// blocks into a new file that replaces the target once it is complete.
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <vector>

#include "profile/byte_order.h"
#include "profile/icc_profile.h"
#include "profile/replacement_file.h"
#include "profile/tag_groups.h"

namespace {

// When entry i belongs to a shared group, the entry whose data fill the
// group's one block. A member of another size keeps a block of its own.
bool SharedSource(const icDataClass& p, uint32_t i, uint32_t& source) {
    const SharedTagGroup* group = GroupOfTag(p.tagList.tags[i].sig);
    if (!group || !(p.*group->flag)) return false;
    if (!group->findIntentTag || !(p.*group->findIntentTag)(source)) {
        source = i;
        for (uint32_t j = 0; j < i; ++j)
            if (GroupOfTag(p.tagList.tags[j].sig) == group) {
                source = j;
                break;
            }
    }
    return p.tagList.tags[i].size == p.tagList.tags[source].size;
}

uint64_t AlignTo4(uint64_t pos) { return (pos + 3) & ~uint64_t(3); }

}  // namespace

void icDataClass::UpdateTagLayout(bool findShared, bool relayout) {
    if (findShared) FindSharedGroups();
    if (relayout) LayoutTags();
}

void icDataClass::LayoutTags() {
    // Per shared group, the member placed first in this pass.
    constexpr uint32_t kNone = UINT32_MAX;
    uint32_t placed[std::size(kSharedTagGroups)] = {kNone, kNone, kNone};
    uint64_t pos = 128 + 4 + 12 * uint64_t(tagList.count);
    for (uint32_t i = 0; i < tagList.count; ++i) {
        icTag& tag = tagList.tags[i];
        uint32_t source;
        if (SharedSource(*this, i, source)) {
            uint32_t& first = placed[GroupOfTag(tag.sig) - kSharedTagGroups];
            if (first != kNone) {
                tag.offset = tagList.tags[first].offset;
                continue;
            }
            first = i;
        }
        pos = AlignTo4(pos);
        tag.offset = uint32_t(pos);
        pos += tag.size;
    }
    header.size = uint32_t(pos);
}

bool icDataClass::WriteProfile(const char* path) {
    // Data that a failed read left in file order are no profile to write.
    // The size field is computed from the layout, whatever the file said.
    if (!hostOrder) return false;
    LayoutTags();

    ReplacementFile file(path);
    if (file.FolderNotWritable()) {
        const std::string name(path);
        const std::size_t slash = name.rfind('/');
        Fail("The folder is not writable: %s\n\n",
             slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash).c_str());
    }
    if (!file.ok()) Fail("Error opening file: %s\n\n", path);

    icHeader fileHeader = header;
    SwapHeader(fileHeader);
    if (!file.Write(&fileHeader, sizeof fileHeader)) Fail("%s", "Error writing header\n");
    uint8_t count[4];
    StoreBigLong(count, tagList.count);
    if (!file.Write(count, sizeof count)) Fail("%s", "Error writing tag count\n");
    std::vector<uint8_t> table(12 * std::size_t(tagList.count));
    for (uint32_t i = 0; i < tagList.count; ++i) {
        StoreBigLong(&table[12 * i], tagList.tags[i].sig);
        StoreBigLong(&table[12 * i + 4], tagList.tags[i].offset);
        StoreBigLong(&table[12 * i + 8], tagList.tags[i].size);
    }
    if (!file.Write(table.data(), table.size())) Fail("%s", "Error writing tag tagdirectory\n");

    Swapdata(tagList, tagData);
    try {
        uint64_t pos = 128 + 4 + 12 * uint64_t(tagList.count);
        for (uint32_t i = 0; i < tagList.count; ++i) {
            const icTag& tag = tagList.tags[i];
            if (tag.offset < pos) continue;  // a later member of a shared group
            uint32_t source = i;
            if (!SharedSource(*this, i, source)) source = i;
            const uint32_t size = tagList.tags[source].size;
            if (!file.WriteZeros(tag.offset - pos) || size == 0 || !tagData[source] ||
                !file.Write(tagData[source], size))
                Fail("Error writing tag #%d\n", int(i));
            pos = uint64_t(tag.offset) + size;
        }
    } catch (...) {
        Swapdata(tagList, tagData);
        throw;
    }
    Swapdata(tagList, tagData);

    if (!file.Close()) {
        std::fputs("Error closing file.", stderr);
        return false;
    }
    if (!file.Commit()) Fail("Error opening file: %s\n\n", path);
    return true;
}
