// TIFF files: 8-bit Grayscale, RGB, CMYK and CIE Lab, in strips or tiles,
// samples interleaved or in planes, extra samples kept aside.
#include <tiffio.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "hostapi/host_interface.h"
#include "host/app/host_image.h"

namespace {

// libtiff reports through a process-wide handler; the last message names
// what went wrong when a call fails.
char g_tiffMessage[256];

// Each call overwrites the buffer, so only the latest libtiff error survives, truncated to 255
// characters.
void KeepTiffMessage(const char*, const char* format, va_list args) {
    std::vsnprintf(g_tiffMessage, sizeof g_tiffMessage, format, args);
}

// Runs at the start of each load and save. It routes errors to KeepTiffMessage, silences warnings,
// and clears any message left from an earlier file, so Fail never appends a stale one.
void InstallTiffHandlers() {
    TIFFSetErrorHandler(KeepTiffMessage);
    TIFFSetWarningHandler(nullptr);
    g_tiffMessage[0] = '\0';
}

// The deleter makes TIFFClose run on every exit, including the exceptions thrown by Fail.
struct TiffCloser {
    void operator()(TIFF* t) const { TIFFClose(t); }
};
using TiffFile = std::unique_ptr<TIFF, TiffCloser>;

[[noreturn]] void Fail(const std::string& path, const char* what) {
    // The message reads "path: what: libtiff message", or "path: what" when libtiff reported
    // nothing.
    throw ImageError("%s: %s%s%s", path.c_str(), what, g_tiffMessage[0] ? ": " : "", g_tiffMessage);
}

struct ModeRow {
    uint16_t photometric;
    int colourSamples;
    int16_t mode;
};

// These are the accepted photometric interpretations, each with the colour sample count its host
// mode needs. LoadTiff takes the row that matches both values; both Lab interpretations map to the
// same mode.
constexpr ModeRow kModes[] = {
    {PHOTOMETRIC_MINISBLACK, 1, kModeGrayScale},
    {PHOTOMETRIC_MINISWHITE, 1, kModeGrayScale},
    {PHOTOMETRIC_RGB, 3, kModeRGB},
    {PHOTOMETRIC_SEPARATED, 4, kModeCMYK},
    {PHOTOMETRIC_CIELAB, 3, kModeLab},
    {PHOTOMETRIC_ICCLAB, 3, kModeLab},
};

// The first row with the mode wins, so gray saves as MINISBLACK and Lab as CIELAB; an unlisted
// mode falls back to MINISBLACK.
uint16_t DefaultPhotometric(int16_t mode) {
    for (const ModeRow& row : kModes)
        if (row.mode == mode) return row.photometric;
    return PHOTOMETRIC_MINISBLACK;
}

// The host keeps Lab a and b offset by 128 and gray as lightness; a file
// may store them signed or inverted. Applied twice it restores the bytes.
void ToOrFromFileTerms(uint16_t photometric, uint8_t* pixel) {
    // MINISWHITE inverts gray: a file byte of 0 becomes 255.
    if (photometric == PHOTOMETRIC_MINISWHITE) pixel[0] = static_cast<uint8_t>(255 - pixel[0]);
    if (photometric == PHOTOMETRIC_CIELAB) {
        // Flipping bit 7 moves signed a and b into the host's offset form: 0x00 (a = 0) becomes
        // 128 and 0x80 (-128) becomes 0. ICCLAB already stores offset values and passes through
        // unchanged.
        pixel[1] ^= 0x80;
        pixel[2] ^= 0x80;
    }
}

// The most bytes one byte of a strip or tile decodes to, per compression;
// schemes not listed get a bound above any of these.
struct Expansion {
    uint16_t compression;
    uint64_t most;
};
constexpr Expansion kExpansions[] = {
    {COMPRESSION_NONE, 1},
    {COMPRESSION_PACKBITS, 64},  // two bytes repeat one byte 128 times
    {COMPRESSION_LZW, 4096},     // a code of 9 bits or more stands for at most 4096 bytes
    {COMPRESSION_ADOBE_DEFLATE, kDeflateMaxExpansion},
    {COMPRESSION_DEFLATE, kDeflateMaxExpansion},
};
constexpr uint64_t kOtherExpansion = 65536;

// Checks what the file claims before any buffer is made for it: tiles no
// larger than the image (rounded up to the 16 pixels a tile side comes in),
// every strip or tile inside the file, and enough data to fill the image.
void CheckClaimedData(TIFF* t, const std::string& path, uint32_t w, uint32_t h, int spp) {
    if (TIFFIsTiled(t)) {
        uint32_t tw = 0, th = 0;
        TIFFGetField(t, TIFFTAG_TILEWIDTH, &tw);
        TIFFGetField(t, TIFFTAG_TILELENGTH, &th);
        // The tile dimension checks round the image size up to a multiple of 16: a width of 20
        // rounds to 32, so a 32-pixel tile passes and a 48-pixel tile fails.
        auto roundUp = [](uint32_t n) { return (uint64_t(n) + 15) / 16 * 16; };
        if (tw > roundUp(w) || th > roundUp(h)) Fail(path, "tiles larger than the image");
    }
    const uint64_t fileBytes = OpenFileBytes(TIFFFileno(t));
    uint64_t claimed = 0;
    const uint32_t striles = TIFFIsTiled(t) ? TIFFNumberOfTiles(t) : TIFFNumberOfStrips(t);
    for (uint32_t i = 0; i < striles; ++i) {
        const uint64_t offset = TIFFGetStrileOffset(t, i), bytes = TIFFGetStrileByteCount(t, i);
        // The test is written as bytes > fileBytes - offset, and offset is checked against
        // fileBytes first, so neither the subtraction nor an offset + bytes sum can wrap.
        if (offset > fileBytes || bytes > fileBytes - offset) Fail(path, "image data beyond the end of the file");
        claimed += bytes;
    }
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(t, TIFFTAG_COMPRESSION, &compression);
    // The last matching row wins; any compression not in the table gets kOtherExpansion.
    uint64_t most = kOtherExpansion;
    for (const Expansion& e : kExpansions)
        if (e.compression == compression) most = e.most;
    // The samples the image needs are computed as w*h*spp in 64 bits.
    if (!DataCanFill(claimed, most, uint64_t(w) * h * uint64_t(spp))) Fail(path, "too little data for the image size");
}

// Reads every sample into `all` (rows of width * spp bytes).
void ReadSamples(TIFF* t, const std::string& path, uint32_t w, uint32_t h, int spp, bool planar,
                 std::vector<uint8_t>& all) {
    const std::size_t rowBytes = std::size_t(w) * std::size_t(spp);
    // A planar file is read once per sample, and each pass writes every spp-th byte. A contiguous
    // file needs a single pass that reads whole pixels.
    const int passes = planar ? spp : 1;
    const int step = planar ? 1 : spp;  // samples per pixel in one read
    if (!TIFFIsTiled(t)) {
        // The line buffer is sized from w and step, so libtiff's scanline size must match it
        // exactly before any read.
        if (TIFFScanlineSize64(t) != uint64_t(w) * uint64_t(step)) Fail(path, "unexpected scanline size");
        std::vector<uint8_t> line(std::size_t(w) * std::size_t(step));
        for (int s = 0; s < passes; ++s)
            for (uint32_t y = 0; y < h; ++y) {
                if (TIFFReadScanline(t, line.data(), y, uint16_t(s)) < 0) Fail(path, "cannot read the image data");
                // Pass s of a planar read lands at byte s of each interleaved pixel.
                uint8_t* dst = all.data() + y * rowBytes + (planar ? s : 0);
                for (uint32_t x = 0; x < w; ++x)
                    std::memcpy(dst + std::size_t(x) * spp, line.data() + std::size_t(x) * step, std::size_t(step));
            }
        return;
    }
    uint32_t tw = 0, th = 0;
    TIFFGetField(t, TIFFTAG_TILEWIDTH, &tw);
    TIFFGetField(t, TIFFTAG_TILELENGTH, &th);
    // The tile size is capped, and libtiff's tile size must equal tw*th*step, so the buffer below
    // is exactly what TIFFReadTile fills.
    if (tw == 0 || th == 0 || tw > 65536 || th > 65536 ||
        TIFFTileSize64(t) != uint64_t(tw) * th * uint64_t(step))
        Fail(path, "unexpected tile size");
    std::vector<uint8_t> tile(std::size_t(tw) * th * std::size_t(step));
    for (int s = 0; s < passes; ++s)
        for (uint32_t ty = 0; ty < h; ty += th)
            for (uint32_t tx = 0; tx < w; tx += tw) {
                if (TIFFReadTile(t, tile.data(), tx, ty, 0, uint16_t(s)) < 0) Fail(path, "cannot read the image data");
                // Edge tiles are cropped: with w = 100 and tw = 64, the tile at tx = 64 copies
                // cols = min(64, 36) = 36.
                const uint32_t rows = std::min(th, h - ty), cols = std::min(tw, w - tx);
                for (uint32_t r = 0; r < rows; ++r) {
                    // Rows inside the tile are tw pixels apart even when fewer columns are copied.
                    const uint8_t* src = tile.data() + std::size_t(r) * tw * step;
                    uint8_t* dst = all.data() + (ty + r) * rowBytes + std::size_t(tx) * spp + (planar ? s : 0);
                    for (uint32_t x = 0; x < cols; ++x)
                        std::memcpy(dst + std::size_t(x) * spp, src + std::size_t(x) * step, std::size_t(step));
                }
            }
}

}  // namespace

