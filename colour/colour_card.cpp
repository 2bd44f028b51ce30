#include "colour/colour_card.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "frame/tintwell_app.h"

namespace {

struct ModeSpace {
    int16_t mode;
    int16_t space;
    uint8_t white[4];  // painted until a conversion succeeds
};

constexpr ModeSpace kModeSpaces[] = {
    {kModeGrayScale, kSpaceGray, {255, 0, 0, 0}},
    {kModeRGB, kSpaceRGB, {255, 255, 255, 0}},
    {kModeCMYK, kSpaceCMYK, {0, 0, 0, 0}},
    {kModeLab, kSpaceLab, {255, 128, 128, 0}},
};

constexpr uint8_t kUnknownWhite[4] = {255, 255, 255, 255};

const ModeSpace* FindMode(int16_t imageMode) {
    for (const ModeSpace& m : kModeSpaces)
        if (m.mode == imageMode) return &m;
    return nullptr;
}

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

int16_t ModeToColorSpace(int16_t imageMode) {
    const ModeSpace* m = FindMode(imageMode);
    return m ? m->space : int16_t{-1};
}

void FillImageRect(const HostRect& rect, const ColorComponents color, int16_t sourceSpace,
                   FilterRecord* filterRecord, bool gradient) {
    FilterRecord& fr = *filterRecord;
    const int16_t target = ModeToColorSpace(fr.imageMode);
    const ModeSpace* mode = FindMode(fr.imageMode);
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

void ClearFilterRects() {
    FilterRecord& fr = *theAppState.filterRecord;
    fr.inRect = fr.outRect = fr.maskRect = HostRect{0, 0, 0, 0};
}

void DrawColorCardGradient() {
    FilterRecord* fr = theAppState.filterRecord;
    if (theAppState.gradientRequested) {
        const ColorComponents white = {255, 255, 255, 0};
        FillImageRect(fr->outRect, white, kSpaceRGB, fr, false);
        const ColorComponents ramp = {255, RoundedOffsetComponent(theSettings.sampleLab[1]),
                                      RoundedOffsetComponent(theSettings.sampleLab[2]), 0};
        FillImageRect(kRampRect, ramp, kSpaceLab, fr, true);
        theAppState.gradientRequested = 0;
    }
    ClearFilterRects();
}
