#include "colour/lut_evaluation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "hostapi/error.h"

namespace {

void CheckTable(const IccTable& table) {
    if (table.precision != 8 && table.precision != 16)
        throw Error("sProcessTable: Table is neither 8 or 16 bit.");
}

void CheckClut(const LutTable& clut) {
    if (clut.precision != 8 && clut.precision != 16)
        throw Error("sProcessLutTable: Table is neither 8 or 16 bit!");
    if (clut.inputChannels > 3) throw Error("sProcessLutTable: Has more than 3 input channels.");
    if (clut.outputChannels > 4) throw Error("sProcessLutTable: Has more than 4 output channels.");
    // A grid of fewer dimensions or points than a cell needs cannot be
    // interpolated without reading outside it.
    if (clut.inputChannels < 3) throw Error("sProcessLutTable: Has fewer than 3 input channels.");
    if (clut.gridPoints < 2) throw Error("sProcessLutTable: Has fewer than 2 grid points.");
}

// Values that cannot fall below zero only need the upper clamp.
inline double AtMost(double v, double top) { return v < top ? v : top; }

// One value through a table of `entries` entries over 0..top, with linear
// interpolation between entries. The input is kept on 0..top, so
// out-of-range input reads the first or last entry. At the last entry the
// interpolation takes all of that entry (weight 0 on the next one), which
// equals reading it alone. (k + 1 - f) is taken as 1 - (f - k): for k >= 1
// both are exact, for k = 0 they are the same operation, so the result is
// the same bit for bit. The result mixes two entries with weights of 0..1,
// so it is never below 0.
// kNonNegative: `x` is known to be 0 or more (a CLUT result).
template <typename T, bool kNonNegative>
inline double TableValue(const T* v, uint32_t entries, double last, double x) {
    constexpr double kTop = sizeof(T) == 2 ? 65535.0 : 255.0;
    constexpr double kInvTop = sizeof(T) == 2 ? kInv65535 : kInv255;
    const double f = last * (kNonNegative ? AtMost(x, kTop) : ClampTo(x, kTop)) * kInvTop;
    const uint32_t k = static_cast<uint32_t>(static_cast<int64_t>(f));
    const uint32_t next = k + (k + 1 < entries);
    const double above = f - k;
    const double r = v[next] * above + v[k] * (1.0 - above);
    return AtMost(r, kTop);
}

#if defined(__SSE2__)
// TableValue for a 16-bit table of two entries or more, its two entries
// read as one pair. f never exceeds the last index (x <= top, the products
// round monotonically, and last x 65535 x kInv65535 rounds to last or
// below), so k reaches the last index only where f equals it; there the
// pair below it, with weight 1 on the last entry and 0 on the other, gives
// that entry exactly as TableValue does.
template <bool kNonNegative>
inline double PairedTableValue(const uint16_t* v, int64_t lastPair, double last, double x) {
    const double f = last * (kNonNegative ? AtMost(x, 65535.0) : ClampTo(x, 65535.0)) * kInv65535;
    int64_t k = static_cast<int64_t>(f);
    k = k < lastPair ? k : lastPair;
    const double above = f - k;
    uint32_t bits;
    std::memcpy(&bits, v + k, sizeof bits);
    const __m128i entries = _mm_cvtsi32_si128(static_cast<int>(bits));
    const __m128d pair = _mm_cvtepi32_pd(_mm_unpacklo_epi16(entries, _mm_setzero_si128()));
    const __m128d products = _mm_mul_pd(pair, _mm_set_pd(above, 1.0 - above));
    const double r = _mm_cvtsd_f64(_mm_unpackhi_pd(products, products)) + _mm_cvtsd_f64(products);
    return AtMost(r, 65535.0);
}
#endif

// `n` values through the tables starting at `data`, in place. kPaired: the
// tables are known to have two entries or more.
template <typename T, bool kNonNegative, bool kPaired = false>
[[gnu::always_inline]] inline void Curves(double* w, unsigned n, const T* data, uint32_t entries) {
    const double last = static_cast<double>(entries - 1);
#if defined(__SSE2__)
    if constexpr (kPaired && sizeof(T) == 2) {
        #pragma GCC unroll 4
        for (unsigned i = 0; i < n; ++i, data += entries)
            w[i] = PairedTableValue<kNonNegative>(data, int64_t{entries} - 2, last, w[i]);
        return;
    }
#endif
    #pragma GCC unroll 4
    for (unsigned i = 0; i < n; ++i, data += entries)
        w[i] = TableValue<T, kNonNegative>(data, entries, last, w[i]);
}

// The table's channels through their tables, in place. A table without
// entries passes values through (the curve operations' identity).
template <bool kNonNegative>
void TableStage(double* w, const IccTable& table) {
    const unsigned n = TableChannels(table);
    const double top = TableTop(table.precision == 16);
    if (table.entries == 0)
        for (unsigned i = 0; i < n; ++i) w[i] = ClampTo(w[i], top);
    else if (table.precision == 16)
        Curves<uint16_t, kNonNegative>(w, n, static_cast<const uint16_t*>(table.data), table.entries);
    else
        Curves<uint8_t, kNonNegative>(w, n, static_cast<const uint8_t*>(table.data), table.entries);
}

#if defined(__SSE2__)
// The cell's weighted corner sum of ClutStage for 16-bit tables of kN = 3 or
// 4 outputs, all channels at once. Along k, each (i, j) corner's near and far
// values go through pmaddwd as signed numbers (less 32768, which takes 2^23
// off each pair sum and 2^39 off the whole); along j and i the sums continue
// in doubles. Every partial sum is an integer below 2^42, which a double
// holds exactly, so the result equals the integer sum bit for bit.
template <unsigned kN>
[[gnu::always_inline]] inline void CellSum16(double* w, const uint16_t* q, size_t sj, size_t si,
                                             const uint64_t* f) {
    const __m128i toSigned = _mm_set1_epi16(-32768);
    // (256 - k1) in the low half, k1 in the high half.
    const __m128i kWeights = _mm_set1_epi32(256 + static_cast<int>(f[2]) * 65535);
    // [near0 far0 near1 far1 ...] x [k0 k1 ...], pairwise summed.
    const auto alongK = [&](__m128i x) {
        x = _mm_xor_si128(x, toSigned);
        return _mm_madd_epi16(_mm_unpacklo_epi16(x, _mm_srli_si128(x, 2 * kN)), kWeights);
    };
    const auto load = [](const uint16_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    };
    // Sixteen bytes from a near corner stay inside the table (a later grid
    // point follows); the last corner may be the table's last point, so with
    // three outputs its bytes are read ending there.
    const __m128i a00 = alongK(load(q)), a01 = alongK(load(q + sj)), a10 = alongK(load(q + si));
    const __m128i a11 =
        alongK(kN == 4 ? load(q + si + sj) : _mm_srli_si128(load(q + si + sj - 2), 4));
    const __m128d whole = _mm_set1_pd(256.0);
    const __m128d j1 = _mm_set1_pd(static_cast<int>(f[1])), j0 = _mm_sub_pd(whole, j1);
    const __m128d i1 = _mm_set1_pd(static_cast<int>(f[0])), i0 = _mm_sub_pd(whole, i1);
    const auto alongJI = [&](__m128i b00, __m128i b01, __m128i b10, __m128i b11) {
        const __m128d s0 =
            _mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(b00), j0), _mm_mul_pd(_mm_cvtepi32_pd(b01), j1));
        const __m128d s1 =
            _mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(b10), j0), _mm_mul_pd(_mm_cvtepi32_pd(b11), j1));
        const __m128d s = _mm_add_pd(_mm_mul_pd(s0, i0), _mm_mul_pd(s1, i1));
        // (s + 2^39) / 2^24, exact either way.
        return _mm_add_pd(_mm_mul_pd(s, _mm_set1_pd(1.0 / 16777216.0)), _mm_set1_pd(32768.0));
    };
    _mm_storeu_pd(w, alongJI(a00, a01, a10, a11));
    const __m128d high = alongJI(_mm_srli_si128(a00, 8), _mm_srli_si128(a01, 8),
                                 _mm_srli_si128(a10, 8), _mm_srli_si128(a11, 8));
    if constexpr (kN == 4)
        _mm_storeu_pd(w + 2, high);
    else
        _mm_store_sd(w + 2, high);
}
#endif

