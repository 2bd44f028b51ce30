/*
 * Tests reading and writing of TIFF and PNG files through LoadImage and SaveImage, which report
 * errors by throwing a C string. Files are made three ways: by SaveImage for round trips, by
 * libtiff or libpng directly for layouts and encodings to be read, and byte by byte for headers
 * that claim more data than the file holds. Round trips must return the same size, mode, planes,
 * pixels, extra planes and resolution. Unsupported and damaged input must throw a readable message
 * and never crash, and a refused save leaves no file.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/app/host_image.h"
#include "tests/host/image_files.h"

namespace {

// Runs f and returns the C string it throws, or an empty string when it returns normally; other
// exception types are not caught here and fail the test.
std::string ThrownText(const std::function<void()>& f) {
    try {
        f();
    } catch (const char* message) {
        return message;
    }
    return "";
}

// Compares everything except format and resolution, which callers check on their own.
void ExpectSamePixels(const HostImage& a, const HostImage& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.planes, b.planes);
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_EQ(a.extraPlanes, b.extraPlanes);
    EXPECT_EQ(a.extra, b.extra);
}

// Writes a TIFF straight through libtiff, for layouts the host never writes.
void WriteRawTiff(const std::string& path, uint16_t photometric, uint16_t spp, uint16_t bps, bool tiled,
                  bool planar, const std::vector<uint8_t>& samples, uint32_t w, uint32_t h) {
    TIFF* t = TIFFOpen(path.c_str(), "w");
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, bps);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, spp);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, planar ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    // step is the number of samples per pixel in one written unit: all spp for contiguous data,
    // one for separate planes, where plane s gets a pass of its own.
    const int step = planar ? 1 : spp;
    if (tiled) {
        TIFFSetField(t, TIFFTAG_TILEWIDTH, 16u);
        TIFFSetField(t, TIFFTAG_TILELENGTH, 16u);
        // 16 x 16 tiles; tiles past the right or bottom edge, such as those at x 16 and y 16 of a
        // 21 x 18 image, keep zeros beyond the image.
        std::vector<uint8_t> tile(16 * 16 * step);
        for (int s = 0; s < (planar ? spp : 1); ++s)
            for (uint32_t ty = 0; ty < h; ty += 16)
                for (uint32_t tx = 0; tx < w; tx += 16) {
                    std::fill(tile.begin(), tile.end(), 0);
                    for (uint32_t y = ty; y < std::min(h, ty + 16); ++y)
                        for (uint32_t x = tx; x < std::min(w, tx + 16); ++x)
                            for (int c = 0; c < step; ++c)
                                tile[((y - ty) * 16 + (x - tx)) * step + c] = samples[(y * w + x) * spp + (planar ? s : c)];
                    TIFFWriteTile(t, tile.data(), tx, ty, 0, uint16_t(s));
                }
    } else {
        // Only the first byte of each sample is set; the rest of a wider sample stays zero from
        // construction.
        std::vector<uint8_t> line(w * step * (bps / 8));
        for (int s = 0; s < (planar ? spp : 1); ++s)
            for (uint32_t y = 0; y < h; ++y) {
                for (uint32_t x = 0; x < w; ++x)
                    for (int c = 0; c < step; ++c)
                        line[(x * step + c) * (bps / 8)] = samples[(y * w + x) * spp + (planar ? s : c)];
                TIFFWriteScanline(t, line.data(), y, uint16_t(s));
            }
    }
    TIFFClose(t);
}

// A little-endian TIFF of one directory right after the header, with
// `data` bytes behind it: for files that claim what libtiff would never
// write. Entries are SHORT (type 3) or LONG (type 4) single values.
struct TiffEntry {
    uint16_t tag, type;
    uint32_t value;
};
void WriteCraftedTiff(const std::string& path, std::vector<TiffEntry> entries, std::size_t data) {
    // Little-endian byte order mark, the value 42 and the first directory at offset 8, right after
    // this header.
    std::vector<uint8_t> bytes = {'I', 'I', 42, 0, 8, 0, 0, 0};
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
    };
    // Each entry takes 12 bytes: tag, type, count 1 and the value, which put writes least
    // significant byte first, so a SHORT sits in the low two bytes.
    put(uint32_t(entries.size()), 2);
    for (const TiffEntry& e : entries) {
        put(e.tag, 2);
        put(e.type, 2);
        put(1, 4);
        put(e.value, 4);
    }
    // A zero next-directory offset ends the chain; the requested number of zero data bytes
    // follows.
    put(0, 4);
    bytes.resize(bytes.size() + data, 0);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A PNG of the given header and one IDAT chunk holding `idat`.
void WriteCraftedPng(const std::string& path, uint32_t w, uint32_t h, const std::vector<uint8_t>& idat) {
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto chunk = [&](const char* type, std::vector<uint8_t> body) {
        // The length is big-endian and counts the body only; the CRC covers the 4 type bytes and
        // the body.
        for (int i = 3; i >= 0; --i) bytes.push_back(uint8_t(body.size() >> (8 * i)));
        body.insert(body.begin(), type, type + 4);
        uint32_t crc = 0xFFFFFFFFu;
        for (uint8_t b : body) {
            crc ^= b;
            // Bitwise CRC-32 with the reflected polynomial PNG uses: each step shifts right and
            // XORs the polynomial when the low bit was set, a choice made by the mask 0 - (crc &
            // 1).
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        crc ^= 0xFFFFFFFFu;
        bytes.insert(bytes.end(), body.begin(), body.end());
        for (int i = 3; i >= 0; --i) bytes.push_back(uint8_t(crc >> (8 * i)));
    };
    // Big-endian width and height, bit depth 8, then zero bytes for colour type, compression,
    // filter and interlace.
    chunk("IHDR", {uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w), uint8_t(h >> 24), uint8_t(h >> 16),
                   uint8_t(h >> 8), uint8_t(h), 8, 0, 0, 0, 0});
    chunk("IDAT", idat);
    chunk("IEND", {});
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace

TEST(ImageFiles, TiffOfEveryModeRoundTripsWithResolution) {
    TempFolder dir;
    for (int16_t mode : {kModeGrayScale, kModeRGB, kModeCMYK, kModeLab}) {
        SCOPED_TRACE(mode);
        // RGB carries one extra plane so extra planes round-trip as well.
        const HostImage image = PatternImage(mode, 19, 7, mode == kModeRGB ? 1 : 0);
        SaveImage(dir / "a.tif", image, ImageFormat::Tiff);
        const HostImage back = LoadImage(dir / "a.tif");
        ExpectSamePixels(back, image);
        EXPECT_EQ(back.format, ImageFormat::Tiff);
        EXPECT_DOUBLE_EQ(back.xDpi, 144);
        EXPECT_DOUBLE_EQ(back.yDpi, 144);
        // No a.tif.partial may be left beside the saved file.
        EXPECT_FALSE(std::filesystem::exists(dir / "a.tif.partial"));
    }
}

TEST(ImageFiles, PngGrayAndRgbRoundTripWithAlphaAndResolution) {
    TempFolder dir;
    for (int16_t mode : {kModeGrayScale, kModeRGB})
        for (int alpha : {0, 1}) {
            SCOPED_TRACE(mode * 10 + alpha);
            const HostImage image = PatternImage(mode, 9, 5, alpha);  // as if read from a TIFF
            SaveImage(dir / "a.png", image, ImageFormat::Png);
            const HostImage back = LoadImage(dir / "a.png");
            ExpectSamePixels(back, image);
            EXPECT_EQ(back.format, ImageFormat::Png);
            // PNG stores whole pixels per metre: 144 dpi is 5669.29, kept as 5669, which reads
            // back as about 143.99 dpi.
            EXPECT_NEAR(back.xDpi, 144, 0.01);
        }
}

TEST(ImageFiles, TiffLayoutsAndEncodingsReadAlike) {
    TempFolder dir;
    const uint32_t w = 21, h = 18;
    std::vector<uint8_t> rgb(w * h * 3);
    // i * 7 kept to one byte gives varied samples, so a misplaced plane or tile changes the
    // result.
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 7);
    for (bool tiled : {false, true})
        for (bool planar : {false, true}) {
            SCOPED_TRACE(tiled * 2 + planar);
            // Strips or tiles, each contiguous or planar: all four must load to the same
            // interleaved pixels.
            WriteRawTiff(dir / "l.tif", PHOTOMETRIC_RGB, 3, 8, tiled, planar, rgb, w, h);
            const HostImage back = LoadImage(dir / "l.tif");
            EXPECT_EQ(back.pixels, rgb);
            EXPECT_DOUBLE_EQ(back.xDpi, 72);  // no resolution in the file
        }

    // Gray stored white-is-zero and Lab stored with signed a and b come in
    // as lightness and offset a and b, and go out as they came.
    const std::vector<uint8_t> gray = {0, 255, 100};
    WriteRawTiff(dir / "w.tif", PHOTOMETRIC_MINISWHITE, 1, 8, false, false, gray, 3, 1);
    HostImage g = LoadImage(dir / "w.tif");
    // White-is-zero is turned around as 255 - v: 0, 255, 100 become 255, 0, 155, and saving then
    // reloading keeps those values.
    EXPECT_EQ(g.pixels, (std::vector<uint8_t>{255, 0, 155}));
    SaveImage(dir / "w2.tif", g, ImageFormat::Tiff);
    EXPECT_EQ(LoadImage(dir / "w2.tif").pixels, g.pixels);

    const std::vector<uint8_t> lab = {255, 0x00, 0x80, 50, 0x7F, 0x81};  // a, b signed
    WriteRawTiff(dir / "lab.tif", PHOTOMETRIC_CIELAB, 3, 8, false, false, lab, 2, 1);
    const HostImage l = LoadImage(dir / "lab.tif");
    EXPECT_EQ(l.mode, kModeLab);
    // Signed a and b gain 128: 0x00 becomes 128, 0x80 (-128) becomes 0, 0x7F (127) becomes 255 and
    // 0x81 (-127) becomes 1; lightness is unchanged.
    EXPECT_EQ(l.pixels, (std::vector<uint8_t>{255, 128, 0, 50, 255, 1}));
}

TEST(ImageFiles, UnsupportedDepthsAndModesGetClearErrors) {
    TempFolder dir;
    // Both files are written by libtiff, yet each must be refused: 16 bits per sample, and a
    // separated image of only 2 samples.
    WriteRawTiff(dir / "16.tif", PHOTOMETRIC_RGB, 3, 16, false, false, std::vector<uint8_t>(12), 2, 2);
    WriteRawTiff(dir / "2.tif", PHOTOMETRIC_SEPARATED, 2, 8, false, false, std::vector<uint8_t>(8), 2, 2);
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { LoadImage(dir / "16.tif"); }, "16 bits per sample; filters work on 8-bit images only"},
        {[&] { LoadImage(dir / "2.tif"); }, "filters work on 8-bit Grayscale, RGB, CMYK and Lab images only"},
        {[&] { SaveImage(dir / "c.png", PatternImage(kModeCMYK, 2, 2), ImageFormat::Png); },
         "PNG holds gray and RGB images only"},
    };
    for (const auto& [f, says] : cases) {
        const std::string text = ThrownText(f);
        EXPECT_NE(text.find(says), std::string::npos) << text;
    }
    // The refused PNG save must not create the file.
    EXPECT_FALSE(std::filesystem::exists(dir / "c.png"));
}

TEST(ImageFiles, MalformedFilesThrowAndNeverCrash) {
    TempFolder dir;
    const HostImage image = PatternImage(kModeRGB, 40, 30);
    SaveImage(dir / "ok.tif", image, ImageFormat::Tiff);
    SaveImage(dir / "ok.png", image, ImageFormat::Png);
    for (const char* name : {"ok.tif", "ok.png"}) {
        std::ifstream in(dir / name, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        // Cut short at many lengths, and with bytes overwritten.
        for (std::size_t n = 0; n < bytes.size(); n += 1 + bytes.size() / 60) {
            std::ofstream(dir / "bad", std::ios::binary).write(bytes.data(), std::streamsize(n));
            EXPECT_FALSE(ThrownText([&] { LoadImage(dir / "bad"); }).empty()) << name << " cut at " << n;
        }
        // From offset 8 on, past the 8-byte PNG signature or TIFF header, 16 bytes are overwritten
        // at about 40 places; loading may succeed, but only a thrown C string is caught, so any
        // other exception fails.
        for (std::size_t at = 8; at < bytes.size(); at += 1 + bytes.size() / 40) {
            std::vector<char> damaged = bytes;
            for (std::size_t i = at; i < std::min(at + 16, damaged.size()); ++i) damaged[i] = char(0xFF - i);
            std::ofstream(dir / "bad", std::ios::binary).write(damaged.data(), std::streamsize(damaged.size()));
            try {
                LoadImage(dir / "bad");  // may still read; must not crash
            } catch (const char*) {
            }
        }
    }
    EXPECT_FALSE(ThrownText([&] { LoadImage(dir / "missing.tif"); }).empty());
}

TEST(ImageFiles, ClaimsBeyondTheFileAreRefusedBeforeAnyBufferIsMade) {
    // Each file is a few hundred bytes or less, and claims gigabytes.
    TempFolder dir;
    auto tiff = [&](const char* name, uint32_t w, uint32_t h, uint16_t compression, bool tiled, uint32_t side,
                    uint32_t count) {
        // Single values for the image size, 8 bits per sample, the compression and a min-is-black
        // photometric.
        std::vector<TiffEntry> entries = {{256, 4, w}, {257, 4, h}, {258, 3, 8}, {259, 3, compression},
                                          {262, 3, PHOTOMETRIC_MINISBLACK}};
        if (tiled)
            entries.insert(entries.end(), {{322, 4, side}, {323, 4, side}, {324, 4, 122}, {325, 4, count}});
        else
            entries.insert(entries.end(), {{273, 4, 122}, {277, 3, 1}, {278, 4, h}, {279, 4, count}});
        // TIFF directories list their tags in ascending order, so the appended entries are sorted
        // first.
        std::sort(entries.begin(), entries.end(), [](const TiffEntry& a, const TiffEntry& b) { return a.tag < b.tag; });
        WriteCraftedTiff(dir / name, entries, 64);
    };
    // A tile side of 32768 exceeds the 20 x 18 image; the next two claim 32767 x 32767 pixels,
    // about a gigabyte, from 64 bytes; the last claims a 4096-byte strip with only 64 bytes after
    // offset 122.
    tiff("huge_tiles.tif", 20, 18, COMPRESSION_NONE, true, 32768, 64);
    tiff("huge_tiled.tif", 32767, 32767, COMPRESSION_ADOBE_DEFLATE, true, 32768, 64);
    tiff("huge_strip.tif", 32767, 32767, COMPRESSION_ADOBE_DEFLATE, false, 0, 64);
    tiff("strip_past_end.tif", 8, 8, COMPRESSION_ADOBE_DEFLATE, false, 0, 4096);
    // A PNG claiming 32767 x 32767 pixels with an IDAT of only 8 bytes.
    WriteCraftedPng(dir / "huge.png", 32767, 32767, {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    const std::pair<const char*, const char*> cases[] = {
        {"huge_tiles.tif", "tiles larger than the image"},
        {"huge_tiled.tif", "too little data for the image size"},
        {"huge_strip.tif", "too little data for the image size"},
        {"strip_past_end.tif", "image data beyond the end of the file"},
        {"huge.png", "too little data for the image size"},
    };
    for (const auto& [name, says] : cases) {
        const std::string text = ThrownText([&] { LoadImage(dir / name); });
        EXPECT_NE(text.find(says), std::string::npos) << name << ": " << text;
    }
}

TEST(ImageFiles, InterlacedPngWithAlphaReadsRowByRow) {
    // Every pass adds to rows read before: colour and alpha come out whole.
    TempFolder dir;
    const HostImage image = PatternImage(kModeRGB, 19, 13, 1);
    {
        std::FILE* f = std::fopen((dir / "i.png").c_str(), "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, f);
        // Adam7 interlacing with an alpha channel, written through libpng directly; the loader
        // must assemble each row from the seven passes.
        png_set_IHDR(png, info, 19, 13, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        std::vector<uint8_t> raw;
        for (std::size_t i = 0; i < 19 * 13; ++i) {
            // Each RGBA pixel takes its three colour bytes from pixels and its alpha from
            // extra[i], the one extra plane.
            raw.insert(raw.end(), &image.pixels[i * 3], &image.pixels[i * 3] + 3);
            raw.push_back(image.extra[i]);
        }
        std::vector<png_bytep> rows;
        for (std::size_t y = 0; y < 13; ++y) rows.push_back(raw.data() + y * 19 * 4);
        png_set_rows(png, info, rows.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
    }
    ExpectSamePixels(image, LoadImage(dir / "i.png"));
    // A plain gray PNG is round-tripped alongside the interlaced one.
    const HostImage gray = PatternImage(kModeGrayScale, 7, 5);
    SaveImage(dir / "g.png", gray, ImageFormat::Png);
    ExpectSamePixels(gray, LoadImage(dir / "g.png"));
}
