/*
 * Copies LutTag contents between records of the same shape and gives a LutTag blocks of its own.
 * Sizes come from TableBytes and ClutBytes. CopyLutParts checks the chosen parts' sizes, then
 * copies bytes into destination blocks that already exist, and LutPartBlocks exposes the same
 * parts as byte spans. OwnedLutTag allocates blocks sized by the same functions, so its own copy
 * always passes the checks.
 */
#include "profile/owned_lut_tag.h"

#include <cstring>
#include <new>

#include "hostapi/error.h"

namespace {

constexpr const char* kOutOfMemory = "LutTagCopy out of memory!";

size_t TableBytes(const IccTable& t) {
    // Example: three 16-bit tables of 256 entries take 3 × 256 × 2 = 1536 bytes.
    return size_t{t.channels} * t.entries * (t.precision == 16 ? 2 : 1);
}

size_t ClutBytes(const LutTable& t) {
    if (t.gridPoints <= 0 || !t.data) return 0;
    size_t points = 1;
    for (int i = 0; i < t.inputChannels; ++i) {
        // Each multiplication is checked first, since points grow as a power: 33 points and 4
        // inputs give 1185921 points, and 4 outputs of 2 bytes make 9487368 bytes.
        if (points > SIZE_MAX / size_t(t.gridPoints)) throw Error(kOutOfMemory);
        points *= size_t(t.gridPoints);
    }
    const size_t unit = size_t{t.outputChannels} * (t.precision == 16 ? 2 : 1);
    if (unit && points > SIZE_MAX / unit) throw Error(kOutOfMemory);
    return points * unit;
}

// A table without data counts as empty, even with channels and entries set.
size_t BlockBytes(const IccTable& t) { return t.data ? TableBytes(t) : 0; }

void CheckSameSize(size_t dst, size_t src) {
    if (dst != src) throw Error("LutTagCopy: Tables differ in size.");
}

// A block of `bytes` bytes, none for 0.
std::unique_ptr<uint8_t[]> Allocate(size_t bytes) {
    // No block for 0, so a table without data stays null in the copy too.
    if (bytes == 0) return nullptr;
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[bytes]);
    if (!block) throw Error(kOutOfMemory);
    return block;
}

void CopyTable(IccTable& dst, const IccTable& src) {
    const size_t bytes = BlockBytes(src);
    dst.precision = src.precision;
    dst.channels = src.channels;
    dst.entries = src.entries;
    // The destination's data pointer stays; only the bytes behind it change.
    if (bytes) std::memcpy(dst.data, src.data, bytes);
}

}  // namespace

void CopyLutParts(LutTag& dst, const LutTag& src, unsigned parts) {
    // dst.precision is taken even when src is empty, which makes dst an empty record and copies
    // nothing else.
    dst.precision = src.precision;
    if (src.precision == 0) return;
    // Every size is checked before the first byte is copied.
    if (parts & kLutMatrix) CheckSameSize(dst.matrix ? 9 : 0, src.matrix ? 9 : 0);
    if (parts & kLutInputTables) CheckSameSize(BlockBytes(dst.inputTable), BlockBytes(src.inputTable));
    if (parts & kLutColourTable) CheckSameSize(ClutBytes(dst.clut), ClutBytes(src.clut));
    if (parts & kLutOutputTables) CheckSameSize(BlockBytes(dst.outputTable), BlockBytes(src.outputTable));
    dst.tagSize = src.tagSize;
    if ((parts & kLutMatrix) && src.matrix) std::memcpy(dst.matrix, src.matrix, 9 * sizeof(int32_t));
    if (parts & kLutInputTables) CopyTable(dst.inputTable, src.inputTable);
    if (parts & kLutColourTable) {
        const size_t bytes = ClutBytes(src.clut);
        dst.clut.precision = src.clut.precision;
        dst.clut.inputChannels = src.clut.inputChannels;
        dst.clut.outputChannels = src.clut.outputChannels;
        dst.clut.gridPoints = src.clut.gridPoints;
        if (bytes) std::memcpy(dst.clut.data, src.clut.data, bytes);
    }
    if (parts & kLutOutputTables) CopyTable(dst.outputTable, src.outputTable);
}

std::vector<std::span<uint8_t>> LutPartBlocks(const LutTag& tag, unsigned parts) {
    std::vector<std::span<uint8_t>> blocks;
    if (tag.precision == 0) return blocks;
    const auto add = [&](void* data, size_t bytes) {
        if (data && bytes) blocks.emplace_back(static_cast<uint8_t*>(data), bytes);
    };
    // Parts without data or with zero size give no span, so the result may hold fewer blocks than
    // parts asked for.
    if (parts & kLutMatrix) add(tag.matrix, tag.matrix ? 9 * sizeof(int32_t) : 0);
    if (parts & kLutInputTables) add(tag.inputTable.data, BlockBytes(tag.inputTable));
    if (parts & kLutColourTable) add(tag.clut.data, ClutBytes(tag.clut));
    if (parts & kLutOutputTables) add(tag.outputTable.data, BlockBytes(tag.outputTable));
    return blocks;
}

bool SameLutShape(const LutTag& a, const LutTag& b) {
    const auto sameTable = [](const IccTable& x, const IccTable& y) {
        return x.precision == y.precision && x.channels == y.channels && x.entries == y.entries &&
               !x.data == !y.data;
    };
    // Two empty records, precision 0, never count as the same shape.
    return a.precision == b.precision && a.precision != 0 && !a.matrix == !b.matrix &&
           sameTable(a.inputTable, b.inputTable) && sameTable(a.outputTable, b.outputTable) &&
           a.clut.precision == b.clut.precision && a.clut.inputChannels == b.clut.inputChannels &&
           a.clut.outputChannels == b.clut.outputChannels && a.clut.gridPoints == b.clut.gridPoints &&
           !a.clut.data == !b.clut.data;
}

OwnedLutTag::OwnedLutTag(const LutTag& src) {
    if (src.precision == 0) return;
    if (src.matrix) {
        m_matrix.reset(new (std::nothrow) int32_t[9]);
        if (!m_matrix) throw Error(kOutOfMemory);
    }
    m_inputTable = Allocate(BlockBytes(src.inputTable));
    m_clut = Allocate(ClutBytes(src.clut));
    m_outputTable = Allocate(BlockBytes(src.outputTable));
    m_tag = src;  // the shape; the pointers become the owned blocks
    m_tag.matrix = m_matrix.get();
    m_tag.inputTable.data = m_inputTable.get();
    m_tag.clut.data = m_clut.get();
    m_tag.outputTable.data = m_outputTable.get();
    // The blocks were sized from src by the same functions, so the checks pass and only the bytes
    // move.
    CopyLutParts(m_tag, src, kLutAllParts);
}