// Trilinear interpolation in the CLUT at fixed-point positions (1/256 grid
// step): p = trunc(x (G - 1) 256 / top), so the top of the range lands on
// the last grid point, read as the far corner of the last cell. The weights
// of a corner are (256 - distance) per axis and add up to exactly 256^3 over
// the cell, so the nested integer sums equal the weighted corner sum exactly
// and the result stays in the table's range.
// kN is the number of output channels when known at compile time, else 0;
// kInRange: the inputs are known to lie in the table's range already.
template <typename T, unsigned kN, bool kInRange>
[[gnu::always_inline]] inline void ClutStage(double* w, const LutTable& clut, double* gridPosition) {
    constexpr double kTop = sizeof(T) == 2 ? 65535.0 : 255.0;
    const uint64_t g = static_cast<uint64_t>(clut.gridPoints);
    // x (G - 1) 256 rounds as x (G - 1) does: 256 only moves the exponent.
    const double steps = static_cast<double>(g - 1) * 256;
    const size_t n = kN ? kN : clut.outputChannels;
    const size_t sk = n, sj = g * n, si = g * g * n;
    const size_t stride[3] = {si, sj, sk};
    uint64_t f[3];
    size_t at = 0;
    #pragma GCC unroll 4
    for (int a = 0; a < 3; ++a) {
        const double x = kInRange ? w[a] : ClampTo(w[a], kTop);
        const uint64_t p = static_cast<uint64_t>(static_cast<int64_t>(x * steps / kTop));
        uint64_t b = p >> 8;
        if (b >= g - 1) b = g - 2;
        f[a] = p - b * 256;
        at += b * stride[a];
        if (gridPosition) gridPosition[a] = static_cast<double>(p) * kGridStep;
    }
    const T* q = static_cast<const T*>(clut.data) + at;
#if defined(__SSE2__)
    if constexpr (sizeof(T) == 2 && (kN == 3 || kN == 4)) {
        CellSum16<kN>(w, q, sj, si, f);
        return;
    }
#endif
    // 64-bit throughout: the sums reach 2^40, and whole registers need no
    // widening between the levels.
    const uint64_t k1 = f[2], k0 = 256 - k1, j1 = f[1], j0 = 256 - j1, i1 = f[0], i0 = 256 - i1;
    #pragma GCC unroll 4
    for (size_t c = 0; c < n; ++c, ++q) {
        const uint64_t a00 = q[0] * k0 + q[sk] * k1;
        const uint64_t a01 = q[sj] * k0 + q[sj + sk] * k1;
        const uint64_t a10 = q[si] * k0 + q[si + sk] * k1;
        const uint64_t a11 = q[si + sj] * k0 + q[si + sj + sk] * k1;
        const uint64_t a0 = a00 * j0 + a01 * j1;
        const uint64_t a1 = a10 * j0 + a11 * j1;
        w[c] = static_cast<double>(static_cast<int64_t>(a0 * i0 + a1 * i1)) * (1.0 / 16777216.0);
    }
}

