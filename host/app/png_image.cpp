// PNG files: 8-bit gray and RGB, with or without alpha (kept aside).
// libpng reports errors by a long jump back into the reading or writing
// function; everything those functions own lives in one heap record made
// before the jump target, so nothing is skipped on the way out.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "hostapi/host_interface.h"
#include "host/app/host_image.h"

namespace {

// PngError writes this before the jump, and the setjmp branch reads it when it throws. It is
// global because the jump leaves PngError's frame behind.
char g_pngMessage[256];

void PngError(png_structp png, png_const_charp message) {
    std::snprintf(g_pngMessage, sizeof g_pngMessage, "%s", message);
    // libpng requires the error function not to return. The jump lands at the setjmp in LoadPng or
    // SavePng.
    png_longjmp(png, 1);
}
// Warnings are dropped; only errors stop a read or write.
void PngWarning(png_structp, png_const_charp) {}

constexpr double kMetresPerInch = 0.0254;

struct PngReading {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t> row;
    ~PngReading() {
        // info is passed only when it was created, since the record can be destroyed after png
        // exists but before info does.
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
};

struct PngWriting {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t> raw;
    std::vector<png_bytep> rows;
    ~PngWriting() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        if (file) std::fclose(file);
    }
};

}  // namespace

HostImage LoadPng(const std::string& path) {
    const auto r = std::make_unique<PngReading>();
    const auto image = std::make_unique<HostImage>();
    r->file = std::fopen(path.c_str(), "rb");
    if (!r->file) throw ImageError("%s: cannot open the file", path.c_str());
    r->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!r->png) throw ImageError("%s: out of memory", path.c_str());
    r->info = png_create_info_struct(r->png);
    if (!r->info) throw ImageError("%s: out of memory", path.c_str());
    // setjmp comes only after the record and its structs exist, so the throw from the jump branch
    // destroys them through the unique_ptrs.
    if (setjmp(png_jmpbuf(r->png))) throw ImageError("%s: %s", path.c_str(), g_pngMessage);

    png_init_io(r->png, r->file);
    // Larger dimensions make png_read_info call PngError before any size is trusted.
    png_set_user_limits(r->png, 32767, 32767);
    png_read_info(r->png, r->info);
    const png_uint_32 w = png_get_image_width(r->png, r->info);
    const png_uint_32 h = png_get_image_height(r->png, r->info);
    const int depth = png_get_bit_depth(r->png, r->info);
    const int type = png_get_color_type(r->png, r->info);
    if (depth != 8)
        throw ImageError("%s: %d-bit PNG; filters work on 8-bit images only", path.c_str(), depth);
    switch (type) {
        case PNG_COLOR_TYPE_GRAY: image->mode = kModeGrayScale; image->planes = 1; break;
        case PNG_COLOR_TYPE_GRAY_ALPHA: image->mode = kModeGrayScale; image->planes = 1; image->extraPlanes = 1; break;
        case PNG_COLOR_TYPE_RGB: image->mode = kModeRGB; image->planes = 3; break;
        case PNG_COLOR_TYPE_RGB_ALPHA: image->mode = kModeRGB; image->planes = 3; image->extraPlanes = 1; break;
        default:
            throw ImageError("%s: indexed-colour PNG; filters work on gray and RGB PNG images only", path.c_str());
    }
    const int channels = image->planes + image->extraPlanes;
    // Alpha counts toward the limit. For example, 17000 x 17000 is accepted as RGB (867,000,000
    // bytes) but refused as RGBA (1,156,000,000 bytes).
    if (!ImageSizeAcceptable(int(w), int(h), channels))
        throw ImageError("%s: %u x %u pixels is beyond what the host serves", path.c_str(), w, h);
    // This is 7 for an Adam7-interlaced file and 1 otherwise; each pass reads every row once.
    const int passes = png_set_interlace_handling(r->png);
    png_read_update_info(r->png, r->info);
    const std::size_t rowBytes = std::size_t(w) * channels;
    // After update_info a row must hold exactly width x channels bytes, because the buffers are
    // sized from that. The data check then needs (rowBytes + 1) x height bytes: for 1000 x 1000
    // RGB that is 3,001,000 bytes, so a file under 2908 bytes is refused.
    if (png_get_rowbytes(r->png, r->info) != rowBytes) throw ImageError("%s: unexpected row size", path.c_str());
    // Every row starts with a filter byte, all of them deflated.
    if (!DataCanFill(OpenFileBytes(fileno(r->file)), kDeflateMaxExpansion, uint64_t(rowBytes + 1) * h))
        throw ImageError("%s: too little data for the image size", path.c_str());

    image->format = ImageFormat::Png;
    image->width = int(w);
    image->height = int(h);
    // extra stays empty when there is no alpha.
    image->pixels.resize(std::size_t(w) * h * image->planes);
    image->extra.resize(std::size_t(w) * h * image->extraPlanes);
    // Row by row: without alpha straight into the pixels, with it through
    // one row split into colour and alpha (for interlaced files, joined
    // again before each pass adds to it).
    const std::size_t planes = std::size_t(image->planes);
    auto joinRow = [&](png_uint_32 y) {
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            // Colour sits at x * channels, with alpha right after it. In an RGBA row, pixel 2's
            // colour is bytes 8 to 10 and its alpha is byte 11.
            std::memcpy(&r->row[x * channels], &image->pixels[i * planes], planes);
            r->row[x * channels + planes] = image->extra[i];
        }
    };
    auto splitRow = [&](png_uint_32 y) {
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            std::memcpy(&image->pixels[i * planes], &r->row[x * channels], planes);
            image->extra[i] = r->row[x * channels + planes];
        }
    };
    if (image->extraPlanes) r->row.resize(rowBytes);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y) {
            if (!image->extraPlanes) {
                // Without alpha, a file row is exactly one row of pixels, so the earlier passes'
                // pixels are already in place.
                png_read_row(r->png, image->pixels.data() + std::size_t(y) * rowBytes, nullptr);
                continue;
            }
            // A pass fills only its own pixels of a row, so the row must already hold the earlier
            // passes' pixels. joinRow rebuilds them from pixels and extra before the read, and
            // splitRow stores the merged row back.
            if (pass > 0) joinRow(y);
            png_read_row(r->png, r->row.data(), nullptr);
            splitRow(y);
        }
    // This reads the rest of the file through its end chunk; an error there jumps to the handler
    // like any other.
    png_read_end(r->png, nullptr);

    png_charp iccName = nullptr;
    png_bytep icc = nullptr;
    png_uint_32 iccBytes = 0;
    int iccCompression = 0;
    // The profile bytes belong to libpng and are freed with the read struct, so they are copied
    // out.
    if (png_get_iCCP(r->png, r->info, &iccName, &iccCompression, &icc, &iccBytes) && icc)
        image->iccProfile.assign(icc, icc + iccBytes);

    png_uint_32 xppu = 0, yppu = 0;
    int unit = 0;
    // A unit of 0 keeps the stored numbers for writing back but leaves the 72 dpi default.
    // Per-metre values are converted: 2835 per metre gives about 72.01 dpi.
    if (png_get_pHYs(r->png, r->info, &xppu, &yppu, &unit) && xppu > 0 && yppu > 0) {
        image->hasResolution = true;
        image->resolutionUnit = uint16_t(unit);
        image->xResolution = xppu;
        image->yResolution = yppu;
        if (unit == PNG_RESOLUTION_METER) {
            image->xDpi = xppu * kMetresPerInch;
            image->yDpi = yppu * kMetresPerInch;
        }
    }
    // The image is moved out of its heap record; the reading record's destructor then closes the
    // file.
    return std::move(*image);
}

