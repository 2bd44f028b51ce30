// A lut8 or lut16 tag presented as a LutTag whose tables point into the
// profile's own tag data.
#include <cmath>

#include "profile/byte_order.h"
#include "profile/icc_profile.h"

bool icDataClass::GetLutTag(LutTag* lutTag, uint32_t sig) {
    if (!lutTag) return false;
    // Precision 0 marks the record empty, so every false return below leaves it unusable.
    lutTag->precision = 0;
    uint32_t index;
    if (!FindTag(sig, index) || !tagData[index]) return false;
    uint8_t* data = tagData[index];
    const uint64_t size = tagList.tags[index].size;
    if (size < 8) return false;
    const uint32_t type = LoadLong(data);
    if (type != icSigLut8Type && type != icSigLut16Type) return false;
    const bool lut16 = type == icSigLut16Type;
    const uint8_t precision = lut16 ? 16 : 8;
    const uint64_t valueSize = lut16 ? 2 : 1;
    // Lut8 tables start after the 48-byte fixed part and have 256 entries each; lut16 adds its two
    // 2-byte entry counts at 48 and 50.
    const uint64_t tablesAt = lut16 ? 52 : 48;
    if (size < tablesAt) return false;
    const uint8_t in = data[8], out = data[9], grid = data[10];
    const uint64_t inEntries = lut16 ? LoadShort(data + 48) : 256;
    const uint64_t outEntries = lut16 ? LoadShort(data + 50) : 256;

    // Every table must lie inside the tag's data.
    const double points = std::trunc(std::pow(double(grid), double(in)));
    // Checked in double first, so a grid raised to the number of inputs, such as 255 to the 15th,
    // is refused before any 64-bit product can overflow. Example: lut16, 3 inputs, grid 17, 3
    // outputs gives 4913 points and 29478 table bytes.
    if (!(points <= double(size) && points * out * valueSize <= double(size))) return false;
    const uint64_t inBytes = inEntries * in * valueSize;
    const uint64_t clutBytes = uint64_t(points) * out * valueSize;
    const uint64_t outBytes = outEntries * out * valueSize;
    if (tablesAt + inBytes + clutBytes + outBytes > size) return false;

    lutTag->tagSize = tagList.tags[index].size;
    lutTag->matrix = reinterpret_cast<int32_t*>(data + 12);
    lutTag->inputTable = {precision, in, uint32_t(inEntries), data + tablesAt};
    lutTag->clut = {precision, in, out, grid, data + tablesAt + inBytes};
    lutTag->outputTable = {precision, out, uint32_t(outEntries), data + tablesAt + inBytes + clutBytes};
    lutTag->precision = precision;
    return true;
}