void RunClut(double* w, const LutTable& clut, double* gridPosition) {
    if (clut.precision == 16)
        ClutStage<uint16_t, 0, false>(w, clut, gridPosition);
    else
        ClutStage<uint8_t, 0, false>(w, clut, gridPosition);
}

// The nine s15Fixed16 numbers of a tag's matrix as doubles.
void MatrixOf(double* m, const LutTag& tag) {
    for (int i = 0; i < 9; ++i) m[i] = tag.matrix[i] * kFixed16ToDouble;
}

// t = m x v for a 3x3 matrix, summed from zero in ascending order as
// SolveMatrix sums.
inline void Multiply3(double* t, const double* m, const double* v) {
    for (int r = 0; r < 3; ++r) {
        double s = 0.0;
        for (int k = 0; k < 3; ++k) s += m[r * 3 + k] * v[k];
        t[r] = s;
    }
}

constexpr int32_t kIdentityMatrix[9] = {65536, 0, 0, 0, 65536, 0, 0, 0, 65536};

// Lab through the matrix, then into table units. The identity matrix of
// almost every tag gives each finite input plus zero, exactly what the
// product sums to, so it is skipped.
[[gnu::always_inline]] inline void MatrixToTableUnits(double* w, const double* in, const LutTag& tag,
                                                    bool sixteen) {
    // A finite sum means three finite inputs.
    if (std::memcmp(tag.matrix, kIdentityMatrix, sizeof kIdentityMatrix) == 0 &&
        std::isfinite(in[0] + in[1] + in[2])) {
        #pragma GCC unroll 4
        for (int i = 0; i < 3; ++i) w[i] = in[i] + 0.0;
    } else {
        double m[9];
        MatrixOf(m, tag);
        Multiply3(w, m, in);
    }
    LabToTableUnits(w, w, sixteen);
}