void SavePng(const std::string& path, const HostImage& image) {
    // This is checked before the file is opened, so a refused image creates no file.
    if (image.mode != kModeGrayScale && image.mode != kModeRGB)
        throw ImageError("%s: PNG holds gray and RGB images only; write a TIFF file", path.c_str());
    if (image.extraPlanes > 1)
        throw ImageError("%s: PNG holds one alpha plane only; write a TIFF file", path.c_str());
    const auto w = std::make_unique<PngWriting>();
    w->file = std::fopen(path.c_str(), "wb");
    if (!w->file) throw ImageError("%s: cannot create the file", path.c_str());
    w->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!w->png) throw ImageError("%s: out of memory", path.c_str());
    w->info = png_create_info_struct(w->png);
    if (!w->info) throw ImageError("%s: out of memory", path.c_str());
    if (setjmp(png_jmpbuf(w->png))) throw ImageError("%s: %s", path.c_str(), g_pngMessage);

    const int channels = image.planes + image.extraPlanes;
    const int type = image.mode == kModeRGB ? (image.extraPlanes ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB)
                                            : (image.extraPlanes ? PNG_COLOR_TYPE_GRAY_ALPHA : PNG_COLOR_TYPE_GRAY);
    png_init_io(w->png, w->file);
    png_set_IHDR(w->png, w->info, png_uint_32(image.width), png_uint_32(image.height), 8, type,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!image.iccProfile.empty())
        png_set_iCCP(w->png, w->info, "ICC profile", PNG_COMPRESSION_TYPE_BASE, image.iccProfile.data(),
                     png_uint_32(image.iccProfile.size()));
    // A PNG's own pHYs is written back as stored. Resolution from another format is converted to
    // per-metre and rounded: 300 dpi gives 300 / 0.0254 + 0.5 = 11811.5, stored as 11811.
    if (image.hasResolution && image.format == ImageFormat::Png)
        png_set_pHYs(w->png, w->info, png_uint_32(image.xResolution), png_uint_32(image.yResolution),
                     image.resolutionUnit);
    else if (image.hasResolution)
        png_set_pHYs(w->png, w->info, png_uint_32(image.xDpi / kMetresPerInch + 0.5),
                     png_uint_32(image.yDpi / kMetresPerInch + 0.5), PNG_RESOLUTION_METER);

    const std::size_t rowBytes = std::size_t(image.width) * channels;
    w->raw.resize(rowBytes * image.height);
    w->rows.resize(std::size_t(image.height));
    // Colour and alpha are interleaved into one buffer, the layout png_write_png takes, and each
    // rows entry points at one row of it.
    for (std::size_t i = 0, n = std::size_t(image.width) * image.height; i < n; ++i) {
        std::memcpy(w->raw.data() + i * channels, image.pixels.data() + i * image.planes, std::size_t(image.planes));
        if (image.extraPlanes) w->raw[i * channels + image.planes] = image.extra[i];
    }
    for (int y = 0; y < image.height; ++y) w->rows[std::size_t(y)] = w->raw.data() + std::size_t(y) * rowBytes;
    png_set_rows(w->png, w->info, w->rows.data());
    png_write_png(w->png, w->info, PNG_TRANSFORM_IDENTITY, nullptr);
    // Write errors held in stdio buffers show up at the flush. The destructor's fclose reports
    // nothing, so this is the last point where a short write becomes a failure that SaveImage acts
    // on.
    if (std::fflush(w->file) != 0) throw ImageError("%s: cannot write the file", path.c_str());
}
