// Writes the seed images of the TIFF and PNG fuzz corpora into the two
// folders named on the command line: small images of every mode the host
// reads, in the layouts and encodings files use, and a few it refuses.
#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hostapi/host_interface.h"
#include "host/app/host_image.h"

namespace {

// One TIFF seed: the photometric interpretation, samples per pixel, how many of them are extra
// (alpha) samples, planar layout, compression and bits per sample; `tile` is the square tile's
// side.
struct TiffSeed {
    const char* name;
    uint16_t photometric, spp, extras, planar, compression, bps;
    uint32_t tile;  // 0 for strips
};

// Between them the seeds cover strips and tiles, contiguous and separate planes, four
// compressions, 8 and 16 bits, alpha, Lab and a palette.
constexpr TiffSeed kTiffSeeds[] = {
    {"gray.tif", PHOTOMETRIC_MINISBLACK, 1, 0, PLANARCONFIG_CONTIG, COMPRESSION_NONE, 8, 0},
    {"white_is_zero.tif", PHOTOMETRIC_MINISWHITE, 1, 0, PLANARCONFIG_CONTIG, COMPRESSION_PACKBITS, 8, 0},
    {"rgb_lzw.tif", PHOTOMETRIC_RGB, 3, 0, PLANARCONFIG_CONTIG, COMPRESSION_LZW, 8, 0},
    {"rgb_planes.tif", PHOTOMETRIC_RGB, 3, 0, PLANARCONFIG_SEPARATE, COMPRESSION_NONE, 8, 0},
    {"rgb_tiles.tif", PHOTOMETRIC_RGB, 3, 0, PLANARCONFIG_CONTIG, COMPRESSION_ADOBE_DEFLATE, 8, 16},
    {"rgba_tile_planes.tif", PHOTOMETRIC_RGB, 4, 1, PLANARCONFIG_SEPARATE, COMPRESSION_NONE, 8, 16},
    {"cmyk.tif", PHOTOMETRIC_SEPARATED, 4, 0, PLANARCONFIG_CONTIG, COMPRESSION_NONE, 8, 0},
    {"cielab.tif", PHOTOMETRIC_CIELAB, 3, 0, PLANARCONFIG_CONTIG, COMPRESSION_NONE, 8, 0},
    {"icclab_alpha.tif", PHOTOMETRIC_ICCLAB, 4, 1, PLANARCONFIG_CONTIG, COMPRESSION_LZW, 8, 0},
    {"rgb16.tif", PHOTOMETRIC_RGB, 3, 0, PLANARCONFIG_CONTIG, COMPRESSION_NONE, 16, 0},
    {"palette.tif", PHOTOMETRIC_PALETTE, 1, 0, PLANARCONFIG_CONTIG, COMPRESSION_NONE, 8, 0},
};

// With 16-pixel tiles, 20 by 18 leaves partial tiles at the right and bottom edges; with 5 rows
// per strip, the last of the four strips holds 3 rows.
constexpr uint32_t kWidth = 20, kHeight = 18;

// A file that cannot be created is skipped without a message.
void WriteTiff(const std::string& folder, const TiffSeed& s) {
    TIFF* t = TIFFOpen((folder + "/" + s.name).c_str(), "w");
    if (!t) return;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, kHeight);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, s.bps);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, s.spp);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, s.photometric);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, s.planar);
    TIFFSetField(t, TIFFTAG_COMPRESSION, s.compression);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, 300.0f);
    TIFFSetField(t, TIFFTAG_YRESOLUTION, 300.0f);
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, uint16_t{RESUNIT_CENTIMETER});
    // One sample kind is passed, which fits only because every seed with extras has exactly one.
    if (s.extras) {
        const uint16_t kind = EXTRASAMPLE_ASSOCALPHA;
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, s.extras, &kind);
    }
    if (s.photometric == PHOTOMETRIC_PALETTE) {
        std::vector<uint16_t> map(256);
        // i * 257 spreads 0..255 over the whole 16-bit range: 255 * 257 = 65535. Passing the same
        // map three times makes a grey palette.
        for (int i = 0; i < 256; ++i) map[i] = uint16_t(i * 257);
        TIFFSetField(t, TIFFTAG_COLORMAP, map.data(), map.data(), map.data());
    }
    // Separate planes are written one plane per pass, one sample per pixel; contiguous data is one
    // pass of every sample. For example, rgb_planes makes 3 passes of 20-byte lines and rgb16
    // makes 1 pass of 20 * 3 * 2 = 120-byte lines.
    const int planes = s.planar == PLANARCONFIG_SEPARATE ? s.spp : 1;
    const int step = s.planar == PLANARCONFIG_SEPARATE ? 1 : s.spp;
    const int bytes = s.bps / 8;
    if (s.tile) {
        TIFFSetField(t, TIFFTAG_TILEWIDTH, s.tile);
        TIFFSetField(t, TIFFTAG_TILELENGTH, s.tile);
        // The buffer holds one plane's tile. For rgba_tile_planes it is 16 * 16 bytes, written 4
        // planes times 4 tiles = 16 times.
        std::vector<uint8_t> tile(std::size_t(s.tile) * s.tile * step * bytes);
        for (int p = 0; p < planes; ++p)
            for (uint32_t y = 0; y < kHeight; y += s.tile)
                for (uint32_t x = 0; x < kWidth; x += s.tile) {
                    // The fill changes with tile position and plane, so no two tiles or planes
                    // hold the same bytes.
                    for (std::size_t i = 0; i < tile.size(); ++i) tile[i] = uint8_t(i * 7 + x + y + p);
                    TIFFWriteTile(t, tile.data(), x, y, 0, uint16_t(p));
                }
    } else {
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, uint32_t{5});
        std::vector<uint8_t> line(std::size_t(kWidth) * step * bytes);
        for (int p = 0; p < planes; ++p)
            for (uint32_t y = 0; y < kHeight; ++y) {
                // Lines go in row order within each plane, as scanline writing needs.
                for (std::size_t i = 0; i < line.size(); ++i) line[i] = uint8_t(i * 5 + y * 3 + p);
                TIFFWriteScanline(t, line.data(), y, uint16_t(p));
            }
    }
    TIFFClose(t);
}