// Table units of a CLUT or output result (never below 0) on the 0..255 scale.
inline double DeviceValue(double v, bool sixteen) { return AtMost(sixteen ? v * kInv257 : v, 255.0); }

// The usual shape, a whole tag of one precision with three inputs, kN
// outputs and sampled curves of two entries or more, without run-time
// dispatch. The same steps in the same order as the general path (16-bit
// tables through their paired and all-channel forms), so the results are
// identical.
template <typename T, unsigned kN>
[[gnu::always_inline]] inline void EvaluateShaped(double* out, const double* in, const LutTag& tag,
                                                double* inputStage, double* gridPosition,
                                                double* clutStage) {
    constexpr bool kSixteen = sizeof(T) == 2;
    double w[kMaxDeviceChannels];  // each channel is written before it is read
    MatrixToTableUnits(w, in, tag, kSixteen);
    Curves<T, false, true>(w, 3, static_cast<const T*>(tag.inputTable.data), tag.inputTable.entries);
    if (inputStage) TableUnitsToLab(inputStage, w, kSixteen);
    ClutStage<T, kN, true>(w, tag.clut, gridPosition);
    if (clutStage)
        #pragma GCC unroll 4
        for (unsigned c = 0; c < kN; ++c) clutStage[c] = DeviceValue(w[c], kSixteen);
    Curves<T, true, true>(w, kN, static_cast<const T*>(tag.outputTable.data), tag.outputTable.entries);
    #pragma GCC unroll 4
    for (unsigned c = 0; c < kN; ++c) w[c] = DeviceValue(w[c], kSixteen);
    if (out)
        #pragma GCC unroll 4
        for (unsigned c = 0; c < kN; ++c) out[c] = w[c];
}

using Evaluation = void (*)(double*, const double*, const LutTag&, double*, double*, double*);

// The fixed-shape evaluation for `tag`, or null when it needs the general one.
Evaluation ShapedEvaluation(const LutTag& tag) {
    const uint8_t p = tag.precision;
    const uint8_t n = tag.clut.outputChannels;
    if (tag.inputTable.precision != p || tag.clut.precision != p || tag.outputTable.precision != p ||
        tag.inputTable.channels != 3 || tag.outputTable.channels != n || tag.inputTable.entries < 2 ||
        tag.outputTable.entries < 2)
        return nullptr;
    if (n == 3) return p == 16 ? EvaluateShaped<uint16_t, 3> : EvaluateShaped<uint8_t, 3>;
    if (n == 4) return p == 16 ? EvaluateShaped<uint16_t, 4> : EvaluateShaped<uint8_t, 4>;
    return nullptr;
}

// Neighbouring byte fields compared as one number, which the compiler reads
// with a single load.
inline uint32_t TwoBytes(uint8_t low, uint8_t high) { return low | uint32_t{high} << 8; }

// The shape of nearly every tag the editor opens: 16 bits throughout, three
// inputs and three outputs, sampled curves of two entries or more. Every
// check of the evaluation passes for it.
inline bool IsSixteenBitRGB(const LutTag& tag) {
    constexpr uint32_t kSixteenByThree = 16 | 3 << 8;
    return tag.precision == 16 &&
           TwoBytes(tag.inputTable.precision, tag.inputTable.channels) == kSixteenByThree &&
           TwoBytes(tag.outputTable.precision, tag.outputTable.channels) == kSixteenByThree &&
           TwoBytes(tag.clut.precision, tag.clut.inputChannels) == kSixteenByThree &&
           tag.clut.outputChannels == 3 && tag.clut.gridPoints >= 2 && tag.inputTable.entries >= 2 &&
           tag.outputTable.entries >= 2;
}

}  // namespace

