#pragma once
// Icons and cursors come from the module's image resources.
#include <cstdint>
#include <vector>

#include "ui/kit/resource_records.h"

using HICON = const ImageResource*;

// The icon resource `id`, or null when the module has none.
HICON LoadIcon(int id);

// The image as 0xAARRGGBB pixels, row after row; palette indexes beyond the
// palette and missing characters are transparent.
std::vector<uint32_t> ImageToArgb(const ImageResource& image);
