#pragma once
// An image as the filter host holds it: interleaved 8-bit colour planes in
// one of the four modes filters work on, extra planes (alpha) kept aside,
// and how its file stated format and resolution, to write it back alike.
#include <cstdint>
#include <string>
#include <vector>

enum class ImageFormat : uint8_t { Tiff, Png };

struct HostImage {
    int width = 0, height = 0;
    int16_t mode = 0;       // kModeGrayScale, kModeRGB, kModeCMYK or kModeLab
    int planes = 0;         // colour planes per pixel
    std::vector<uint8_t> pixels;  // rows of width * planes bytes; Lab as L, a + 128, b + 128
    int extraPlanes = 0;          // alpha and other extra channels
    std::vector<uint8_t> extra;   // rows of width * extraPlanes bytes
    double xDpi = 72.0, yDpi = 72.0;
    std::vector<uint8_t> iccProfile;  // the embedded colour profile; empty when none

    // The file's own terms.
    ImageFormat format = ImageFormat::Tiff;
    bool hasResolution = false;
    uint16_t resolutionUnit = 0;  // TIFF: 1 none, 2 inch, 3 cm; PNG: 0 none, 1 metre
    double xResolution = 0, yResolution = 0;  // as stored, in resolutionUnit
    uint16_t photometric = 0;                 // TIFF only
    std::vector<uint16_t> extraSampleKinds;   // TIFF only

    std::size_t RowBytes() const { return std::size_t(width) * std::size_t(planes); }
};

// Reads a TIFF or PNG file (told apart by its first bytes). Throws a
// message text for files it cannot read or whose depth or mode filters
// cannot work on.
HostImage LoadImage(const std::string& path);
// Writes `image` in `format`; throws a message text when that format cannot
// hold the image's mode or the file cannot be written.
void SaveImage(const std::string& path, const HostImage& image, ImageFormat format);
// The format a file name asks for by its extension, else `fallback`.
ImageFormat FormatForName(const std::string& path, ImageFormat fallback);

// Per-format readers and writers behind LoadImage and SaveImage.
HostImage LoadTiff(const std::string& path);
void SaveTiff(const std::string& path, const HostImage& image);
HostImage LoadPng(const std::string& path);
void SavePng(const std::string& path, const HostImage& image);

// The message buffer for formatted errors of the image files; it outlives
// the throw.
const char* ImageError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Sizes a filter host can serve: 16-bit coordinates, bounded memory.
bool ImageSizeAcceptable(int width, int height, int planes);

// The most bytes one byte of deflate data decodes to (a 258-byte match
// costs at least two bits).
constexpr uint64_t kDeflateMaxExpansion = 1032;
// Whether `dataBytes` of data, each decoding to at most `maxExpansion`
// bytes, can hold an image of `imageBytes`: checked before the image's
// buffers are made, so a short file cannot claim gigabytes.
bool DataCanFill(uint64_t dataBytes, uint64_t maxExpansion, uint64_t imageBytes);
// The size of the open file `fd`; 0 when it has none.
uint64_t OpenFileBytes(int fd);
