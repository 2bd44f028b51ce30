#pragma once
// The pixels of one window's client area: a Cairo ARGB32 image surface. Every
// colour the kit paints is opaque, so premultiplied and plain values agree.
#include <cstdint>

#include "ui/kit/colors.h"

typedef struct _cairo_surface cairo_surface_t;

class PixelSurface {
public:
    PixelSurface(int width, int height, COLORREF fill);
    ~PixelSurface();
    PixelSurface(const PixelSurface&) = delete;
    PixelSurface& operator=(const PixelSurface&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    cairo_surface_t* Cairo() const { return m_surface; }

    // Direct pixel access; callers bracket writes with BeginDirect/EndDirect so
    // Cairo's own drawing and ours stay in step.
    uint32_t* Row(int y);
    const uint32_t* Row(int y) const;
    int Stride() const;
    void BeginDirect();
    void EndDirect();

    COLORREF GetPixel(int x, int y) const;  // CLR_INVALID outside
    void Fill(COLORREF color);

private:
    cairo_surface_t* m_surface;
    int m_width, m_height;
};

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// 0xAARRGGBB, opaque, as the surface stores it.
constexpr uint32_t ToArgb(COLORREF c) {
    return 0xFF000000u | static_cast<uint32_t>(GetRValue(c)) << 16 |
           static_cast<uint32_t>(GetGValue(c)) << 8 | static_cast<uint32_t>(GetBValue(c));
}
constexpr COLORREF FromArgb(uint32_t p) {
    return RGB(static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
               static_cast<int>(p & 0xFF));
}
