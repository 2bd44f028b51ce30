#pragma once
// The image preview's pixel pass: the host's reduced copy of its filter
// area as it is (Input), passed through a lut tag (Output), with the tag's
// change pushed further (Difference), or as the printer renders the tag's
// device values (Proof). Only the image modes of hostapi/image_modes.h are
// passed; ui/preview shows the result in a window.
#include <cstdint>

#include "hostapi/host_interface.h"
#include "profile/lut_tag.h"

enum PreviewLayer : int32_t {
    kLayerInput = 0,
    kLayerOutput = 1,
    kLayerDifference = 2,
    kLayerProof = 3,  // through the tag, then as the printer renders its device values
};

class SoftProof;

// Whether `layer` is the image passed through the tag; every other number
// shows the image as it is.
constexpr bool PassesThroughTag(int32_t layer) {
    return layer == kLayerOutput || layer == kLayerDifference || layer == kLayerProof;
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

// One pixel of the Output, Difference or Proof layer: the pixel to Lab
// through the host and through `tag`; Output and Difference take the tag's
// device values as RGB back to the image's space through the host. Proof
// takes them to Lab as the printer renders them (`proof`, the profile's own
// table of the same intent) and that Lab to the image's space; RGB images
// go to Lab and back through `proof`'s full-precision sRGB, the other modes
// through the host. Up to four planes are read and written; `imageMode`
// must be accepted. Proof without `proof` raises.
void PreviewPixel(uint8_t* out, const uint8_t* in, int planes, int32_t imageMode,
                  PreviewLayer layer, const LutTag& tag, ColorServicesProc colorServices,
                  const SoftProof* proof = nullptr);

// Writes the layer of every pixel of `rows.in` into `rows.out`, exactly as
// PreviewPixel would; each distinct pixel value is computed once. Planes
// beyond the fourth are copied unchanged.
void RenderPreviewLayer(const PreviewRows& rows, int32_t imageMode, PreviewLayer layer,
                        const LutTag& tag, ColorServicesProc colorServices,
                        const SoftProof* proof = nullptr);
