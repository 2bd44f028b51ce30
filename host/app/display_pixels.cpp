/*
 * Implements the displayPixels callback. It clips the requested rectangle to the pixel map's
 * bounds, converts each pixel to a 0x00RRGGBB value, and hands the block to the window's CDC.
 * Non-RGB modes go through the host colour services one pixel at a time. A one-entry cache of the
 * last pixel means runs of equal pixels are converted only once.
 */
#include "host/app/display_pixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/services/color_services.h"
#include "hostapi/image_modes.h"
#include "ui/kit/device_context.h"

namespace {

// One pixel to screen RGB (0x00RRGGBB) through the colour services.
uint32_t ScreenColour(const ImageModeInfo& mode, const int16_t (&components)[4]) {
    int16_t rgb[3] = {components[0], components[1], components[2]};
    // RGB components pass straight through; other spaces are converted. A failed conversion draws
    // that pixel black.
    if (mode.space != kSpaceRGB) {
        ColorServicesInfo info{};
        info.infoSize = sizeof info;
        info.selector = kColorServicesConvert;
        info.sourceSpace = mode.space;
        info.resultSpace = kSpaceRGB;
        std::memcpy(info.colorComponents, components, sizeof components);
        if (HostColorServices(&info) != 0) return 0;
        std::copy(info.colorComponents, info.colorComponents + 3, rgb);
    }
    // Each component is clamped to 0..255: for example, (300, 128, -5) packs to 0x00FF8000.
    auto byte = [](int16_t v) { return uint32_t(std::clamp<int>(v, 0, 255)); };
    return byte(rgb[0]) << 16 | byte(rgb[1]) << 8 | byte(rgb[2]);
}

}  // namespace

int16_t DisplayPixels(const PixelMap* source, const HostRect* srcRect, int32_t dstRow, int32_t dstCol,
                      void* deviceContext) {
    // Returns -1 for bad arguments or an unknown image mode. An empty intersection returns 0 and
    // draws nothing.
    if (!source || !srcRect || !deviceContext || !source->baseAddr) return -1;
    const ImageModeInfo* mode = FindImageMode(source->imageMode);
    if (!mode) return -1;
    const int top = std::max(srcRect->top, source->bounds.top);
    const int bottom = std::min(srcRect->bottom, source->bounds.bottom);
    const int left = std::max(srcRect->left, source->bounds.left);
    const int right = std::min(srcRect->right, source->bounds.right);
    if (top >= bottom || left >= right) return 0;
    const int width = right - left, height = bottom - top;

    std::vector<uint32_t> screen(std::size_t(width) * std::size_t(height));
    const auto* base = static_cast<const uint8_t*>(source->baseAddr);
    // A loaded component is 0..255 and can never equal -1, so the first pixel always converts.
    int16_t last[4] = {-1, -1, -1, -1};
    uint32_t lastColour = 0;
    for (int y = 0; y < height; ++y) {
        // Offsets are taken relative to the map's bounds using rowBytes, colBytes and planeBytes
        // as given, so both interleaved and planar maps are read.
        const uint8_t* row = base + std::ptrdiff_t(top + y - source->bounds.top) * source->rowBytes;
        for (int x = 0; x < width; ++x) {
            const uint8_t* px = row + std::ptrdiff_t(left + x - source->bounds.left) * source->colBytes;
            int16_t c[4] = {0, 0, 0, 0};
            for (int p = 0; p < mode->planes; ++p) c[p] = px[std::ptrdiff_t(p) * source->planeBytes];
            // Neighbours often repeat; they need no second conversion.
            if (std::memcmp(c, last, sizeof c) != 0) {
                lastColour = ScreenColour(*mode, c);
                std::memcpy(last, c, sizeof c);
            }
            screen[std::size_t(y) * width + x] = lastColour;
        }
    }
    static_cast<CDC*>(deviceContext)->DrawPixels(dstCol, dstRow, width, height, screen.data(), width);
    return 0;
}
