#pragma once
// A colour swatch: a static control painted in one colour with a thin black
// frame, as the editors show their colours.
class CWnd;

// Paints the whole client area of `window` in `rgb` (three values 0..255,
// truncated; the low eight bits of each whole number are used). Throws
// "SetSwatch: pWnd is NULL" without a window.
void SetSwatch(CWnd* window, const double* rgb);
