#pragma once
// The image preview in a window: the host's reduced copy of its filter area
// drawn into a control through the pixel pass of colour/image_preview.h,
// and the colour of one pixel of that copy.
//
// Failures are thrown as const char* message texts.
#include <cstdint>

#include "colour/image_preview.h"
#include "hostapi/host_interface.h"
#include "profile/lut_tag.h"
#include "ui/kit/geometry.h"

class CWnd;

// Asks the host for a copy of its filter area reduced to fit `window`,
// passes it through `tag` for the Output, Difference and Proof layers (and
// as the printer renders it through `proof` for Proof), and has the
// host draw it into the window. False, with a notice drawn in the window
// instead, when the image mode is not accepted. Unless `quiet`, ends with
// the default beep. `tag` may be null for the Input layer.
bool DisplayImageInWnd(FilterRecord* filterRecord, CWnd* window, int32_t layer, const LutTag* tag,
                       bool quiet, const SoftProof* proof = nullptr);

// The colour, in `resultSpace`, of the pixel at `point` (row y, column x) of
// the reduced copy the last display asked for. False when the host has no
// colour services or the image mode is not accepted (the user is told);
// true otherwise, also when the host's conversion failed and `out` is left
// as it was.
bool SampleImageColor(FilterRecord* filterRecord, int16_t resultSpace, double* out, CPoint point);
