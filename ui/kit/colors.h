#pragma once
// Colours as 0x00BBGGRR words, the form pens, brushes and pixel reads use.
#include <cstdint>

using COLORREF = uint32_t;

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16);
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>(c >> 8 & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>(c >> 16 & 0xFF); }

enum SystemColor : int { COLOR_BTNFACE = 15, COLOR_WINDOW = 5, COLOR_WINDOWTEXT = 8 };

// Fixed system colours, the same in every backend so painted pixels match.
constexpr COLORREF kButtonFaceColor = RGB(240, 240, 240);
COLORREF GetSysColor(int index);
