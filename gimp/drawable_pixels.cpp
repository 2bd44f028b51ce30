/*
 * Copies a GIMP drawable into an 8-bit HostImage for the filter, and copies the filter's result
 * back into the drawable. ReadDrawable fetches the whole drawable through GEGL in a perceptual u8
 * format. It splits any alpha into the image's extra plane and records the selection's bounding
 * box. When a selection exists, it also builds a mask with one byte per drawable pixel.
 * WriteBackDrawable takes that same handover and copies only the bounds box out of the result,
 * interleaving alpha again. It writes the box into the shadow buffer, then asks GIMP to merge it
 * and redraw.
 */
#include "gimp/drawable_pixels.h"

#include <libgimp/gimp.h>

#include <cstring>

#include "hostapi/error.h"

namespace {

// 8-bit with the sRGB curve: the bytes of an 8-bit perceptual image as
// they are, anything else converted by GEGL on the way in and back.
const Babl* HandoverFormat(bool rgb, bool alpha) {
    // Grayscale maps to the Y' formats and RGB to the R'G'B' ones. The u8 types give one byte per
    // channel, so a buffer for this format needs width × height × channels bytes.
    return babl_format(rgb ? (alpha ? "R'G'B'A u8" : "R'G'B' u8") : (alpha ? "Y'A u8" : "Y' u8"));
}

// Drops the reference on the GEGL buffer when the scope ends, so an exception thrown in between
// does not keep the buffer alive. A null buffer is skipped.
struct BufferRef {
    GeglBuffer* buffer;
    ~BufferRef() {
        if (buffer) g_object_unref(buffer);
    }
};

}  // namespace

DrawableHandover ReadDrawable(int32_t image, int32_t drawable) {
    if (gimp_drawable_is_indexed(drawable))
        throw Error("Velmora works on RGB and grayscale images: convert the indexed image first "
                    "(Image > Mode > RGB).");
    DrawableHandover h;
    h.imageId = image;
    h.drawable = drawable;
    // A precision value that is a multiple of 100 counts as linear: 200 gives true, 250 gives
    // false.
    h.linear = int(gimp_image_get_precision(image)) % 100 == 0;  // the *_LINEAR precisions
    HostImage& out = h.image;
    const bool rgb = gimp_drawable_is_rgb(drawable), alpha = gimp_drawable_has_alpha(drawable);
    out.width = gimp_drawable_width(drawable);
    out.height = gimp_drawable_height(drawable);
    out.mode = rgb ? kModeRGB : kModeGrayScale;
    out.planes = rgb ? 3 : 1;
    out.extraPlanes = alpha ? 1 : 0;
    const int channels = out.planes + out.extraPlanes;
    // Checked before anything is allocated, so the buffers below are never sized for a layer the
    // filter turns away.
    if (!ImageSizeAcceptable(out.width, out.height, channels))
        throw Error::Format("Velmora: a layer of %d x %d pixels is more than the filter can take.", out.width,
                            out.height);
    gint x = 0, y = 0, w = 0, hgt = 0;
    // The box is in drawable coordinates. A false result means the selection lies wholly outside
    // this drawable, and the run stops here.
    if (!gimp_drawable_mask_intersect(drawable, &x, &y, &w, &hgt))
        throw Error("Velmora: the selection does not touch the layer.");
    // HostRect order is top, left, bottom, right. For example, x=10, y=5, w=20, hgt=8 gives {5,
    // 10, 13, 30}.
    h.bounds = {int16_t(y), int16_t(x), int16_t(y + hgt), int16_t(x + w)};

    const std::size_t count = std::size_t(out.width) * std::size_t(out.height);
    const GeglRectangle whole{0, 0, out.width, out.height};
    std::vector<uint8_t> all;
    {
        // The enclosing block releases the buffer right after the read, before the alpha split
        // below.
        BufferRef buffer{gimp_drawable_get_buffer(drawable)};
        if (!alpha) {
            out.pixels.resize(count * std::size_t(out.planes));
            // Without alpha, the interleaved bytes already have the layout of the planes, so they
            // go straight into out.pixels.
            gegl_buffer_get(buffer.buffer, &whole, 1.0, HandoverFormat(rgb, false), out.pixels.data(),
                            GEGL_AUTO_ROWSTRIDE, GEGL_ABYSS_NONE);
        } else {
            all.resize(count * std::size_t(channels));
            gegl_buffer_get(buffer.buffer, &whole, 1.0, HandoverFormat(rgb, true), all.data(), GEGL_AUTO_ROWSTRIDE,
                            GEGL_ABYSS_NONE);
        }
    }
    if (alpha) {
        out.pixels.resize(count * std::size_t(out.planes));
        out.extra.resize(count);
        // Splits interleaved colour and alpha. For RGBA, channels is 4: pixel i's bytes
        // all[4i..4i+2] go to pixels[3i..3i+2], and all[4i+3] goes to extra[i].
        for (std::size_t i = 0; i < count; ++i) {
            std::memcpy(&out.pixels[i * out.planes], &all[i * channels], std::size_t(out.planes));
            out.extra[i] = all[i * channels + out.planes];
        }
    }

    // The mask is read only when a selection exists. Otherwise h.mask stays empty, which the
    // session treats as everything selected.
    if (!gimp_selection_is_empty(image)) {
        gint ox = 0, oy = 0;
        gimp_drawable_offsets(drawable, &ox, &oy);
        BufferRef selection{gimp_drawable_get_buffer(gimp_image_get_selection(image))};
        // The selection channel spans the whole image, so shifting the rectangle by the drawable's
        // offsets reads exactly the pixels under this layer, one byte each.
        const GeglRectangle over{ox, oy, out.width, out.height};
        h.mask.resize(count);
        gegl_buffer_get(selection.buffer, &over, 1.0, babl_format("Y u8"), h.mask.data(), GEGL_AUTO_ROWSTRIDE,
                        GEGL_ABYSS_NONE);
    }

    gdouble xres = 72, yres = 72;
    gimp_image_get_resolution(image, &xres, &yres);
    out.xDpi = xres;
    out.yDpi = yres;
    return h;
}

