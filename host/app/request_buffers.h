#pragma once
// How the host fills a filter's request buffers from its image and takes
// the filter's output back.
#include <cstdint>
#include <vector>

#include "hostapi/host_interface.h"
#include "host/app/host_image.h"

// Pixels read for a request: rows `rowStride` bytes apart, pixels
// `pixelStride` apart, `planes` consecutive bytes used per pixel.
struct PixelSource {
    const uint8_t* base;
    std::ptrdiff_t rowStride;
    int pixelStride;
    int width, height;
};

// Fills `out` (rows `outRowBytes` apart, `planes` bytes per pixel) with
// `rect`, whose coordinates count pixels reduced by `rate` (16.16): each
// pixel is the rounded mean of its block of source pixels, pixels outside
// the source counting as `padding`.
void ReducePixels(const PixelSource& source, int planes, const HostRect& rect, Fixed rate, uint8_t padding,
                  uint8_t* out, std::ptrdiff_t outRowBytes);

// Bytes of a buffer for `rect` with `planes` planes; 0 for an empty
// rectangle, -1 for one that is malformed or too large to serve.
int64_t RequestBytes(const HostRect& rect, int planes);

// Writes `buffer` (over `rect` at full scale, planes lo..hi) into `image`;
// parts outside the image are dropped.
void WriteBackPixels(HostImage& image, const HostRect& rect, int lo, int hi, const uint8_t* buffer,
                     std::ptrdiff_t rowBytes);
