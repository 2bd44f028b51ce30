/*
 * Finds image modes by a linear search of a fixed four-row table.
 */
#include "hostapi/image_modes.h"

namespace {

// CMYK white is all zeros, meaning no ink; Lab white is L 255 with a and b at the neutral 128.
constexpr ImageModeInfo kImageModes[] = {
    {kModeGrayScale, kSpaceGray, 1, {255, 0, 0, 0}},
    {kModeRGB, kSpaceRGB, 3, {255, 255, 255, 0}},
    {kModeCMYK, kSpaceCMYK, 4, {0, 0, 0, 0}},
    {kModeLab, kSpaceLab, 3, {255, 128, 128, 0}},
};

}  // namespace

const ImageModeInfo* FindImageMode(int32_t imageMode) {
    for (const ImageModeInfo& m : kImageModes)
        if (m.mode == imageMode) return &m;
    return nullptr;
}

int16_t ImageModeSpace(int32_t imageMode) {
    const ImageModeInfo* m = FindImageMode(imageMode);
    return m ? m->space : int16_t{-1};
}
