#pragma once
// Builds ICC profile bytes in file order for fixtures and tests, apart from
// the code under test: tag bodies field by field, then header, table and
// blocks in any layout.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fixture {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t Sig(std::string_view s) {
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 |
           uint32_t(uint8_t(s[2])) << 8 | uint32_t(uint8_t(s[3]));
}

// Big-endian field writer.
struct Body {
    Bytes bytes;
    explicit Body(std::string_view type) { U32(Sig(type)).U32(0); }
    Body& U8(uint8_t v) { bytes.push_back(v); return *this; }
    Body& U16(uint16_t v) { return U8(uint8_t(v >> 8)).U8(uint8_t(v)); }
    Body& U32(uint32_t v) { return U16(uint16_t(v >> 16)).U16(uint16_t(v)); }
    Body& Text(std::string_view s, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i) U8(i < s.size() ? uint8_t(s[i]) : 0);
        return *this;
    }
    Body& Zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); return *this; }
    operator Bytes() const { return bytes; }
};

// textDescriptionType fields (without the type signature and reserved
// bytes): ASCII, Unicode and ScriptCode parts.
inline void AppendTextDescription(Body& b, std::string_view ascii, std::u16string_view unicode = {},
                                  uint16_t scriptCode = 0) {
    b.U32(uint32_t(ascii.size() + 1)).Text(ascii, ascii.size() + 1);
    b.U32(unicode.empty() ? 0 : Sig("enUS")).U32(uint32_t(unicode.empty() ? 0 : unicode.size() + 1));
    for (char16_t c : unicode) b.U16(c);
    if (!unicode.empty()) b.U16(0);
    b.U16(scriptCode).U8(0).Zeros(67);
}

inline Bytes TextDescription(std::string_view ascii, std::u16string_view unicode = {}) {
    Body b("desc");
    AppendTextDescription(b, ascii, unicode);
    return b;
}

inline Bytes TextType(std::string_view text) { return Body("text").Text(text, text.size() + 1); }

inline Bytes Curve(std::vector<uint16_t> entries) {
    Body b("curv");
    b.U32(uint32_t(entries.size()));
    for (uint16_t e : entries) b.U16(e);
    return b;
}

// A lut16 tag with identity matrix and ramps; table values follow a simple
// pattern so every value differs from its byte-reversed self.
inline Bytes Lut16(uint8_t in, uint8_t out, uint8_t grid, uint16_t inEntries, uint16_t outEntries) {
    Body b("mft2");
    b.U8(in).U8(out).U8(grid).U8(0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) b.U32(r == c ? 0x10000 : 0);
    b.U16(inEntries).U16(outEntries);
    uint64_t points = 1;
    for (int i = 0; i < in; ++i) points *= grid;
    const uint64_t values = uint64_t(inEntries) * in + points * out + uint64_t(outEntries) * out;
    for (uint64_t v = 0; v < values; ++v) b.U16(uint16_t(0x0102 + v * 0x0101));
    return b;
}

inline Bytes Lut8(uint8_t in, uint8_t out, uint8_t grid) {
    Body b("mft1");
    b.U8(in).U8(out).U8(grid).U8(0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) b.U32(r == c ? 0x10000 : 0);
    uint64_t points = 1;
    for (int i = 0; i < in; ++i) points *= grid;
    const uint64_t values = 256u * in + points * out + 256u * out;
    for (uint64_t v = 0; v < values; ++v) b.U8(uint8_t(v * 7));
    return b;
}

struct Header {
    uint32_t version = 0x02100000;
    uint32_t deviceClass = Sig("prtr");
    uint32_t colorSpace = Sig("RGB ");
    uint32_t pcs = Sig("Lab ");
    uint16_t date[6] = {2024, 3, 7, 9, 5, 1};
    uint32_t renderingIntent = 0;
    uint32_t flags = 0;
    uint8_t reserved[44] = {};
};

// One table entry: its signature and the block it lists (entries may list
// the same block).
struct Entry {
    uint32_t sig;
    std::size_t block;
};

struct Profile {
    Header header;
    std::vector<Bytes> blocks;
    std::vector<Entry> entries;

    // Adds a block and one entry for it; returns the block's number.
    std::size_t Add(std::string_view sig, Bytes block) {
        blocks.push_back(std::move(block));
        entries.push_back({Sig(sig), blocks.size() - 1});
        return blocks.size() - 1;
    }
    void Share(std::string_view sig, std::size_t block) { entries.push_back({Sig(sig), block}); }
};

// Layout of the blocks in the file.
struct Layout {
    std::vector<std::size_t> order;  // blocks in file order; empty: by number
    std::size_t gap = 0;             // extra zero bytes before each block
    std::size_t tail = 0;            // zero bytes after the last block, counted in size
};

inline void PutU32(Bytes& f, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = uint8_t(v >> (24 - 8 * i));
}

inline Bytes Build(const Profile& p, const Layout& layout = {}) {
    const std::size_t tableEnd = 132 + 12 * p.entries.size();
    Bytes f(tableEnd, 0);
    std::vector<uint32_t> offset(p.blocks.size(), 0);
    std::vector<std::size_t> order = layout.order;
    if (order.empty())
        for (std::size_t i = 0; i < p.blocks.size(); ++i) order.push_back(i);
    for (std::size_t b : order) {
        f.resize(((f.size() + 3) & ~std::size_t(3)) + layout.gap, 0);
        offset[b] = uint32_t(f.size());
        f.insert(f.end(), p.blocks[b].begin(), p.blocks[b].end());
    }
    f.resize(f.size() + layout.tail, 0);

    const Header& h = p.header;
    PutU32(f, 0, uint32_t(f.size()));
    PutU32(f, 4, Sig("kvlm"));
    PutU32(f, 8, h.version);
    PutU32(f, 12, h.deviceClass);
    PutU32(f, 16, h.colorSpace);
    PutU32(f, 20, h.pcs);
    for (int i = 0; i < 6; ++i) {
        f[24 + 2 * i] = uint8_t(h.date[i] >> 8);
        f[25 + 2 * i] = uint8_t(h.date[i]);
    }
    PutU32(f, 36, Sig("acsp"));
    PutU32(f, 40, Sig("APPL"));
    PutU32(f, 44, h.flags);
    PutU32(f, 48, Sig("KRVD"));
    PutU32(f, 52, 0x00010203);
    PutU32(f, 56, 0x01020304);
    PutU32(f, 60, 0x05060708);
    PutU32(f, 64, h.renderingIntent);
    PutU32(f, 68, 0x0000F6D6);
    PutU32(f, 72, 0x00010000);
    PutU32(f, 76, 0x0000D32D);
    PutU32(f, 80, Sig("kvlm"));
    for (int i = 0; i < 44; ++i) f[84 + i] = h.reserved[i];
    PutU32(f, 128, uint32_t(p.entries.size()));
    for (std::size_t i = 0; i < p.entries.size(); ++i) {
        const Entry& e = p.entries[i];
        PutU32(f, 132 + 12 * i, e.sig);
        PutU32(f, 136 + 12 * i, offset[e.block]);
        PutU32(f, 140 + 12 * i, uint32_t(p.blocks[e.block].size()));
    }
    return f;
}

}  // namespace fixture
