/*
 * Builds and edits a lut tag's matrix, curves and CLUT in place. InitLutTag runs every check
 * before writing anything, then sets an identity matrix and curves and fills the CLUT with the
 * host's Lab-to-device value for each grid point. ProcessIccTable, SetIccTable and IccTableInverse
 * read, write and invert the curves on a 0..255 scale. AdjustLutTable moves the eight grid points
 * of one cell, and AdjustLutToTarget repeats that with a fresh ProcessLutTag evaluation after each
 * move.
 */
#include "colour/lut_editing.h"

#include <cmath>
#include <cstdlib>

#include "colour/color_conversions.h"
#include "colour/lut_evaluation.h"
#include "colour/table_units.h"
#include "hostapi/error.h"

namespace {

bool IsTablePrecision(uint8_t precision) { return precision == 8 || precision == 16; }

void CheckInitIccTable(const IccTable& table) {
    if (!IsTablePrecision(table.precision)) throw Error("InitIccTable: Table is neither 8 or 16 bit.");
    // A single entry holds a gamma in 8.8 fixed point, and InitIccTable writes 256 for gamma 1.0,
    // which only a 16-bit entry can hold.
    if (table.entries == 1 && table.precision == 8) throw Error("InitIccTable: Invalid Type: 8 bit gamma.");
}

void CheckInitLutTable(const LutTable& clut, uint32_t colorSpace) {
    if (clut.outputChannels > 4) throw Error("InitLutTable: OutChannels > 4");
    if (colorSpace != kColorSpaceRGB && colorSpace != kColorSpaceCMYK)
        throw Error("InitLutTag: Unsuported output colorspace.");
    // The grid is filled over three dimensions; fewer would write past it.
    if (clut.inputChannels < 3) throw Error("InitLutTable: Has fewer than 3 input channels.");
}

// A device value 0..255 as a table entry, truncated; out-of-range values
// (a failed conversion leaves Lab numbers behind) clamp to the table's range.
template <typename T>
void StoreDevice(T* entry, double value, bool sixteen) {
    *entry = static_cast<T>(sixteen ? ClampTo(value * 257, 65535.0) : ClampTo(value, 255.0));
}

}  // namespace

// All three parts are checked before any is written, so a check that throws leaves the tag as it
// was.
void InitLutTag(LutTag& tag, uint32_t colorSpace, ColorServicesProc colorServices) {
    if (tag.precision != 8 && tag.precision != 16) throw Error("InitLutTag: Type not 8 or 16 bit.");
    CheckInitIccTable(tag.inputTable);
    CheckInitIccTable(tag.outputTable);
    CheckInitLutTable(tag.clut, colorSpace);
    // i % 4 == 0 picks indices 0, 4 and 8, the diagonal of the row-major 3x3, and 65536 is 1.0 in
    // 16.16 fixed point.
    if (tag.matrix)
        for (int i = 0; i < 9; ++i) tag.matrix[i] = i % 4 == 0 ? 65536 : 0;
    InitIccTable(tag.inputTable);
    InitIccTable(tag.outputTable);
    InitLutTable(tag.clut, colorSpace, colorServices);
}

void InitLutTable(LutTable& clut, uint32_t colorSpace, ColorServicesProc colorServices) {
    CheckInitLutTable(clut, colorSpace);
    const auto convert = colorSpace == kColorSpaceCMYK ? LabToCMYK : LabToRGB;
    const bool sixteen = clut.precision == 16;
    const int g = clut.gridPoints;
    const size_t n = clut.outputChannels;
    // at advances by n values per point, so points lie with i slowest and k fastest; MoveCorners
    // indexes the grid in the same layout.
    size_t at = 0;
    for (int i = 0; i < g; ++i)
        for (int j = 0; j < g; ++j)
            for (int k = 0; k < g; ++k, at += n) {
                // The colour whose table units fall exactly on the point.
                double c[4] = {double(i), double(j), double(k), 0.0};
                GridPositionToLab(c, c, g - 1, sixteen);
                // c has four slots, so CMYK's four results fit; the checks allow at most four
                // output channels.
                convert(c, c, colorServices);
                for (size_t ch = 0; ch < n; ++ch) {
                    if (sixteen)
                        StoreDevice(static_cast<uint16_t*>(clut.data) + at + ch, c[ch], true);
                    else
                        StoreDevice(static_cast<uint8_t*>(clut.data) + at + ch, c[ch], false);
                }
            }
}

