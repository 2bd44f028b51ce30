#pragma once
// The ranges of the colour values a user gives: typed into an editor's
// fields, set on its scroll bars, or passed to velmora.
struct ValueRange {
    double low, high;
};

// Lab: L 0..100, a and b -128..127.
inline constexpr ValueRange kLabRanges[3] = {{0, 100}, {-128, 127}, {-128, 127}};
// Device channels (R, G, B) 0..255.
inline constexpr ValueRange kDeviceRange = {0, 255};
