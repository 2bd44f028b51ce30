/*
 * Loads an ICC profile into icDataClass: the 128-byte header, the tag table and a copy of each
 * tag's data block, turned from the file's big-endian order into host order. ReadProfile opens the
 * file and resets the object, then reads the header and table through ReadHeaderAndTable and
 * bounds-checks and loads every block. It converts the data with Swapdata and calls
 * UpdateTagLayout; ReadProfileHeader stops after the table. Errors go through Fail, which throws.
 */
#include "profile/icc_profile.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "hostapi/error.h"
#include "profile/byte_order.h"
#include "profile/stdio_file.h"
#include "profile/tag_groups.h"

void SwapHeader(icHeader& header) {
    // 4-byte fields from offset 0 to 20 and 36 to 80, the date's six 2-byte
    // fields; the reserved bytes stay as they are.
    auto* bytes = reinterpret_cast<uint8_t*>(&header);
    SwapLongs(bytes, 6);
    SwapShorts(bytes + 24, 6);
    SwapLongs(bytes + 36, 12);
}

const char* SigToText(uint32_t sig) {
    static char text[5];
    // Storing big-endian puts the first character first: IccSig("A2B0") turns back into "A2B0".
    StoreBigLong(reinterpret_cast<uint8_t*>(text), sig);
    text[4] = '\0';
    return text;
}

// The arrays hold indeterminate values before the first reset, so nothing may be freed here.
icDataClass::icDataClass() { ResetProfile(false); }

icDataClass::~icDataClass() { ResetProfile(true); }

void icDataClass::ResetProfile(bool freeTagData) {
    std::memset(&header, 0, sizeof header);
    if (freeTagData)
        for (uint32_t i = 0; i < tagList.count && i < kMaxTags; ++i) std::free(tagData[i]);
    std::memset(tagData, 0, sizeof tagData);
    std::memset(&tagList, 0, sizeof tagList);
    sharedA2B = sharedB2A = sharedTRC = false;
    hostOrder = false;
}

void icDataClass::CloseProfile() { ResetProfile(true); }

