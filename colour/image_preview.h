#pragma once
// The image preview's pixel pass: the host's reduced copy of its filter
// area as it is (Input), passed through a lut tag (Output), or with the
// tag's change pushed further (Difference). Only the image modes of
// hostapi/image_modes.h are passed; ui/preview shows the result in a window.
#include <cstdint>

#include "hostapi/host_interface.h"
#include "profile/lut_tag.h"

enum PreviewLayer : int32_t { kLayerInput = 0, kLayerOutput = 1, kLayerDifference = 2 };

// Whether `layer` is the image passed through the tag; every other number
// shows the image as it is.
constexpr bool PassesThroughTag(int32_t layer) {
    return layer == kLayerOutput || layer == kLayerDifference;
}

// How far the host must reduce a filter area of `areaRows` x `areaColumns`
// so that it fits a client area of `clientRows` x `clientColumns`: one more
// than the larger of the two whole quotients. Always at least 1.
int PreviewReduction(int areaRows, int areaColumns, int clientRows, int clientColumns);

// Rows of interleaved 8-bit pixels as the host hands out its buffers: rows
// `inRowBytes` and `outRowBytes` apart, `planes` bytes per pixel.
struct PreviewRows {
    const uint8_t* in;
    int32_t inRowBytes;
    uint8_t* out;
    int32_t outRowBytes;
    int rows, columns;
    int planes;
};

// One pixel of the Output or Difference layer: the pixel to Lab through the
// host, through `tag`, back to the image's space through the host. Up to
// four planes are read and written; `imageMode` must be accepted.
void PreviewPixel(uint8_t* out, const uint8_t* in, int planes, int32_t imageMode,
                  PreviewLayer layer, const LutTag& tag, ColorServicesProc colorServices);

// Writes the Output or Difference layer of every pixel of `rows.in` into
// `rows.out`, exactly as PreviewPixel would; each distinct pixel value is
// computed once. Planes beyond the fourth are copied unchanged.
void RenderPreviewLayer(const PreviewRows& rows, int32_t imageMode, PreviewLayer layer,
                        const LutTag& tag, ColorServicesProc colorServices);
