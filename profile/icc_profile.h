#pragma once
// One ICC colour profile (versions 2 and 3) in memory: the header, the tag
// table and an owned copy of every tag's data, all in host byte order.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

#include "profile/lut_tag.h"
#include "profile/icc_signatures.h"

struct icDateTimeNumber {
    uint16_t year, month, day, hours, minutes, seconds;
};

struct icXYZNumber {
    int32_t X, Y, Z;  // s15Fixed16
};

struct icHeader {
    uint32_t size;
    uint32_t cmmId;
    uint32_t version;
    uint32_t deviceClass;
    uint32_t colorSpace;
    uint32_t pcs;
    icDateTimeNumber date;
    uint32_t magic;
    uint32_t platform;
    uint32_t flags;
    uint32_t manufacturer;
    uint32_t model;
    uint32_t attributes[2];
    uint32_t renderingIntent;
    icXYZNumber illuminant;
    uint32_t creator;
    uint8_t reserved[44];
};
static_assert(sizeof(icHeader) == 128);

struct icTag {
    uint32_t sig;
    uint32_t offset;  // of the data block from the start of the file
    uint32_t size;    // of the data block in bytes
};

constexpr uint32_t kMaxTags = 100;
// The newest version ReadProfile reads (3.9.9); versions 2 and 3.
constexpr uint32_t kMaxReadVersion = 0x03990000u;

struct icTagList {
    uint32_t count;
    icTag tags[kMaxTags];
};

// Reverses every number field of the header; applied twice it restores it.
void SwapHeader(icHeader& header);

// The signature's four characters in one static buffer that the next call
// overwrites.
const char* SigToText(uint32_t sig);

// Every raising operation throws Error with the message text.
class icDataClass {
public:
    icDataClass();
    virtual ~icDataClass();
    icDataClass(const icDataClass&) = delete;
    icDataClass& operator=(const icDataClass&) = delete;

    icHeader header;
    bool sharedA2B;  // 'A2B0', 'A2B1', 'A2B2' share one data block in the file
    bool sharedB2A;
    bool sharedTRC;
    icTagList tagList;
    // Same index as tagList.tags; null for a tag of size 0. Every block is
    // allocated one byte longer than its size and that byte is zero, so the
    // text getters always find a terminator inside the block.
    uint8_t* tagData[kMaxTags];
    bool hostOrder;  // tag data (not header or table) in host byte order

    void ResetProfile(bool freeTagData);
    void CloseProfile();
    // False only when the file cannot be opened; other failures raise.
    bool ReadProfile(const char* path);
    // The header and the tag table alone, of any version; no tag data. What
    // can be shown of a profile newer than ReadProfile reads. False only
    // when the file cannot be opened; other failures raise.
    bool ReadProfileHeader(const char* path);

    bool FindTag(uint32_t sig, uint32_t& index) const;
    bool FindIntentA2BTag(uint32_t& index) const;
    bool FindIntentB2ATag(uint32_t& index) const;

    // Converts all tag data to the other byte order and inverts hostOrder.
    void Swapdata(icTagList& list, uint8_t** data);
    // Converts one textDescriptionType structure at the start of `data`;
    // returns its size 90 + A + 2U.
    uint32_t icTextDescription_Swapbytes(std::span<uint8_t> data, bool swapSignature);
    // Fills `lutTag` as a view into the lut8 or lut16 tag `sig`.
    bool GetLutTag(LutTag* lutTag, uint32_t sig);

    // False when no profile is loaded or the file cannot be closed.
    bool WriteProfile(const char* path);
    void UpdateTagLayout(bool findShared, bool relayout);

    bool GetTextDescriptionTag(uint32_t sig, const char*& text) const;
    bool GetTextTag(uint32_t sig, const char*& text) const;
    bool SetTextDescriptionTag(uint32_t sig, const char* text);
    bool SetTextTag(uint32_t sig, const char* text);

    // Formatted messages are cut at this many characters.
    static constexpr size_t kMaxMessage = 80;
    // Formats the message (cut at kMaxMessage characters) and throws it.
    [[noreturn]] void Fail(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    // Reads the header and the tag table from the start of `file`, refusing
    // versions above kMaxReadVersion unless `anyVersion`.
    void ReadHeaderAndTable(std::FILE* file, bool anyVersion);
    bool FindIntentTag(const uint32_t (&sigs)[3], uint32_t& index) const;
    void FindSharedGroups();
    void LayoutTags();
    // Allocates a zero-filled block of `size` bytes plus the terminator byte.
    static uint8_t* AllocateBlock(uint32_t size);
};
