/*
 * Shared helpers for the image files. LoadImage picks the TIFF or PNG reader from the file's first
 * bytes, and SaveImage writes through a side file. The readers call ImageSizeAcceptable,
 * DataCanFill and OpenFileBytes before they size their buffers. Errors travel as the const char*
 * that ImageError returns; it comes from one static buffer, so each call overwrites the text of
 * the one before.
 */
#include "host/app/host_image.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>

#include "hostapi/host_interface.h"

namespace {

// This is 2^30 bytes. A 32767 x 32767 gray image (1,073,676,289 bytes) passes, but the same size
// with three planes does not.
constexpr std::size_t kMaxImageBytes = std::size_t{1} << 30;

bool EndsWith(const std::string& s, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    // The match ignores case, so "OUT.PNG" matches ".png". The size test keeps the pointer inside
    // the string.
    return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, suffix) == 0;
}

}  // namespace

const char* ImageError(const char* format, ...) {
    static char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    return message;
}

bool ImageSizeAcceptable(int width, int height, int planes) {
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return false;
    return std::size_t(width) * std::size_t(height) * std::size_t(planes) <= kMaxImageBytes;
}

bool DataCanFill(uint64_t dataBytes, uint64_t maxExpansion, uint64_t imageBytes) {
    // This is the ceiling of imageBytes / maxExpansion. For example, 10,000,000 image bytes at
    // 1032 need at least 9690 data bytes.
    return dataBytes >= (imageBytes + maxExpansion - 1) / maxExpansion;
}

uint64_t OpenFileBytes(int fd) {
    struct stat st{};
    // It also returns 0 for an empty file or when fstat fails, which makes DataCanFill refuse any
    // image of one byte or more.
    return fstat(fd, &st) == 0 && st.st_size > 0 ? uint64_t(st.st_size) : 0;
}

HostImage LoadImage(const std::string& path) {
    unsigned char magic[8] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throw ImageError("%s: cannot open the file", path.c_str());
    // The file is only sniffed here and then closed; the chosen reader opens it again by path. A
    // file shorter than four bytes matches no signature.
    const std::size_t n = std::fread(magic, 1, sizeof magic, f);
    std::fclose(f);
    if (n >= 8 && std::memcmp(magic, "\x89PNG\r\n\x1a\n", 8) == 0) return LoadPng(path);
    if (n >= 4 && (std::memcmp(magic, "II*\0", 4) == 0 || std::memcmp(magic, "MM\0*", 4) == 0 ||
                   std::memcmp(magic, "II+\0", 4) == 0 || std::memcmp(magic, "MM\0+", 4) == 0))
        return LoadTiff(path);
    throw ImageError("%s: neither a TIFF nor a PNG image", path.c_str());
}

void SaveImage(const std::string& path, const HostImage& image, ImageFormat format) {
    // Written beside the target and renamed over it, so a failed write
    // never leaves a partial file under the target's name.
    const std::string partial = path + ".partial";
    try {
        if (format == ImageFormat::Png) SavePng(partial, image);
        else SaveTiff(partial, image);
    } catch (...) {
        std::remove(partial.c_str());
        throw;
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        throw ImageError("%s: cannot replace the file", path.c_str());
    }
}

ImageFormat FormatForName(const std::string& path, ImageFormat fallback) {
    if (EndsWith(path, ".png")) return ImageFormat::Png;
    if (EndsWith(path, ".tif") || EndsWith(path, ".tiff")) return ImageFormat::Tiff;
    return fallback;
}
