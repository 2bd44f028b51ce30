#pragma once
// The body shared by the host's image fuzz targets: any bytes read as an
// image file; an image that reads is written in its own format and as TIFF
// and must read back the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/scratch_folder.h"
#include "host/app/host_image.h"

namespace fuzz {

// Larger images are read but not written back: the write is the slow part
// and the reader's coverage does not depend on it.
constexpr std::size_t kRoundTripBytes = std::size_t{1} << 22;

inline void ExpectSameImage(const HostImage& a, const HostImage& b) {
    if (a.width != b.width || a.height != b.height || a.mode != b.mode || a.planes != b.planes ||
        a.extraPlanes != b.extraPlanes || a.pixels != b.pixels || a.extra != b.extra)
        std::abort();
}

inline void RoundTrip(const HostImage& image, ImageFormat format, const char* name) {
    const std::string path = ScratchFolder() + "/" + name;
    try {
        SaveImage(path, image, format);
    } catch (const char*) {
        std::abort();  // an image the host read, it can write
    }
    try {
        ExpectSameImage(image, LoadImage(path));
    } catch (const char*) {
        std::abort();
    }
}

inline int FuzzImageFile(const uint8_t* data, size_t size, const char* extension) {
    const std::string input = ScratchFolder() + "/input." + extension;
    WriteInput(input, data, size);
    HostImage image;
    try {
        image = LoadImage(input);
    } catch (const char* text) {
        if (!text || std::strlen(text) >= 512) std::abort();
        return 0;
    }
    // What the loader promises the filter host.
    if (!ImageSizeAcceptable(image.width, image.height, image.planes + image.extraPlanes) ||
        image.pixels.size() != image.RowBytes() * std::size_t(image.height) ||
        image.extra.size() != std::size_t(image.width) * image.height * image.extraPlanes)
        std::abort();
    if (image.pixels.size() + image.extra.size() > kRoundTripBytes) return 0;
    RoundTrip(image, image.format, image.format == ImageFormat::Png ? "again.png" : "again.tif");
    if (image.format == ImageFormat::Png) RoundTrip(image, ImageFormat::Tiff, "as.tif");
    return 0;
}

}  // namespace fuzz