void icDataClass::Fail(const char* format, ...) {
    char text[kMaxMessage + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    throw Error(text);
}

uint8_t* icDataClass::AllocateBlock(uint32_t size) {
    // The extra byte is added in 64 bits, so a size of 0xFFFFFFFF cannot wrap to a zero-byte
    // request.
    return static_cast<uint8_t*>(std::calloc(uint64_t(size) + 1, 1));
}

bool icDataClass::FindTag(uint32_t sig, uint32_t& index) const {
    for (uint32_t i = 0; i < tagList.count && i < kMaxTags; ++i) {
        if (tagList.tags[i].sig == sig) {
            index = i;
            return true;
        }
    }
    return false;
}

bool icDataClass::FindIntentTag(const uint32_t (&sigs)[3], uint32_t& index) const {
    // Perceptual 0, relative 1, saturation 2, absolute colorimetric 3 shares
    // the relative table as in ICC version 2.
    constexpr int kTableOfIntent[] = {0, 1, 2, 1};
    // Example: intent 3 with the B2A list looks up 'B2A1'; an intent of 4 or more finds nothing.
    if (header.renderingIntent >= std::size(kTableOfIntent)) return false;
    return FindTag(sigs[kTableOfIntent[header.renderingIntent]], index);
}

bool icDataClass::FindIntentA2BTag(uint32_t& index) const {
    return FindIntentTag({icSigAToB0Tag, icSigAToB1Tag, icSigAToB2Tag}, index);
}

bool icDataClass::FindIntentB2ATag(uint32_t& index) const {
    return FindIntentTag({icSigBToA0Tag, icSigBToA1Tag, icSigBToA2Tag}, index);
}

bool icDataClass::ReadProfile(const char* path) {
    StdioFile file = OpenRegularFile(path);
    if (!file) return false;
    // Resetting only after a successful open keeps the loaded profile when the file cannot be
    // opened.
    ResetProfile(true);

    // Blocks that reach past the end are refused before any memory is
    // taken for them.
    uint64_t fileLength = UINT64_MAX;
    if (std::fseek(file.get(), 0, SEEK_END) == 0) {
        const long end = std::ftell(file.get());
        if (end >= 0) fileLength = uint64_t(end);
    }
    std::rewind(file.get());
    ReadHeaderAndTable(file.get(), false);

    for (uint32_t i = 0; i < tagList.count; ++i) {
        const icTag& tag = tagList.tags[i];
        if (tag.size == 0) continue;
        // Summed in 64 bits: offset 0xFFFFFFF0 with size 0x20 is refused instead of wrapping. An
        // unknown length, UINT64_MAX, lets every block through.
        if (uint64_t(tag.offset) + tag.size > fileLength ||
            std::fseek(file.get(), long(tag.offset), SEEK_SET) != 0)
            Fail("%s", "Error reading tag data.\n");
        tagData[i] = AllocateBlock(tag.size);
        // On failure the blocks already read stay in tagData; tagList.count is set, so the next
        // reset or the destructor frees them.
        if (!tagData[i]) Fail("%s", "Error allocating tag data memory.\n");
        if (std::fread(tagData[i], 1, tag.size, file.get()) != tag.size)
            Fail("%s", "Error reading tag data.\n");
    }

    Swapdata(tagList, tagData);

    // release passes the stream out of StdioFile so it is closed once, here, with the result
    // checked.
    if (std::fclose(file.release()) != 0) Fail("%s", "Error closing file after opening.");
    UpdateTagLayout(true, false);
    return true;
}

bool icDataClass::ReadProfileHeader(const char* path) {
    StdioFile file = OpenRegularFile(path);
    if (!file) return false;
    ResetProfile(true);
    ReadHeaderAndTable(file.get(), true);
    return true;
}

void icDataClass::ReadHeaderAndTable(std::FILE* file, bool anyVersion) {
    if (std::fread(&header, 1, sizeof header, file) != sizeof header)
        Fail("%s", "Error reading profile header.\n");
    SwapHeader(header);
    std::fseek(file, 128, SEEK_SET);
    // Compared after the swap as a host number: version 0x02100000 passes, 0x04200000 is refused.
    if (!anyVersion && header.version > kMaxReadVersion) Fail("%s", "Icc profile version incompatible!");

    uint8_t countBytes[4];
    if (std::fread(countBytes, 1, 4, file) != 4) Fail("%s", "Error reading tag count.\n");
    const uint32_t count = LoadBigLong(countBytes);
    // Checked before the directory is read, so no more than kMaxTags entries are ever written.
    if (count > kMaxTags) Fail("Error reading tag count: %u tags, at most %u.\n", count, kMaxTags);
    tagList.count = count;
    for (uint32_t i = 0; i < count; ++i)
        if (std::fread(&tagList.tags[i], 1, sizeof(icTag), file) != sizeof(icTag))
            Fail("%s", "Error reading tag directory.\n");
    // All kMaxTags entries are swapped; those past count were zeroed by ResetProfile and stay
    // zero.
    SwapLongs(reinterpret_cast<uint8_t*>(tagList.tags), 3 * kMaxTags);
}

void icDataClass::FindSharedGroups() {
    // A group is shared when it has at least two members and every member
    // lists the first member's block (same offset and size), so no member
    // that holds data of its own is ever written with another's.
    for (const SharedTagGroup& group : kSharedTagGroups) {
        bool shared = false;
        const icTag* first = nullptr;
        for (uint32_t i = 0; i < tagList.count; ++i) {
            const icTag& tag = tagList.tags[i];
            if (GroupOfTag(tag.sig) != &group) continue;
            if (!first) {
                first = &tag;
                continue;
            }
            // Example: 'A2B0' and 'A2B1' at one offset and size make the group shared; any member
            // at another offset clears it; a lone member leaves it unshared.
            if (tag.offset != first->offset || tag.size != first->size) {
                shared = false;
                break;
            }
            shared = true;
        }
        this->*group.flag = shared;
    }
}
