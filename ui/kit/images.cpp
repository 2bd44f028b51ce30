/*
 * Hands out image resources as icon handles and turns them into ARGB pixel buffers; an icon handle
 * is the resource record itself, found by id.
 */
#include "ui/kit/images.h"

#include <cstring>

#include "ui/kit/resource_lookup.h"

HICON LoadIcon(int id) { return FindImage(id); }

namespace {

// Maps '0'..'9' to 0..9 and 'a'..'z' to 10..35, so 'c' is 12; anything else, uppercase included,
// gives -1.
int PaletteIndex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return 10 + (c - 'a');
    return -1;
}

}  // namespace

std::vector<uint32_t> ImageToArgb(const ImageResource& image) {
    // Pixels start at 0, fully transparent, so short, null or missing rows stay transparent.
    std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height, 0);
    for (int y = 0; y < image.height && y < static_cast<int>(image.rows.size()); ++y) {
        const char* row = image.rows[y];
        const int length = row ? static_cast<int>(std::strlen(row)) : 0;
        for (int x = 0; x < image.width && x < length; ++x) {
            const int index = PaletteIndex(row[x]);
            if (index >= 0 && index < static_cast<int>(image.palette.size()))
                pixels[static_cast<size_t>(y) * image.width + x] = image.palette[index];
        }
    }
    return pixels;
}
