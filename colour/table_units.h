#pragma once
// The number rules shared by the lut operations: table units, the Lab
// encodings of the two precisions, the constants that move between scales,
// and the clamp.
//
// Table units are 0..255 for precision 8 and 0..65535 for precision 16. Lab
// becomes table units by L x 2.55, a + 128, b + 128 for precision 8, and by
// the ICC version 2 16-bit Lab encoding for precision 16: L x 652.8,
// (a + 128) x 256, (b + 128) x 256 (L 100 is 0xFF00, a and b 0 are 0x8000),
// which is how every colour engine reads lut16 tables with Lab on their side.
#include "profile/lut_tag.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

inline constexpr double kFixed16ToDouble = 0.0000152587890625;   // 1/65536
inline constexpr double kInv65535 = 0.000015259021896696422;     // 1/65535
inline constexpr double kInv255 = 0.00392156862745098;           // 1/255
inline constexpr double kInv257 = 0.0038910505836575876;         // 1/257
inline constexpr double kTableToLightness = 0.3921568627450981;  // 100/255
inline constexpr double kGridStep = 0.00390625;                  // 1/256
inline constexpr double kLightnessTo8 = 2.55;
inline constexpr double kLightnessTo16 = 652.8;  // 0xFF00 / 100
inline constexpr double kAbTo16 = 256;

inline double TableTop(bool sixteen) { return sixteen ? 65535.0 : 255.0; }

// Lab (after the tag's matrix) in table units; `units` may be `lab`.
inline void LabToTableUnits(double* units, const double* lab, bool sixteen) {
    if (sixteen) {
        units[0] = lab[0] * kLightnessTo16;
        units[1] = (lab[1] + 128) * kAbTo16;
        units[2] = (lab[2] + 128) * kAbTo16;
    } else {
        units[0] = lab[0] * kLightnessTo8;
        units[1] = lab[1] + 128;
        units[2] = lab[2] + 128;
    }
}

// Table units back to Lab; `lab` may be `units`.
inline void TableUnitsToLab(double* lab, const double* units, bool sixteen) {
    if (sixteen) {
        lab[0] = units[0] / kLightnessTo16;
        lab[1] = units[1] / kAbTo16 - 128;
        lab[2] = units[2] / kAbTo16 - 128;
    } else {
        lab[0] = units[0] * kTableToLightness;
        lab[1] = units[1] - 128;
        lab[2] = units[2] - 128;
    }
}

// Positions along a CLUT of gridMax + 1 points per axis, in grid steps, and
// the L or a/b values whose table units fall exactly there.
inline double LightnessToGridStep(double lightness, int gridMax, bool sixteen) {
    return sixteen ? lightness * kLightnessTo16 * gridMax / 65535 : gridMax * lightness * 0.01;
}
inline double GridStepToLightness(double step, int gridMax, bool sixteen) {
    return sixteen ? 65535 * step / gridMax / kLightnessTo16 : 100 * step / gridMax;
}
inline double AbToGridStep(double ab, int gridMax, bool sixteen) {
    return sixteen ? (ab + 128) * kAbTo16 * gridMax / 65535 : (ab + 128) * gridMax / 255;
}
inline double GridStepToAb(double step, int gridMax, bool sixteen) {
    return sixteen ? 65535 * step / gridMax / kAbTo16 - 128 : 255 * step / gridMax - 128;
}

// The Lab colour at a grid position; `lab` may be `position`.
inline void GridPositionToLab(double* lab, const double* position, int gridMax, bool sixteen) {
    lab[0] = GridStepToLightness(position[0], gridMax, sixteen);
    lab[1] = GridStepToAb(position[1], gridMax, sixteen);
    lab[2] = GridStepToAb(position[2], gridMax, sixteen);
}

// Below 0, and NaN, give 0; values at or above `top` give `top`. Written
// so that it compiles to two branch-free min/max instructions (maxsd and
// minsd are exactly these two comparisons, NaN included).
inline double ClampTo(double v, double top) {
#if defined(__SSE2__)
    const __m128d above = _mm_max_sd(_mm_set_sd(v), _mm_setzero_pd());
    return _mm_cvtsd_f64(_mm_min_sd(above, _mm_set_sd(top)));
#else
    v = v > 0.0 ? v : 0.0;
    return v < top ? v : top;
#endif
}

// Colours travel in DeviceColor arrays, so a table's channels beyond four
// are never evaluated or written.
inline constexpr unsigned kMaxDeviceChannels = 4;
inline unsigned TableChannels(const IccTable& table) {
    return table.channels < kMaxDeviceChannels ? table.channels : kMaxDeviceChannels;
}
