#pragma once
// The number rules shared by the lut operations: table units, the constants
// that move between scales, and the clamp.
//
// Table units are 0..255 for precision 8 and 0..65535 for precision 16; Lab
// becomes table units by L x 2.55, a + 128, b + 128 (then x 257 for 16 bits).
#include "profile/lut_tag.h"

inline constexpr double kFixed16ToDouble = 0.0000152587890625;   // 1/65536
inline constexpr double kInv65535 = 0.000015259021896696422;     // 1/65535
inline constexpr double kInv255 = 0.00392156862745098;           // 1/255
inline constexpr double kInv257 = 0.0038910505836575876;         // 1/257
inline constexpr double kTableToLightness = 0.3921568627450981;  // 100/255
inline constexpr double kGridStep = 0.00390625;                  // 1/256

// Below 0, and NaN, give 0; values at or above `top` give `top`. Written
// so that it compiles to two branch-free min/max instructions.
inline double ClampTo(double v, double top) {
    v = v > 0.0 ? v : 0.0;
    return v < top ? v : top;
}

// Colours travel in DeviceColor arrays, so a table's channels beyond four
// are never evaluated or written.
inline constexpr unsigned kMaxDeviceChannels = 4;
inline unsigned TableChannels(const IccTable& table) {
    return table.channels < kMaxDeviceChannels ? table.channels : kMaxDeviceChannels;
}
