/*
 * Sizes the pixel buffers of filter requests, fills them from a source and copies filter output
 * back into a host image. RequestBytes sizes a buffer for a rectangle. ReducePixels fills one:
 * SourceSpan maps each output pixel to a block of source pixels under a 16.16 rate, and the output
 * pixel is the average of that block. It first sums down the block's rows into per-byte column
 * sums, then sums those across the block's columns. WriteBackPixels copies a full-scale buffer
 * into planes lo..hi of the image, clipped to the image bounds.
 */
#include "host/app/request_buffers.h"

#include <algorithm>
#include <cstring>

namespace {

// RequestBytes refuses any request above 1 GiB.
constexpr int64_t kMaxRequestBytes = int64_t{1} << 30;

// The source pixels [first, last) of reduced pixel `i`; at least one.
struct Span {
    int64_t first, last;
};
// Maps reduced index i through the 16.16 rate. With rate 0x20000 (2.0), i = 3 gives [6, 8). With
// rate 0x8000 (0.5), i = 3 gives first 1 and last max(2, 2) = 2, so [1, 2). The max keeps every
// span non-empty, so ReducePixels never divides by a zero count.
Span SourceSpan(int64_t i, Fixed rate) {
    const int64_t first = (i * rate) >> 16;
    const int64_t last = std::max(first + 1, ((i + 1) * rate) >> 16);
    return {first, last};
}

}  // namespace

int64_t RequestBytes(const HostRect& rect, int planes) {
    // Differences are taken in 64 bits, so reversed or extreme int coordinates are measured before
    // the sign check.
    const int64_t h = int64_t(rect.bottom) - rect.top, w = int64_t(rect.right) - rect.left;
    if (h < 0 || w < 0 || planes <= 0) return -1;
    const int64_t bytes = h * w * planes;
    return bytes > kMaxRequestBytes ? -1 : bytes;
}

void ReducePixels(const PixelSource& source, int planes, const HostRect& rect, Fixed rate, uint8_t padding,
                  uint8_t* out, std::ptrdiff_t outRowBytes) {
    const int height = rect.bottom - rect.top, width = rect.right - rect.left;
    // An empty or reversed rectangle writes nothing.
    if (height <= 0 || width <= 0) return;
    // Column spans are the same for every output row, so they are computed once.
    std::vector<Span> columns(std::size_t(width), Span{});
    for (int x = 0; x < width; ++x) columns[std::size_t(x)] = SourceSpan(rect.left + x, rate);
    // The source columns the request reads, clipped to the source.
    const int64_t first = std::clamp<int64_t>(columns.front().first, 0, source.width);
    // Clamping last to at least first keeps last - first non-negative when the whole request lies
    // to the left or right of the source.
    const int64_t last = std::clamp<int64_t>(columns.back().last, first, source.width);
    const std::size_t stride = std::size_t(source.pixelStride);
    // There is one running sum per byte of the clipped columns, stride bytes per pixel. A uint32
    // holds 255 added over as many as 2^24 rows.
    std::vector<uint32_t> columnSums(std::size_t(last - first) * stride);

    for (int y = 0; y < height; ++y) {
        // Down the block's rows first: a plain running sum per byte.
        const Span rows = SourceSpan(rect.top + y, rate);
        // Sums are reset for each output row, because each output row has its own block of source
        // rows.
        std::fill(columnSums.begin(), columnSums.end(), 0u);
        int64_t outsideRows = 0;
        for (int64_t sy = rows.first; sy < rows.last; ++sy) {
            // Rows above or below the source are only counted; they are charged as padding below.
            if (sy < 0 || sy >= source.height) {
                ++outsideRows;
                continue;
            }
            const uint8_t* row = source.base + sy * source.rowStride + first * source.pixelStride;
            uint32_t* sum = columnSums.data();
            // The last pixel adds only the planes asked for: past them, a
            // request that starts at a later plane would read beyond the row.
            const std::size_t n = last > first ? std::size_t(last - first - 1) * stride + std::size_t(planes) : 0;
            std::size_t i = 0;
            // Fixed-size chunks let the compiler use vector adds.
            for (; i + 16 <= n; i += 16)
                for (std::size_t k = 0; k < 16; ++k) sum[i + k] += row[i + k];
            for (; i < n; ++i) sum[i] += row[i];
        }
        // Then across each block's columns.
        const int64_t blockRows = rows.last - rows.first;
        uint8_t* dst = out + std::ptrdiff_t(y) * outRowBytes;
        for (int x = 0; x < width; ++x, dst += planes) {
            const Span c = columns[std::size_t(x)];
            // This is the part of this pixel's column block that lies inside the clipped source;
            // inside is 0 when the block lies wholly outside.
            const int64_t inFirst = std::max(c.first, first), inLast = std::min(c.last, last);
            const int64_t inside = std::max<int64_t>(inLast - inFirst, 0);
            // Padding is charged for outside columns in every row, plus inside columns in outside
            // rows. Example: a 2x2 block with one column and one row outside gives pads = 1*2 +
            // 1*1 = 3, and the one remaining pixel comes from columnSums.
            const uint64_t pads = uint64_t((c.last - c.first) - inside) * blockRows + uint64_t(inside) * outsideRows;
            const uint64_t count = uint64_t((c.last - c.first) * blockRows);
            for (int p = 0; p < planes; ++p) {
                uint64_t sum = pads * padding;
                const uint32_t* col = columnSums.data() + std::size_t(inFirst - first) * stride + p;
                for (int64_t k = 0; k < inside; ++k, col += stride) sum += *col;
                // Adding count/2 rounds to nearest: a sum of 3 over a count of 2 gives (3+1)/2 =
                // 2.
                dst[p] = uint8_t((sum + count / 2) / count);
            }
        }
    }
}

void WriteBackPixels(HostImage& image, const HostRect& rect, int lo, int hi, const uint8_t* buffer,
                     std::ptrdiff_t rowBytes) {
    // lo..hi is inclusive: lo = 1, hi = 2 gives 2 bytes per buffer pixel.
    const int planes = hi - lo + 1;
    const int top = std::max<int>(rect.top, 0), bottom = std::min<int>(rect.bottom, image.height);
    const int left = std::max<int>(rect.left, 0), right = std::min<int>(rect.right, image.width);
    if (planes <= 0 || top >= bottom || left >= right) return;
    for (int y = top; y < bottom; ++y) {
        // Offsets are taken from the rect's origin, so rows and columns clipped off the image are
        // skipped in the buffer too.
        const uint8_t* src = buffer + std::ptrdiff_t(y - rect.top) * rowBytes + std::ptrdiff_t(left - rect.left) * planes;
        // Each copy lands at plane lo of an image pixel that is image.planes bytes wide, leaving
        // the planes outside lo..hi unchanged.
        uint8_t* dst = image.pixels.data() + std::size_t(y) * image.RowBytes() + std::size_t(left) * image.planes + lo;
        for (int x = left; x < right; ++x, src += planes, dst += image.planes) std::memcpy(dst, src, std::size_t(planes));
    }
}
