#pragma once
// The image preview: the host's reduced copy of its filter area drawn into a
// window as it is (Input), passed through a lut tag (Output), or with the
// tag's change pushed further (Difference); and the colour of one pixel of
// that copy. Only 8-bit Grayscale, RGB, CMYK and Lab images are shown.
//
// Failures are thrown as const char* message texts.
#include <cstdint>

#include "colour/lut_tag.h"
#include "frame/host_interface.h"
#include "ui/kit/geometry.h"

class CWnd;

enum PreviewLayer : int32_t { kLayerInput = 0, kLayerOutput = 1, kLayerDifference = 2 };

// The colour space (HostColorSpace) of an image mode the preview accepts;
// -1 for every other mode.
int16_t PreviewModeSpace(int32_t imageMode);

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

// Asks the host for a copy of its filter area reduced to fit `window`,
// passes it through `tag` for the Output and Difference layers, and has the
// host draw it into the window. False, with a notice drawn in the window
// instead, when the image mode is not accepted. Unless `quiet`, ends with
// the default beep. `tag` may be null for the Input layer.
bool DisplayImageInWnd(FilterRecord* filterRecord, CWnd* window, int32_t layer, const LutTag* tag,
                       bool quiet);

// The colour, in `resultSpace`, of the pixel at `point` (row y, column x) of
// the reduced copy the last display asked for. False when the host has no
// colour services or the image mode is not accepted (the user is told);
// true otherwise, also when the host's conversion failed and `out` is left
// as it was.
bool SampleImageColor(FilterRecord* filterRecord, int16_t resultSpace, double* out, CPoint point);
