#include "colour/colour_card.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "hostapi/image_modes.h"

namespace {

// The white of modes the plug-in does not take.
constexpr uint8_t kUnknownWhite[4] = {255, 255, 255, 255};

// The ramp's band inside the card area.
constexpr HostRect kRampRect = {72, 100, 712, 270};

// The nearest whole number of an a or b value as a component; values that
// are no number or beyond 16 bits clamp instead of overflowing.
int16_t RoundedOffsetComponent(double v) {
    const double x = v + 128.5;
    if (!(x >= -32768.0)) return -32768;
    return static_cast<int16_t>(std::min(x, 32767.0));
}

}  // namespace

void FillImageRect(const HostRect& rect, const ColorComponents color, int16_t sourceSpace,
                   FilterRecord* filterRecord, bool gradient) {
    FilterRecord& fr = *filterRecord;
    const int16_t target = ImageModeSpace(fr.imageMode);
    const ImageModeInfo* mode = FindImageMode(fr.imageMode);
    // Painted until a conversion succeeds.
    const uint8_t* white = mode ? mode->white : kUnknownWhite;

    // A failed conversion leaves `result` as it was: white at first, then
    // the previous row's colour.
    ColorComponents result;
    for (int i = 0; i < 4; ++i) result[i] = white[i];
    ColorComponents current;
    std::memcpy(current, color, sizeof current);
    if (!gradient) CSConvertComponents(fr.colorServices, target, result, sourceSpace, current);

    const int height = rect.bottom - rect.top;
    if (height <= 0 || !fr.outData) return;
    // The output buffer holds outRect with its own planes; rows and columns
    // outside it are not painted.
    const int bufferPlanes = fr.outHiPlane - fr.outLoPlane + 1;
    const int copied = std::clamp(bufferPlanes, 0, 4);
    const int top = std::max(rect.top, fr.outRect.top), bottom = std::min(rect.bottom, fr.outRect.bottom);
    const int left = std::max(rect.left, fr.outRect.left), right = std::min(rect.right, fr.outRect.right);
    auto* base = static_cast<uint8_t*>(fr.outData);

    for (int r = 0; r < height; ++r) {
        if (gradient) {
            current[0] = static_cast<int16_t>(255 - (255 * r) / height);
            CSConvertComponents(fr.colorServices, target, result, sourceSpace, current);
        }
        const int y = rect.top + r;
        if (y < top || y >= bottom || left >= right) continue;
        uint8_t* p = base + std::ptrdiff_t(y - fr.outRect.top) * fr.outRowBytes +
                     std::ptrdiff_t(left - fr.outRect.left) * bufferPlanes;
        for (int x = left; x < right; ++x, p += bufferPlanes)
            for (int c = 0; c < copied; ++c) p[c] = static_cast<uint8_t>(result[c]);
    }
}

void ClearFilterRects(FilterRecord& filterRecord) {
    filterRecord.inRect = filterRecord.outRect = filterRecord.maskRect = HostRect{0, 0, 0, 0};
}

void DrawColorCardGradient(FilterRecord& filterRecord, bool requested, const double (&sampleLab)[3]) {
    if (requested) {
        const ColorComponents white = {255, 255, 255, 0};
        FillImageRect(filterRecord.outRect, white, kSpaceRGB, &filterRecord, false);
        const ColorComponents ramp = {255, RoundedOffsetComponent(sampleLab[1]),
                                      RoundedOffsetComponent(sampleLab[2]), 0};
        FillImageRect(kRampRect, ramp, kSpaceLab, &filterRecord, true);
    }
    ClearFilterRects(filterRecord);
}
