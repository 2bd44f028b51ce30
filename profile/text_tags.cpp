// The two text tags the main window edits: the description
// (textDescriptionType) and the copyright notice (textType).
#include <cstdlib>
#include <cstring>

#include "hostapi/error.h"
#include "profile/byte_order.h"
#include "profile/icc_profile.h"

namespace {

// The data of tag `sig` when it exists, has data of at least `minSize`
// bytes and is of `type`.
bool FindTextTag(const icDataClass& p, uint32_t sig, uint32_t type, uint32_t minSize,
                 uint32_t& index) {
    return p.FindTag(sig, index) && p.tagData[index] && p.tagList.tags[index].size >= minSize &&
           LoadLong(p.tagData[index]) == type;
}

// Resizes tag `index` to `size` bytes, keeping its contents up to the
// smaller size; the old block stays in place when memory is short.
void ResizeTag(icDataClass& p, uint32_t index, uint64_t size, const char* memoryError) {
    if (size >= UINT32_MAX) throw Error(memoryError);
    auto* block = static_cast<uint8_t*>(std::realloc(p.tagData[index], size + 1));
    if (!block) throw Error(memoryError);
    block[size] = '\0';  // the terminator byte behind every block
    p.tagData[index] = block;
    p.tagList.tags[index].size = uint32_t(size);
    p.UpdateTagLayout(false, true);
}

}  // namespace

bool icDataClass::GetTextDescriptionTag(uint32_t sig, const char*& text) const {
    uint32_t index;
    if (!FindTextTag(*this, sig, icSigTextDescriptionType, 12, index)) return false;
    text = reinterpret_cast<const char*>(tagData[index] + 12);
    return true;
}

bool icDataClass::GetTextTag(uint32_t sig, const char*& text) const {
    uint32_t index;
    if (!FindTextTag(*this, sig, icSigTextType, 8, index)) return false;
    text = reinterpret_cast<const char*>(tagData[index] + 8);
    return true;
}

bool icDataClass::SetTextDescriptionTag(uint32_t sig, const char* text) {
    uint32_t index;
    if (!FindTextTag(*this, sig, icSigTextDescriptionType, 4, index)) return false;
    const uint64_t length = std::strlen(text);
    ResizeTag(*this, index, length + 91, "SetTextDescriptionTag: Memory error.");
    // ASCII count and text, then 78 zero bytes: no Unicode and no
    // ScriptCode text.
    uint8_t* data = tagData[index];
    StoreLong(data + 8, uint32_t(length + 1));
    std::memcpy(data + 12, text, length + 1);
    std::memset(data + 13 + length, 0, 78);
    return true;
}

bool icDataClass::SetTextTag(uint32_t sig, const char* text) {
    uint32_t index;
    if (!FindTextTag(*this, sig, icSigTextType, 4, index)) return false;
    const uint64_t length = std::strlen(text);
    ResizeTag(*this, index, length + 9, "SetTextTag: Memory error.");
    std::memcpy(tagData[index] + 8, text, length + 1);
    return true;
}