namespace {

// Every other tag: the checks in order, then the fixed-shape evaluation
// when one fits, else the stages one by one.
[[gnu::noinline]] void EvaluateChecked(double* out, const double* in, const LutTag& tag,
                                       double* inputStage, double* gridPosition, double* clutStage) {
    if (tag.precision != 8 && tag.precision != 16) throw Error("ProcessLutTag: Type not 8 or 16 bit.");
    CheckTable(tag.inputTable);
    CheckClut(tag.clut);
    CheckTable(tag.outputTable);
    if (const Evaluation shaped = ShapedEvaluation(tag)) {
        shaped(out, in, tag, inputStage, gridPosition, clutStage);
        return;
    }

    const bool sixteen = tag.precision == 16;
    double w[kMaxDeviceChannels] = {};
    MatrixToTableUnits(w, in, tag, sixteen);
    TableStage<false>(w, tag.inputTable);
    if (inputStage) TableUnitsToLab(inputStage, w, sixteen);
    RunClut(w, tag.clut, gridPosition);
    if (clutStage)
        for (unsigned c = 0; c < tag.clut.outputChannels; ++c) clutStage[c] = DeviceValue(w[c], sixteen);
    TableStage<true>(w, tag.outputTable);
    const unsigned n = TableChannels(tag.outputTable);
    for (unsigned c = 0; c < n; ++c) w[c] = DeviceValue(w[c], sixteen);
    if (out)
        for (unsigned c = 0; c < n; ++c) out[c] = w[c];
}

}  // namespace

void ProcessLutTag(double* out, const double* in, const LutTag& tag, double* inputStage,
                   double* gridPosition, double* clutStage) {
    if (IsSixteenBitRGB(tag))
        EvaluateShaped<uint16_t, 3>(out, in, tag, inputStage, gridPosition, clutStage);
    else
        EvaluateChecked(out, in, tag, inputStage, gridPosition, clutStage);
}

void sProcessTable(double* out, const double* in, const IccTable& table) {
    CheckTable(table);
    double w[kMaxDeviceChannels] = {};
    const unsigned n = TableChannels(table);
    std::copy_n(in, n, w);
    TableStage<false>(w, table);
    std::copy_n(w, n, out);
}

void sProcessLutTable(double* out, const double* in, const LutTable& clut, double* gridPosition) {
    CheckClut(clut);
    double w[kMaxDeviceChannels] = {in[0], in[1], in[2], 0.0};
    RunClut(w, clut, gridPosition);
    std::copy_n(w, clut.outputChannels, out);
}

void SolveMatrix(double* product, const double* a, const double* b, int rowsA, int colsA,
                 int rowsB, int colsB) {
    if (rowsB != colsA) throw Error("Solve Matrix, rows2 != cols1");
    if (rowsA <= 0 || colsB <= 0 || colsA < 0) return;
    // The product is built aside because `product` may be `a` or `b`.
    const size_t count = size_t(rowsA) * size_t(colsB);
    double small[16];
    std::vector<double> large;
    double* t = small;
    if (count > std::size(small)) {
        try {
            large.resize(count);
        } catch (const std::bad_alloc&) {
            throw Error("Solve Matrix: Out of memory!");
        }
        t = large.data();
    }
    for (int r = 0; r < rowsA; ++r)
        for (int c = 0; c < colsB; ++c) {
            double s = 0.0;
            for (int k = 0; k < colsA; ++k) s += a[r * colsA + k] * b[k * colsB + c];
            t[r * colsB + c] = s;
        }
    std::copy_n(t, count, product);
}

void InvertMatrix(double* result, const double* source, int n) {
    if (n <= 0) return;
    const size_t width = 2 * size_t(n);
    double small[32];
    std::vector<double> large;
    double* m = small;
    if (size_t(n) * width > std::size(small)) {
        try {
            large.resize(size_t(n) * width);
        } catch (const std::bad_alloc&) {
            throw Error("InvertMatrix: Not enough memory.");
        }
        m = large.data();
    }
    for (int r = 0; r < n; ++r)
        for (size_t c = 0; c < width; ++c)
            m[r * width + c] = c < size_t(n) ? source[r * n + c] : (c - n == size_t(r) ? 1.0 : 0.0);
    for (int i = 0; i < n; ++i) {
        double* pivotRow = m + i * width;
        const double pivot = pivotRow[i];
        for (size_t c = i; c < width; ++c) pivotRow[c] /= pivot;
        for (int r = 0; r < n; ++r) {
            if (r == i) continue;
            double* row = m + r * width;
            const double f = row[i];
            for (size_t c = i; c < width; ++c) row[c] -= f * pivotRow[c];
        }
    }
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) result[r * n + c] = m[r * width + n + c];
}

void ApplyInverseMatrix(double* out, const double* in, const LutTag& tag) {
    double m[9];
    MatrixOf(m, tag);
    InvertMatrix(m, m, 3);
    SolveMatrix(out, m, in, 3, 3, 3, 1);
}