struct PngSeed {
    const char* name;
    int colourType, depth, interlace;
};

constexpr PngSeed kPngSeeds[] = {
    {"gray.png", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE},
    {"gray_alpha.png", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE},
    {"rgb.png", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE},
    {"rgba_interlaced.png", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7},
    {"rgb16.png", PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_NONE},
    {"palette.png", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE},
    {"gray4.png", PNG_COLOR_TYPE_GRAY, 4, PNG_INTERLACE_NONE},
};

void WritePng(const std::string& folder, const PngSeed& s) {
    std::FILE* f = std::fopen((folder + "/" + s.name).c_str(), "wb");
    if (!f) return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng's errors jump back here, where the structures are freed and the file is closed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, kWidth, kHeight, s.depth, s.colourType, s.interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // 11811 pixels per metre is about 300 per inch.
    png_set_pHYs(png, info, 11811, 11811, PNG_RESOLUTION_METER);
    if (s.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[256];
        for (int i = 0; i < 256; ++i) palette[i] = {png_byte(i), png_byte(255 - i), png_byte(i / 2)};
        png_set_PLTE(png, info, palette, 256);
    }
    png_write_info(png, info);
    // For gray4 the row is 20 * 4 bits = 10 bytes; for rgb16 it is 20 * 3 * 2 = 120 bytes.
    std::vector<uint8_t> row(png_get_rowbytes(png, info));
    // Adam7 needs 7 passes and the other seeds need 1. Each pass hands over all 18 full rows, and
    // libpng keeps the pixels of that pass.
    const int passes = png_set_interlace_handling(png);
    for (int p = 0; p < passes; ++p)
        for (uint32_t y = 0; y < kHeight; ++y) {
            for (std::size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(i * 3 + y * 11);
            png_write_row(png, row.data());
        }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

}  // namespace

// A wrong argument count returns 2. Seeds that fail to write are not reported, and the exit code
// is still 0.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TIFF-FOLDER PNG-FOLDER\n", argv[0]);
        return 2;
    }
    for (const TiffSeed& s : kTiffSeeds) WriteTiff(argv[1], s);
    for (const PngSeed& s : kPngSeeds) WritePng(argv[2], s);
    return 0;
}
