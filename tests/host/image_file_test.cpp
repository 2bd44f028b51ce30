#include <gtest/gtest.h>
#include <tiffio.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/app/host_image.h"
#include "tests/host/image_files.h"

namespace {

std::string ThrownText(const std::function<void()>& f) {
    try {
        f();
    } catch (const char* message) {
        return message;
    }
    return "";
}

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
    const int step = planar ? 1 : spp;
    if (tiled) {
        TIFFSetField(t, TIFFTAG_TILEWIDTH, 16u);
        TIFFSetField(t, TIFFTAG_TILELENGTH, 16u);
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

}  // namespace

TEST(ImageFiles, TiffOfEveryModeRoundTripsWithResolution) {
    TempFolder dir;
    for (int16_t mode : {kModeGrayScale, kModeRGB, kModeCMYK, kModeLab}) {
        SCOPED_TRACE(mode);
        const HostImage image = PatternImage(mode, 19, 7, mode == kModeRGB ? 1 : 0);
        SaveImage(dir / "a.tif", image, ImageFormat::Tiff);
        const HostImage back = LoadImage(dir / "a.tif");
        ExpectSamePixels(back, image);
        EXPECT_EQ(back.format, ImageFormat::Tiff);
        EXPECT_DOUBLE_EQ(back.xDpi, 144);
        EXPECT_DOUBLE_EQ(back.yDpi, 144);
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
            EXPECT_NEAR(back.xDpi, 144, 0.01);
        }
}

TEST(ImageFiles, TiffLayoutsAndEncodingsReadAlike) {
    TempFolder dir;
    const uint32_t w = 21, h = 18;
    std::vector<uint8_t> rgb(w * h * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 7);
    for (bool tiled : {false, true})
        for (bool planar : {false, true}) {
            SCOPED_TRACE(tiled * 2 + planar);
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
    EXPECT_EQ(g.pixels, (std::vector<uint8_t>{255, 0, 155}));
    SaveImage(dir / "w2.tif", g, ImageFormat::Tiff);
    EXPECT_EQ(LoadImage(dir / "w2.tif").pixels, g.pixels);

    const std::vector<uint8_t> lab = {255, 0x00, 0x80, 50, 0x7F, 0x81};  // a, b signed
    WriteRawTiff(dir / "lab.tif", PHOTOMETRIC_CIELAB, 3, 8, false, false, lab, 2, 1);
    const HostImage l = LoadImage(dir / "lab.tif");
    EXPECT_EQ(l.mode, kModeLab);
    EXPECT_EQ(l.pixels, (std::vector<uint8_t>{255, 128, 0, 50, 255, 1}));
}

TEST(ImageFiles, UnsupportedDepthsAndModesGetClearErrors) {
    TempFolder dir;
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
