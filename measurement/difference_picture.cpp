// The difference picture: five a/b slices of Lab coloured by dE2000, with a
// legend, drawn with Cairo.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "hostapi/error.h"
#include "measurement/measurement_file.h"
#include "measurement/profile_difference.h"

namespace {

// Layout sizes in pixels: the outer margin, the space between slices and above the legend, the
// title band over the slices, and the legend's band.
constexpr int kMargin = 24, kGap = 16, kTitle = 22, kLegendHeight = 64;

struct SurfaceCloser {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextCloser {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// White for no difference through yellow and orange to dark red at `top`.
void Ramp(double value, double top, double rgb[3]) {
    constexpr double kStops[4][3] = {{1, 1, 1}, {1, 0.85, 0.2}, {0.95, 0.35, 0.1}, {0.5, 0, 0.05}};
    // Maps the value onto 0..3 across the four stops. k is capped at 2, so value == top lands
    // exactly on the last stop instead of reading past the array. For value = top / 2, t is 1.5,
    // which falls halfway between the yellow and the orange stop.
    const double t = std::clamp(value / top, 0.0, 1.0) * 3;
    const int k = std::min(static_cast<int>(t), 2);
    for (int c = 0; c < 3; ++c) rgb[c] = kStops[k][c] + (kStops[k + 1][c] - kStops[k][c]) * (t - k);
}

// The legend's top: the largest difference in the slices, rounded up to a
// whole number, at least 1.
double LegendTop(const ProfileDifference& d) {
    double top = 0;
    for (const DifferenceSlice& s : d.slices)
        for (double v : s.values) top = std::max(top, v);
    // Outside-gamut cells hold -1 and never raise top. If nothing is in gamut, top stays 0 and
    // becomes 1, which keeps Ramp from dividing by zero. A largest value of 3.2 gives a top of 4.
    return std::max(1.0, std::ceil(top));
}

void Text(cairo_t* cr, double x, double y, const char* text, double size) {
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text);
}

}  // namespace

void WriteDifferencePicture(const ProfileDifference& difference, const std::string& path) {
    if (difference.slices.empty()) throw Error(path + ": no slices to draw");
    const int size = difference.slices[0].size;
    const int count = static_cast<int>(difference.slices.size());
    // Every slice is laid out with the first slice's size. Five slices of 200 give 2·24 + 5·200 +
    // 4·16 = 1112 pixels across.
    const int width = 2 * kMargin + count * size + (count - 1) * kGap;
    const int height = kMargin + kTitle + size + kGap + kLegendHeight;
    const std::unique_ptr<cairo_surface_t, SurfaceCloser> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    const std::unique_ptr<cairo_t, ContextCloser> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    const double top = LegendTop(difference);

    for (int s = 0; s < count; ++s) {
        const DifferenceSlice& slice = difference.slices[s];
        const int x0 = kMargin + s * (size + kGap), y0 = kMargin + kTitle;
        // Cells are written straight into image memory. The flush lands any pending Cairo drawing
        // first, and mark_dirty afterwards makes later Cairo drawing see the new pixels.
        cairo_surface_flush(surface.get());
        unsigned char* pixels = cairo_image_surface_get_data(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        for (int row = 0; row < size; ++row)
            for (int col = 0; col < size; ++col) {
                const double v = slice.values[std::size_t(row) * size + col];
                double rgb[3] = {0.78, 0.78, 0.78};  // outside the gamut
                if (v >= 0) Ramp(v, top, rgb);
                // Rows are stride bytes apart, which can exceed 4·width. RGB24 keeps each pixel in
                // a 32-bit word with red in bits 16..23, green in 8..15 and blue in 0..7.
                auto* pixel = reinterpret_cast<uint32_t*>(pixels + std::size_t(y0 + row) * stride) + x0 + col;
                *pixel = uint32_t(rgb[0] * 255 + 0.5) << 16 | uint32_t(rgb[1] * 255 + 0.5) << 8 |
                         uint32_t(rgb[2] * 255 + 0.5);
            }
        cairo_surface_mark_dirty(surface.get());
        // The a and b axes and the frame.
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_set_line_width(cr, 1);
        // Slice columns run a from -128 to 127, so a = 0 sits 128/255 of the way across. b runs
        // over the same range upward, so b = 0 lies that far above the bottom edge.
        const double zero = size * 128.0 / 255;
        cairo_move_to(cr, x0 + zero, y0);
        cairo_line_to(cr, x0 + zero, y0 + size);
        cairo_move_to(cr, x0, y0 + size - zero);
        cairo_line_to(cr, x0 + size, y0 + size - zero);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        // The half-pixel offset puts the one-pixel frame on whole pixels just outside the slice.
        cairo_rectangle(cr, x0 - 0.5, y0 - 0.5, size + 1, size + 1);
        cairo_stroke(cr);
        char title[32];
        std::snprintf(title, sizeof title, "L %g", slice.lightness);
        Text(cr, x0, y0 - 7, title, 13);
    }

    // The legend: the ramp from 0 to its top, and what grey means.
    const int lx = kMargin, ly = kMargin + kTitle + size + kGap, lw = std::min(width - 2 * kMargin, 360);
    for (int x = 0; x < lw; ++x) {
        double rgb[3];
        // Each legend column shows its own value. Dividing by lw - 1 makes the last column reach
        // top exactly.
        Ramp(top * x / (lw - 1), top, rgb);
        cairo_set_source_rgb(cr, rgb[0], rgb[1], rgb[2]);
        cairo_rectangle(cr, lx + x, ly, 1, 14);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, lx - 0.5, ly - 0.5, lw + 1, 15);
    cairo_stroke(cr);
    for (int i = 0; i <= 4; ++i) {
        char label[16];
        // Five tick labels are drawn, at 0, top/4, top/2, 3·top/4 and top, under the matching
        // columns.
        std::snprintf(label, sizeof label, "%g", top * i / 4);
        Text(cr, lx + (lw - 1) * i / 4.0 - 4, ly + 28, label, 11);
    }
    Text(cr, lx, ly + 48,
         "dE2000 between A's A2B of A's and of B's device values, a across, b up; grey: outside A's gamut", 11);
    cairo_surface_flush(surface.get());
    std::string png;
    // Cairo hands the encoded PNG over in pieces. This captureless lambda converts to Cairo's
    // write callback and appends each piece to png, so the file is written only after encoding has
    // succeeded.
    const auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface.get(), append, &png) != CAIRO_STATUS_SUCCESS)
        throw Error(path + ": the picture cannot be encoded");
    WriteWholeFile(path, png);
}