void InitIccTable(IccTable& table) {
    CheckInitIccTable(table);
    const uint32_t e = table.entries;
    // A table without entries passes values through unchanged, so there is nothing to write.
    if (e == 0) return;
    const bool sixteen = table.precision == 16;
    const uint32_t top = sixteen ? 65535 : 255;
    for (unsigned c = 0; c < table.channels; ++c) {
        // Example: 256 entries give i for 8 bits and i x 257 for 16 bits; the product is taken in
        // 64 bits because i x 65535 can pass 32 bits.
        for (uint32_t i = 0; i < e; ++i) {
            // One entry: gamma 1.0 in 8.8 fixed point. Two: the full range,
            // in the table's own precision. More: the identity ramp.
            const uint32_t v = e == 1 ? 256 : static_cast<uint32_t>(uint64_t{i} * top / (e - 1));
            if (sixteen)
                static_cast<uint16_t*>(table.data)[size_t{c} * e + i] = static_cast<uint16_t>(v);
            else
                static_cast<uint8_t*>(table.data)[size_t{c} * e + i] = static_cast<uint8_t>(v);
        }
    }
}

namespace {

template <typename T>
double CurveValue(const T* v, uint32_t e, double in, bool sixteen) {
    const double top = sixteen ? 65535.0 : 255.0;
    // The exponent is v[0] / 256, so 256 leaves x unchanged and 512 squares it; +0.5 followed by
    // trunc rounds to the nearest unit.
    if (e == 1) {
        // Gamma in 8.8 fixed point, applied on the 0..65535 scale.
        const double x = ClampTo(in * 257, 65535.0) / 65535;
        const double y = std::trunc(std::pow(x, v[0] / 256.0) * 65535 + 0.5);
        return ClampTo(y, 65535.0) * kInv257;
    }
    // Example: an 8-bit pair of 0 and 255 gives r = x, and a pair of 64 and 192 turns an input of
    // 128 into 127.5, truncated to 127.
    if (e == 2) {
        // A range lo..hi stretched over the whole scale.
        const double x = sixteen ? in * 257 : in;
        const double r = std::trunc(ClampTo((x - v[0]) * top / (double(v[1]) - v[0]), top));
        return sixteen ? r * kInv257 : r;
    }
    // f is the fractional entry index. Example: 256 entries and an input of 127.5 give f = 127.5
    // and k = 127, so the result is half v[127] plus half v[128].
    const double last = static_cast<double>(e - 1);
    const double f = ClampTo(last * in * kInv255, last);
    const uint32_t k = static_cast<uint16_t>(static_cast<uint32_t>(f));
    // At the last entry there is no k + 1, so v[k] is read alone.
    const double r = k + 1 < e ? v[k + 1] * (f - k) + v[k] * (static_cast<double>(k + 1) - f) : v[k];
    return sixteen ? ClampTo(r, 65535.0) * kInv257 : ClampTo(r, 255.0);
}

}  // namespace

void ProcessIccTable(double* out, const double* in, const IccTable& table) {
    if (!IsTablePrecision(table.precision)) throw Error("ProcessIccTable: Table is neither 8 or 16 bit.");
    const uint32_t e = table.entries;
    if (e == 1 && table.precision == 8) throw Error("ProcessIccTable: Invalid Type: 8 bit gamma.");
    const unsigned n = TableChannels(table);
    for (unsigned c = 0; c < n; ++c) {
        // With no entries the input is copied through; otherwise each channel reads its own run of
        // e entries.
        if (e == 0)
            out[c] = in[c];
        else if (table.precision == 16)
            out[c] = CurveValue(static_cast<const uint16_t*>(table.data) + size_t{c} * e, e, in[c], true);
        else
            out[c] = CurveValue(static_cast<const uint8_t*>(table.data) + size_t{c} * e, e, in[c], false);
    }
}

