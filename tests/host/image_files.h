#pragma once
// Small images of every mode for the host's tests, and a temporary folder.
#include <filesystem>
#include <string>

#include "hostapi/host_interface.h"
#include "host/app/host_image.h"

struct TempFolder {
    TempFolder() {
        char tmpl[] = "/tmp/velmora-host-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

// A `width` x `height` image of `mode` whose bytes follow a pattern, with
// a resolution of 144 dots per inch.
inline HostImage PatternImage(int16_t mode, int width, int height, int extraPlanes = 0) {
    HostImage image;
    image.width = width;
    image.height = height;
    image.mode = mode;
    image.planes = mode == kModeGrayScale ? 1 : mode == kModeCMYK ? 4 : 3;
    image.extraPlanes = extraPlanes;
    image.pixels.resize(image.RowBytes() * std::size_t(height));
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = uint8_t(i * 37 + 11);
    image.extra.resize(std::size_t(width) * height * extraPlanes);
    for (std::size_t i = 0; i < image.extra.size(); ++i) image.extra[i] = uint8_t(255 - i);
    image.hasResolution = true;
    image.xDpi = image.yDpi = 144;
    image.resolutionUnit = 2;  // inch
    image.xResolution = image.yResolution = 144;
    return image;
}
