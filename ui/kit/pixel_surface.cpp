/*
 * Wraps a Cairo ARGB32 image surface with row access, pixel reads and a whole-surface fill. Direct
 * writes to the pixel memory are bracketed by a flush before and a mark-dirty after, so they stay
 * in step with Cairo's own drawing.
 */
#include "ui/kit/pixel_surface.h"

#include <cairo.h>

#include <algorithm>
#include <cstddef>

// Negative sizes clamp to 0, giving an empty surface on which Fill's loop never runs.
PixelSurface::PixelSurface(int width, int height, COLORREF fill)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 0),
                                           std::max(height, 0))),
      m_width(std::max(width, 0)),
      m_height(std::max(height, 0)) {
    Fill(fill);
}

PixelSurface::~PixelSurface() { cairo_surface_destroy(m_surface); }

int PixelSurface::Stride() const { return cairo_image_surface_get_stride(m_surface); }

uint32_t* PixelSurface::Row(int y) {
    // Rows lie Stride bytes apart, which Cairo may pad beyond width times 4, so the offset is
    // taken in bytes before the cast.
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(m_surface) +
                                       static_cast<std::ptrdiff_t>(y) * Stride());
}

const uint32_t* PixelSurface::Row(int y) const {
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(m_surface) +
                                             static_cast<std::ptrdiff_t>(y) * Stride());
}

void PixelSurface::BeginDirect() { cairo_surface_flush(m_surface); }
void PixelSurface::EndDirect() { cairo_surface_mark_dirty(m_surface); }

COLORREF PixelSurface::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return CLR_INVALID;
    cairo_surface_flush(m_surface);
    return FromArgb(Row(y)[x]);
}

void PixelSurface::Fill(COLORREF color) {
    BeginDirect();
    const uint32_t argb = ToArgb(color);
    for (int y = 0; y < m_height; ++y) std::fill_n(Row(y), m_width, argb);
    EndDirect();
}