namespace {

// Sets one channel's curve at entry p towards target t.
template <typename T>
void SetCurvePoint(T* v, uint32_t e, uint32_t p, long t, int spread, long top) {
    // Spread 0 sets about one 0..255 step's worth of entries. Example: 4096 entries give e / 255 =
    // 16, so p through p + 16 are set, capped at the last entry.
    if (spread <= 0) {
        const uint32_t last = std::min<uint32_t>(p + e / 255, e - 1);
        for (uint32_t i = p; i <= last; ++i) v[i] = static_cast<T>(t);
        return;
    }
    // Each entry moves by d x 2^-(q^2), with q its distance from p in units of width. Example: 256
    // entries at spread 8 give width 32, so an entry 32 away moves by d/2 and one 64 away by d/16.
    const float width = static_cast<float>(e) / static_cast<float>(spread);
    // d is measured from v[p], and the weight at p is 1, so the point itself reaches t unless a
    // run rule skips it.
    const long d = t - v[p];
    bool atTop = v[0] == top;
    for (uint32_t i = 0; i < e; ++i) {
        // A run of zeros is not raised (except its last entry) and a run at
        // the top is not lowered (except its first entry).
        if (d > 0 && i + 1 < e && v[i] == 0 && v[i + 1] == 0) continue;
        if (atTop && d < 0 && i > 0 && v[i] == top) continue;
        // atTop is set from the entry's value before it changes, which is what lets the first
        // entry of a top run move while the rest stay.
        atTop = v[i] == top;
        const float q = static_cast<float>(static_cast<long>(p) - static_cast<long>(i)) / width;
        const double g = std::pow(2.0, static_cast<double>(-(q * q)));
        v[i] = static_cast<T>(std::trunc(ClampTo(v[i] + d * g, static_cast<double>(top))));
    }
}

}  // namespace

void SetIccTable(IccTable& table, const double* values, int x, int xMax, int spread, unsigned channelMask) {
    if (!IsTablePrecision(table.precision)) throw Error("SetIccTable: Table is neither 8 or 16 bit.");
    const uint32_t e = table.entries;
    const bool sixteen = table.precision == 16;
    const unsigned n = TableChannels(table);
    if (e == 0) return;
    // One entry is a gamma in 8.8 fixed point: values are stored as given, not scaled, so 512
    // means an exponent of 2.
    if (e == 1) {
        if (!sixteen) throw Error("SetIccTable: Invalid Type: 8 bit gamma.");
        for (unsigned c = 0; c < n; ++c)
            if (channelMask & (1u << c))
                static_cast<uint16_t*>(table.data)[c] = static_cast<uint16_t>(ClampTo(values[c], 65535.0));
        return;
    }
    if (xMax <= 0) throw Error("SetIccTable: Point > max");
    // Example: 256 entries, x = 128 and xMax = 255 give p = 255 x 128 / 255 = 128. An x above xMax
    // gives p past the last entry and throws.
    const auto p = static_cast<uint16_t>((int64_t{e - 1} * x) / xMax);
    if (p >= e) throw Error("SetIccTable: Point > max");
    for (unsigned c = 0; c < n; ++c) {
        if (!(channelMask & (1u << c))) continue;
        if (sixteen) {
            const long t = static_cast<long>(ClampTo(values[c] * 257, 65535.0));
            SetCurvePoint(static_cast<uint16_t*>(table.data) + size_t{c} * e, e, p, t, spread, 65535);
        } else {
            const long t = static_cast<long>(ClampTo(values[c], 255.0));
            SetCurvePoint(static_cast<uint8_t*>(table.data) + size_t{c} * e, e, p, t, spread, 255);
        }
    }
}

namespace {
// 255 x 64 steps try inputs 1/64 apart, giving 16321 samples per channel.
constexpr int kInverseSteps = 255 * 64;
}  // namespace

// Each channel is sampled with the same x, so one ProcessIccTable call per step fills a whole row
// of samples.
IccTableInverse::IccTableInverse(const IccTable& table)
    : m_channels(TableChannels(table)), m_samples(size_t(kInverseSteps + 1) * m_channels) {
    for (int i = 0; i <= kInverseSteps; ++i) {
        const double x = 255.0 * i / kInverseSteps;
        DeviceColor in, out;
        for (unsigned c = 0; c < m_channels; ++c) in[c] = x;
        ProcessIccTable(out, in, table);
        for (unsigned c = 0; c < m_channels; ++c) m_samples[size_t(i) * m_channels + c] = out[c];
    }
}

void IccTableInverse::FindInputs(const double* outputs, const double* start, double* inputs) const {
    for (unsigned c = 0; c < m_channels; ++c) {
        double best = HUGE_VAL, input = start[c];
        for (int i = 0; i <= kInverseSteps; ++i) {
            const double x = 255.0 * i / kInverseSteps;
            const double miss = std::fabs(m_samples[size_t(i) * m_channels + c] - outputs[c]);
            // A later x replaces an equal miss only when it lies nearer start, so among equal
            // candidates the first nearest to start is kept.
            if (miss < best || (miss == best && std::fabs(x - start[c]) < std::fabs(input - start[c]))) {
                best = miss;
                input = x;
            }
        }
        inputs[c] = input;
    }
}

