#include "host/app/request_buffers.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int64_t kMaxRequestBytes = int64_t{1} << 30;

// The source pixels [first, last) of reduced pixel `i`; at least one.
struct Span {
    int64_t first, last;
};
Span SourceSpan(int64_t i, Fixed rate) {
    const int64_t first = (i * rate) >> 16;
    const int64_t last = std::max(first + 1, ((i + 1) * rate) >> 16);
    return {first, last};
}

}  // namespace

int64_t RequestBytes(const HostRect& rect, int planes) {
    const int64_t h = int64_t(rect.bottom) - rect.top, w = int64_t(rect.right) - rect.left;
    if (h < 0 || w < 0 || planes <= 0) return -1;
    const int64_t bytes = h * w * planes;
    return bytes > kMaxRequestBytes ? -1 : bytes;
}

void ReducePixels(const PixelSource& source, int planes, const HostRect& rect, Fixed rate, uint8_t padding,
                  uint8_t* out, std::ptrdiff_t outRowBytes) {
    const int height = rect.bottom - rect.top, width = rect.right - rect.left;
    if (height <= 0 || width <= 0) return;
    std::vector<Span> columns(std::size_t(width), Span{});
    for (int x = 0; x < width; ++x) columns[std::size_t(x)] = SourceSpan(rect.left + x, rate);
    std::vector<uint32_t> sums(std::size_t(width) * planes);

    for (int y = 0; y < height; ++y) {
        const Span rows = SourceSpan(rect.top + y, rate);
        std::fill(sums.begin(), sums.end(), 0u);
        for (int64_t sy = rows.first; sy < rows.last; ++sy) {
            const bool rowInside = sy >= 0 && sy < source.height;
            const uint8_t* row = rowInside ? source.base + sy * source.rowStride : nullptr;
            for (int x = 0; x < width; ++x) {
                const Span c = columns[std::size_t(x)];
                uint32_t* sum = sums.data() + std::size_t(x) * planes;
                const int64_t inFirst = rowInside ? std::max<int64_t>(c.first, 0) : c.last;
                const int64_t inLast = rowInside ? std::min<int64_t>(c.last, source.width) : c.last;
                const int64_t inside = std::max<int64_t>(inLast - inFirst, 0);
                const uint32_t pad = uint32_t(padding) * uint32_t((c.last - c.first) - inside);
                for (int p = 0; p < planes; ++p) sum[p] += pad;
                if (inside == 0) continue;
                const uint8_t* px = row + inFirst * source.pixelStride;
                for (int64_t n = 0; n < inside; ++n, px += source.pixelStride)
                    for (int p = 0; p < planes; ++p) sum[p] += px[p];
            }
        }
        uint8_t* dst = out + std::ptrdiff_t(y) * outRowBytes;
        for (int x = 0; x < width; ++x) {
            const Span c = columns[std::size_t(x)];
            const uint32_t count = uint32_t((rows.last - rows.first) * (c.last - c.first));
            for (int p = 0; p < planes; ++p) {
                const uint32_t sum = sums[std::size_t(x) * planes + p];
                dst[std::size_t(x) * planes + p] = uint8_t((sum + count / 2) / count);
            }
        }
    }
}

void WriteBackPixels(HostImage& image, const HostRect& rect, int lo, int hi, const uint8_t* buffer,
                     std::ptrdiff_t rowBytes) {
    const int planes = hi - lo + 1;
    const int top = std::max<int>(rect.top, 0), bottom = std::min<int>(rect.bottom, image.height);
    const int left = std::max<int>(rect.left, 0), right = std::min<int>(rect.right, image.width);
    if (planes <= 0 || top >= bottom || left >= right) return;
    for (int y = top; y < bottom; ++y) {
        const uint8_t* src = buffer + std::ptrdiff_t(y - rect.top) * rowBytes + std::ptrdiff_t(left - rect.left) * planes;
        uint8_t* dst = image.pixels.data() + std::size_t(y) * image.RowBytes() + std::size_t(left) * image.planes + lo;
        for (int x = left; x < right; ++x, src += planes, dst += image.planes) std::memcpy(dst, src, std::size_t(planes));
    }
}
