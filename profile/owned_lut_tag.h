#pragma once
// A lut tag that owns its four blocks (matrix, input tables, colour table,
// output tables) and releases them with itself, beside the non-owning view
// into a profile that icDataClass::GetLutTag fills; and the copy of chosen
// parts between two tags of one shape.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "profile/lut_tag.h"

// The parts of a lut tag, as bits to combine.
enum LutPart : unsigned {
    kLutMatrix = 1,
    kLutInputTables = 2,
    kLutColourTable = 4,
    kLutOutputTables = 8,
    kLutAllParts = 15,
};

// Copies the chosen parts of `src` into the blocks `dst` already has, so
// copying into a view edits the profile. A block of another size raises
// "LutTagCopy: Tables differ in size." before anything is written. An empty
// `src` (precision 0) leaves `dst` empty too.
void CopyLutParts(LutTag& dst, const LutTag& src, unsigned parts);

// The blocks that hold the chosen parts of `tag`, in the order matrix,
// input tables, colour table, output tables; parts without data have none.
std::vector<std::span<uint8_t>> LutPartBlocks(const LutTag& tag, unsigned parts);

// Whether every part of `a` has the layout of `b`'s, so that CopyLutParts
// can copy all of them.
bool SameLutShape(const LutTag& a, const LutTag& b);

class OwnedLutTag {
public:
    OwnedLutTag() = default;
    // Blocks of `src`'s sizes holding a copy of all of it.
    explicit OwnedLutTag(const LutTag& src);
    OwnedLutTag(OwnedLutTag&&) = default;
    OwnedLutTag& operator=(OwnedLutTag&&) = default;
    OwnedLutTag(const OwnedLutTag&) = delete;
    OwnedLutTag& operator=(const OwnedLutTag&) = delete;

    // The record whose tables point into the owned blocks; precision 0 when
    // empty. Its pointers stay valid while this object lives and is not
    // assigned to.
    LutTag& tag() { return m_tag; }
    const LutTag& tag() const { return m_tag; }

private:
    std::unique_ptr<int32_t[]> m_matrix;
    std::unique_ptr<uint8_t[]> m_inputTable, m_clut, m_outputTable;
    LutTag m_tag{};
};