// The curves are sampled again on every call; a caller with many lookups can keep one
// IccTableInverse.
void FindIccTableInputs(const IccTable& table, const double* outputs, const double* start, double* inputs) {
    IccTableInverse(table).FindInputs(outputs, start, inputs);
}

namespace {

template <typename T>
void MoveCorners(T* data, const LutTable& clut, const int* base, const double* weight, double norm,
                 const double* target, const double* current, double scale, double top) {
    const size_t g = static_cast<size_t>(clut.gridPoints);
    const size_t n = clut.outputChannels;
    int corner = 0;
    // Corners are visited in the order AdjustLutTable used to fill weight, so weight[corner]
    // belongs to this corner.
    for (int i = base[0]; i <= base[0] + 1; ++i)
        for (int j = base[1]; j <= base[1] + 1; ++j)
            for (int k = base[2]; k <= base[2] + 1; ++k, ++corner) {
                T* v = data + ((i * g + j) * g + k) * n;
                for (size_t c = 0; c < n; ++c) {
                    const double d = target[c] - current[c];
                    // scale turns a 0..255 difference into table units (257 for 16 bits); the move
                    // is truncated toward zero, then clamped to the table's range.
                    const double moved = v[c] + std::trunc(scale * d * weight[corner] * norm);
                    v[c] = static_cast<T>(ClampTo(moved, top));
                }
            }
}

}  // namespace

void AdjustLutTable(const double* gridPosition, const double* target, const double* current,
                    LutTable& clut) {
    // A precision other than 8 or 16 passes this check and then writes nothing, because neither
    // branch below matches.
    if (clut.inputChannels < 3 || clut.gridPoints < 2 || clut.outputChannels > 4)
        throw Error("AdjustLutTable: Table cannot be adjusted.");
    const int g = clut.gridPoints;
    double pos[3];
    int base[3];
    for (int a = 0; a < 3; ++a) {
        // Positions stay on the grid, so every corner weight is defined.
        pos[a] = ClampTo(gridPosition[a], g - 1);
        base[a] = static_cast<int>(pos[a]);
        // base stops at g - 2 so that base + 1 is still on the grid. Example: 17 points and a
        // position of 16 give base 15 and full weight on the corner at 16.
        if (base[a] >= g - 1) base[a] = g - 2;
    }
    double weight[8];
    double sum = 0;
    int corner = 0;
    for (int i = base[0]; i <= base[0] + 1; ++i)
        for (int j = base[1]; j <= base[1] + 1; ++j)
            for (int k = base[2]; k <= base[2] + 1; ++k, ++corner) {
                // Each weight is the cube root of the trilinear weight; a position exactly on a
                // grid point gives that corner 1 and the others 0.
                weight[corner] = std::pow((1 - std::fabs(pos[0] - i)) * (1 - std::fabs(pos[1] - j)) *
                                              (1 - std::fabs(pos[2] - k)),
                                          0.33333333);
                sum += weight[corner];
            }
    // Example: at a cell's centre each weight is 0.5, the sum is 4 and norm is 2, so every corner
    // moves by the whole difference; on a grid point the sum is 1 and that corner alone moves by
    // it.
    const double norm = std::pow(sum, 0.5);
    if (clut.precision == 16)
        MoveCorners(static_cast<uint16_t*>(clut.data), clut, base, weight, norm, target, current,
                    257.0, 65535.0);
    else if (clut.precision == 8)
        MoveCorners(static_cast<uint8_t*>(clut.data), clut, base, weight, norm, target, current,
                    1.0, 255.0);
}

void AdjustLutToTarget(const LutTag& tag, const double* lab, const double* gridPosition,
                       const double* target, const double* tolerance, int passes,
                       double* clutOut, double* out) {
    // The tag's tables are changed through its pointers; the record itself stays.
    LutTable clut = tag.clut;
    for (int pass = 0; pass < passes; ++pass) {
        // clutOut acts as the current output, and the evaluation after it replaces clutOut with
        // the new CLUT result; gridPosition is not updated between passes.
        AdjustLutTable(gridPosition, target, clutOut, clut);
        ProcessLutTag(out, lab, tag, nullptr, nullptr, clutOut);
        bool close = true;
        // Only the first three CLUT outputs are compared. Passes of 0 or less leave both clutOut
        // and the table unchanged.
        for (int c = 0; c < 3; ++c) close = close && std::fabs(target[c] - clutOut[c]) <= tolerance[c];
        if (close) return;
    }
}
