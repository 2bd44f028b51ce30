#pragma once
// A GIMP drawable handed to the filter host as the host holds a file: 8-bit
// R'G'B' or Y' planes, alpha kept aside, the selection as the filter's
// rectangle and mask, and the result written back through the shadow
// buffer in the drawable's own precision.
#include <cstdint>
#include <vector>

#include "host/app/host_image.h"
#include "hostapi/host_interface.h"

struct DrawableHandover {
    int32_t imageId = -1;
    int32_t drawable = -1;
    HostImage image;             // the whole drawable
    HostRect bounds{};           // the selection's box within the drawable
    std::vector<uint8_t> mask;   // the selection over the drawable; empty when none
    bool linear = false;         // the image stores linear light: handed over with the sRGB curve
};

// Reads `drawable` of `image` (RGB or gray, with or without alpha). Throws
// a message text for indexed drawables and a selection outside the drawable.
DrawableHandover ReadDrawable(int32_t image, int32_t drawable);

// Writes `result` (the handed-over image after the filter) back over the
// selection's box: into the shadow buffer, merged as one undo step.
void WriteBackDrawable(const DrawableHandover& handover, const HostImage& result);
