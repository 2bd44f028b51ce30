#pragma once
// Lut tags built in memory for the colour tests: the record plus the blocks
// it points into, owned together.
#include <cstdint>
#include <functional>
#include <vector>

#include "profile/lut_tag.h"

struct TestTag {
    std::vector<int32_t> matrix;
    std::vector<uint8_t> input, clut, output;  // raw bytes of each block
    LutTag tag{};

    // Identity matrix, identity input and output tables of `entries`
    // entries, and a CLUT of `grid` points per axis whose values come from
    // `value(i, j, k, channel)` in table units.
    TestTag(uint8_t precision, uint32_t entries, int grid, uint8_t outputs,
            const std::function<uint32_t(int, int, int, int)>& value) {
        const size_t unit = precision == 16 ? 2 : 1;
        const uint32_t top = precision == 16 ? 65535 : 255;
        matrix = {65536, 0, 0, 0, 65536, 0, 0, 0, 65536};
        input.resize(3 * entries * unit);
        output.resize(size_t{outputs} * entries * unit);
        clut.resize(size_t(grid) * grid * grid * outputs * unit);
        tag.precision = precision;
        tag.tagSize = 0;
        tag.matrix = matrix.data();
        tag.inputTable = {precision, 3, entries, input.data()};
        tag.outputTable = {precision, outputs, entries, output.data()};
        tag.clut = {precision, 3, outputs, grid, clut.data()};
        for (uint32_t c = 0; c < 3; ++c)
            for (uint32_t e = 0; e < entries; ++e) Set(tag.inputTable.data, c * entries + e, e * top / (entries - 1));
        for (uint32_t c = 0; c < outputs; ++c)
            for (uint32_t e = 0; e < entries; ++e) Set(tag.outputTable.data, c * entries + e, e * top / (entries - 1));
        size_t at = 0;
        for (int i = 0; i < grid; ++i)
            for (int j = 0; j < grid; ++j)
                for (int k = 0; k < grid; ++k)
                    for (int c = 0; c < outputs; ++c) Set(tag.clut.data, at++, value(i, j, k, c));
    }
    TestTag(const TestTag&) = delete;
    TestTag& operator=(const TestTag&) = delete;

    void Set(void* block, size_t index, uint32_t v) const {
        if (tag.precision == 16)
            static_cast<uint16_t*>(block)[index] = static_cast<uint16_t>(v);
        else
            static_cast<uint8_t*>(block)[index] = static_cast<uint8_t>(v);
    }
    uint32_t Get(const void* block, size_t index) const {
        return tag.precision == 16 ? static_cast<const uint16_t*>(block)[index]
                                   : static_cast<const uint8_t*>(block)[index];
    }
};
