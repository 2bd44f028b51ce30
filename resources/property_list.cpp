/*
 * Builds at compile time the byte image of the plug-in property list laid out in property_list.h,
 * hands it out through PropertyListBytes and the exported PluginPropertyList, and parses such a
 * list back into PluginProperties. ListSize and BuildList both walk kProperties with the same
 * 16-byte header and four-byte padding, so the array length and the bytes written always agree.
 * ReadPropertyList walks that layout with bounds checks, skips properties of other vendors and
 * checks the required fields at the end.
 */
#include "resources/property_list.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The first character becomes the high byte, so "kind" gives 0x6B696E64. The parameter type admits
// only four characters plus the terminator.
constexpr uint32_t FourChars(const char (&c)[5]) {
    return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 |
           uint32_t(uint8_t(c[2])) << 8 | uint32_t(uint8_t(c[3]));
}

constexpr uint32_t kVendor = FourChars("8BIM");
constexpr std::size_t kHeaderBytes = 8;
constexpr std::size_t kPropertyHeaderBytes = 16;

// Rounds up to a multiple of 4: 0 stays 0, 5 becomes 8, 8 stays 8, 11 becomes 12.
constexpr std::size_t Padded(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

struct Property {
    uint32_t key;
    std::string_view value;  // raw bytes
};

// Values as stored: four-character codes and numbers little-endian, names
// with a length byte, texts with a zero byte.
constexpr Property kProperties[] = {
    {FourChars("kind"), {"MFB8", 4}},          // '8BFM'
    {FourChars("name"), {"\x07Velmora", 8}},
    {FourChars("catg"), {"\x06Korvid", 7}},
    {FourChars("vers"), {"\x05\x00\x01\x00", 4}},  // 1.5
    {FourChars("wx86"), {"PluginMain", 11}},
    {FourChars("enbl"), {"true", 5}},
};

// For the six properties the values of 4, 8, 7, 4, 11 and 5 bytes pad to 4, 8, 8, 4, 12 and 8,
// which gives 8 + 6 * 16 + 44 = 148 bytes.
constexpr std::size_t ListSize() {
    std::size_t n = kHeaderBytes;
    for (const Property& p : kProperties) n += kPropertyHeaderBytes + Padded(p.value.size());
    return n;
}

// Writes least significant byte first and advances `at` by 4.
template <std::size_t N>
constexpr void Put32(std::array<uint8_t, N>& out, std::size_t& at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at++] = uint8_t(v >> (8 * i));
}

// Writes version 0 and the count, then for each property its vendor, key, id 0, length and raw
// bytes.
constexpr std::array<uint8_t, ListSize()> BuildList() {
    std::array<uint8_t, ListSize()> out{};
    std::size_t at = 0;
    Put32(out, at, 0);
    Put32(out, at, std::size(kProperties));
    for (const Property& p : kProperties) {
        Put32(out, at, kVendor);
        Put32(out, at, p.key);
        Put32(out, at, 0);
        Put32(out, at, uint32_t(p.value.size()));
        for (char c : p.value) out[at++] = uint8_t(c);
        // The padding is skipped rather than written; it is zero because `out` was
        // value-initialised.
        at += Padded(p.value.size()) - p.value.size();
    }
    return out;
}

constexpr auto kList = BuildList();

// Little-endian read of four bytes; the caller must make sure at + 4 does not pass the end.
uint32_t Get32(std::span<const uint8_t> b, std::size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

// The first byte is the length. An empty span, or a length running past the span, yields an empty
// string: {3, 'a', 'b'} has 3 > 2 and gives "".
std::string PascalText(std::span<const uint8_t> v) {
    if (v.empty() || v[0] > v.size() - 1) return {};
    return std::string(reinterpret_cast<const char*>(v.data() + 1), v[0]);
}

// Text up to the first zero byte, or the whole span when it has none.
std::string CText(std::span<const uint8_t> v) {
    std::size_t n = 0;
    while (n < v.size() && v[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(v.data()), n);
}

}  // namespace

std::span<const uint8_t> PropertyListBytes() { return kList; }

// The output is cleared first, but a false return can still leave fields that were read before the
// failure.
bool ReadPropertyList(std::span<const uint8_t> bytes, PluginProperties& properties) {
    properties = {};
    // The header needs 8 bytes and version 0.
    if (bytes.size() < kHeaderBytes || Get32(bytes, 0) != 0) return false;
    const uint32_t count = Get32(bytes, 4);
    std::size_t at = kHeaderBytes;
    for (uint32_t i = 0; i < count; ++i) {
        // `at` never exceeds the size, so this subtraction cannot wrap.
        if (bytes.size() - at < kPropertyHeaderBytes) return false;
        const uint32_t vendor = Get32(bytes, at);
        const uint32_t key = Get32(bytes, at + 4);
        const uint32_t length = Get32(bytes, at + 12);
        at += kPropertyHeaderBytes;
        // The value must fit in the bytes that remain.
        if (length > bytes.size() - at) return false;
        const std::span<const uint8_t> value = bytes.subspan(at, length);
        // Padding is clipped to what remains, so a final value without its padding bytes is
        // accepted and `at` stays within the buffer.
        at += std::min<std::size_t>(Padded(length), bytes.size() - at);
        // A foreign property still counts toward `count` and is stepped over.
        if (vendor != kVendor) continue;
        // kind and vers are taken only when exactly 4 bytes long. A repeated key overwrites the
        // earlier value.
        if (key == FourChars("kind") && length == 4) properties.kind = Get32(value, 0);
        else if (key == FourChars("name")) properties.name = PascalText(value);
        else if (key == FourChars("catg")) properties.category = PascalText(value);
        else if (key == FourChars("vers") && length == 4) properties.version = Get32(value, 0);
        else if (key == FourChars("wx86")) properties.entryPoint = CText(value);
        else if (key == FourChars("enbl")) properties.enable = CText(value);
    }
    // version and enable are optional, and a zero kind counts as missing.
    return properties.kind != 0 && !properties.name.empty() && !properties.category.empty() &&
           !properties.entryPoint.empty();
}

// `size` may be null. The pointer refers to kList, which has static storage and so lives for the
// whole program.
extern "C" const uint8_t* PluginPropertyList(uint32_t* size) {
    if (size) *size = uint32_t(kList.size());
    return kList.data();
}
