#pragma once
// Dialog units to pixels. Both backends lay dialogs out with the same fixed
// base units (6 x 13 pixels per 4 x 8 units), so a control has the same
// pixel size everywhere and painted pixels can be compared across backends.
#include "ui/kit/geometry.h"

constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

constexpr int DialogUnitsToPixelsX(int x) { return (x * kBaseUnitX + 2) / 4; }
constexpr int DialogUnitsToPixelsY(int y) { return (y * kBaseUnitY + 4) / 8; }

constexpr CRect DialogUnitsToPixels(int x, int y, int cx, int cy) {
    const int left = DialogUnitsToPixelsX(x), top = DialogUnitsToPixelsY(y);
    return {left, top, left + DialogUnitsToPixelsX(cx), top + DialogUnitsToPixelsY(cy)};
}