void WriteBackDrawable(const DrawableHandover& h, const HostImage& result) {
    const HostRect& b = h.bounds;
    const int w = b.right - b.left, rows = b.bottom - b.top;
    // An empty box writes nothing and leaves both the drawable and the undo history untouched.
    if (w <= 0 || rows <= 0) return;
    const int planes = result.planes, channels = result.planes + result.extraPlanes;
    // Format and alpha come from the result, which keeps the shape ReadDrawable gave it, so the
    // bytes match what was read from this drawable.
    const bool rgb = result.mode == kModeRGB, alpha = result.extraPlanes > 0;
    // The box's rows, alpha as it came.
    std::vector<uint8_t> box(std::size_t(w) * std::size_t(rows) * std::size_t(channels));
    for (int y = 0; y < rows; ++y) {
        // Index of the pixel at (b.left, b.top + y) in the whole-drawable image. For example,
        // width 100, top 5, left 10 and y 0 give 510.
        const std::size_t from = std::size_t(b.top + y) * std::size_t(result.width) + std::size_t(b.left);
        uint8_t* dst = box.data() + std::size_t(y) * std::size_t(w) * std::size_t(channels);
        if (!alpha) {
            std::memcpy(dst, &result.pixels[from * planes], std::size_t(w) * std::size_t(planes));
            continue;
        }
        // Each pixel's colour bytes are followed by its alpha byte from the result's extra plane,
        // rebuilding the interleaved format.
        for (int x = 0; x < w; ++x, dst += channels) {
            std::memcpy(dst, &result.pixels[(from + x) * planes], std::size_t(planes));
            dst[planes] = result.extra[from + x];
        }
    }
    {
        // The shadow buffer holds the new pixels apart from the drawable until the merge. Flushing
        // it before the reference drops makes the written data available to that merge.
        BufferRef shadow{gimp_drawable_get_shadow_buffer(h.drawable)};
        const GeglRectangle rect{b.left, b.top, w, rows};
        gegl_buffer_set(shadow.buffer, &rect, 0, HandoverFormat(rgb, alpha), box.data(), GEGL_AUTO_ROWSTRIDE);
        gegl_buffer_flush(shadow.buffer);
    }
    // GIMP merges within the selection, as one undo step named after the
    // procedure.
    gimp_drawable_merge_shadow(h.drawable, TRUE);
    // Only the changed box is redrawn.
    gimp_drawable_update(h.drawable, b.left, b.top, w, rows);
}