HostImage LoadTiff(const std::string& path) {
    InstallTiffHandlers();
    TiffFile t{TIFFOpen(path.c_str(), "r")};
    if (!t) Fail(path, "not a readable TIFF file");

    uint32_t w = 0, h = 0;
    // inkset starts as CMYK, so a separated file without an InkSet tag is accepted.
    uint16_t bps = 0, spp = 0, planar = 0, photometric = 0, inkset = INKSET_CMYK, extras = 0;
    uint16_t* extraKinds = nullptr;
    if (!TIFFGetField(t.get(), TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(t.get(), TIFFTAG_IMAGELENGTH, &h))
        Fail(path, "no image size");
    if (!TIFFGetField(t.get(), TIFFTAG_PHOTOMETRIC, &photometric)) Fail(path, "no photometric interpretation");
    TIFFGetFieldDefaulted(t.get(), TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetFieldDefaulted(t.get(), TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(t.get(), TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(t.get(), TIFFTAG_EXTRASAMPLES, &extras, &extraKinds);
    TIFFGetField(t.get(), TIFFTAG_INKSET, &inkset);

    if (bps != 8)
        throw ImageError("%s: %u bits per sample; filters work on 8-bit images only", path.c_str(), bps);
    // Without this check, colourSamples below would be negative.
    if (extras > spp) Fail(path, "more extra samples than samples");
    const int colourSamples = spp - extras;
    const ModeRow* mode = nullptr;
    for (const ModeRow& row : kModes)
        if (row.photometric == photometric && row.colourSamples == colourSamples) mode = &row;
    // A separated image is accepted only when its ink set is CMYK.
    if (!mode || (photometric == PHOTOMETRIC_SEPARATED && inkset != INKSET_CMYK))
        throw ImageError("%s: photometric %u with %d colour samples; filters work on 8-bit Grayscale, "
                         "RGB, CMYK and Lab images only", path.c_str(), photometric, colourSamples);
    // Sizes are clamped to 65535 before the int conversion, so a huge uint32 never wraps to a
    // negative int.
    if (!ImageSizeAcceptable(int(std::min<uint32_t>(w, 65535)), int(std::min<uint32_t>(h, 65535)), spp))
        throw ImageError("%s: %u x %u pixels is beyond what the host serves", path.c_str(), w, h);

    HostImage image;
    image.format = ImageFormat::Tiff;
    image.width = int(w);
    image.height = int(h);
    image.mode = mode->mode;
    image.planes = colourSamples;
    image.extraPlanes = extras;
    image.photometric = photometric;
    image.extraSampleKinds.assign(extraKinds, extraKinds + extras);

    // Runs before the w*h*spp buffer is allocated, so a file whose data cannot back its claimed
    // size is refused first.
    CheckClaimedData(t.get(), path, w, h, spp);
    std::vector<uint8_t> all(std::size_t(w) * h * spp);
    ReadSamples(t.get(), path, w, h, spp, planar == PLANARCONFIG_SEPARATE, all);

    image.pixels.resize(std::size_t(w) * h * image.planes);
    image.extra.resize(std::size_t(w) * h * image.extraPlanes);
    // Splits each interleaved pixel: the first image.planes bytes are colour, converted to host
    // terms, and the rest go to the extra planes.
    for (std::size_t i = 0, n = std::size_t(w) * h; i < n; ++i) {
        uint8_t* px = image.pixels.data() + i * image.planes;
        std::memcpy(px, all.data() + i * spp, std::size_t(image.planes));
        ToOrFromFileTerms(photometric, px);
        if (extras) std::memcpy(image.extra.data() + i * extras, all.data() + i * spp + image.planes, extras);
    }

    uint32_t iccBytes = 0;
    const uint8_t* icc = nullptr;
    if (TIFFGetField(t.get(), TIFFTAG_ICCPROFILE, &iccBytes, &icc) && icc) image.iccProfile.assign(icc, icc + iccBytes);

    float xres = 0, yres = 0;
    uint16_t unit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(t.get(), TIFFTAG_RESOLUTIONUNIT, &unit);
    // A resolution is kept only when both values are positive and below 1e6.
    if (TIFFGetField(t.get(), TIFFTAG_XRESOLUTION, &xres) && TIFFGetField(t.get(), TIFFTAG_YRESOLUTION, &yres) &&
        xres > 0 && yres > 0 && xres < 1e6f && yres < 1e6f) {
        image.hasResolution = true;
        image.resolutionUnit = unit;
        image.xResolution = xres;
        image.yResolution = yres;
        // Centimetre values become dpi by multiplying by 2.54: 118.11 px/cm gives about 300 dpi.
        // Any other unit leaves xDpi and yDpi unset.
        const double perInch = unit == RESUNIT_CENTIMETER ? 2.54 : unit == RESUNIT_INCH ? 1.0 : 0.0;
        if (perInch > 0) {
            image.xDpi = xres * perInch;
            image.yDpi = yres * perInch;
        }
    }
    return image;
}

void SaveTiff(const std::string& path, const HostImage& image) {
    InstallTiffHandlers();
    TiffFile t{TIFFOpen(path.c_str(), "w")};
    if (!t) Fail(path, "cannot create the file");
    // A non-zero stored photometric is written back; otherwise the mode's default is used.
    // ToOrFromFileTerms then turns host bytes into that interpretation.
    const uint16_t photometric = image.photometric ? image.photometric : DefaultPhotometric(image.mode);
    const int spp = image.planes + image.extraPlanes;
    TIFFSetField(t.get(), TIFFTAG_IMAGEWIDTH, uint32_t(image.width));
    TIFFSetField(t.get(), TIFFTAG_IMAGELENGTH, uint32_t(image.height));
    TIFFSetField(t.get(), TIFFTAG_BITSPERSAMPLE, uint16_t{8});
    TIFFSetField(t.get(), TIFFTAG_SAMPLESPERPIXEL, uint16_t(spp));
    TIFFSetField(t.get(), TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(t.get(), TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t.get(), TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // Rows per strip come from libtiff's default for this line size.
    TIFFSetField(t.get(), TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t.get(), 0));
    if (photometric == PHOTOMETRIC_SEPARATED) TIFFSetField(t.get(), TIFFTAG_INKSET, INKSET_CMYK);
    if (image.extraPlanes > 0) {
        std::vector<uint16_t> kinds = image.extraSampleKinds;
        // A list of kinds shorter than extraPlanes is padded with unassociated alpha; a longer one
        // is cut.
        kinds.resize(std::size_t(image.extraPlanes), EXTRASAMPLE_UNASSALPHA);
        TIFFSetField(t.get(), TIFFTAG_EXTRASAMPLES, uint16_t(image.extraPlanes), kinds.data());
    }
    if (!image.iccProfile.empty())
        TIFFSetField(t.get(), TIFFTAG_ICCPROFILE, uint32_t(image.iccProfile.size()), image.iccProfile.data());
    // A TIFF's own resolution is written back in its own unit. An image from another format has
    // its dpi written with inch units.
    if (image.hasResolution && image.format == ImageFormat::Tiff) {
        TIFFSetField(t.get(), TIFFTAG_XRESOLUTION, float(image.xResolution));
        TIFFSetField(t.get(), TIFFTAG_YRESOLUTION, float(image.yResolution));
        TIFFSetField(t.get(), TIFFTAG_RESOLUTIONUNIT, image.resolutionUnit);
    } else if (image.hasResolution) {
        TIFFSetField(t.get(), TIFFTAG_XRESOLUTION, float(image.xDpi));
        TIFFSetField(t.get(), TIFFTAG_YRESOLUTION, float(image.yDpi));
        TIFFSetField(t.get(), TIFFTAG_RESOLUTIONUNIT, uint16_t{RESUNIT_INCH});
    }

    std::vector<uint8_t> line(std::size_t(image.width) * std::size_t(spp));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::size_t i = std::size_t(y) * image.width + x;
            uint8_t* dst = line.data() + std::size_t(x) * spp;
            std::memcpy(dst, image.pixels.data() + i * image.planes, std::size_t(image.planes));
            ToOrFromFileTerms(photometric, dst);
            if (image.extraPlanes)
                std::memcpy(dst + image.planes, image.extra.data() + i * image.extraPlanes,
                            std::size_t(image.extraPlanes));
        }
        // Scanlines are written in increasing y, one interleaved line at a time.
        if (TIFFWriteScanline(t.get(), line.data(), uint32_t(y), 0) < 0) Fail(path, "cannot write the image data");
    }
    // A failed flush is reported as an error rather than leaving a silently incomplete file.
    if (!TIFFFlush(t.get())) Fail(path, "cannot write the file");
}
