#pragma once
// The colour card: a white area with a lightness ramp of one colour, drawn
// into the host's output buffer in the Continue phase after Make Gradient.
#include <cstdint>

#include "colour/color_conversions.h"
#include "hostapi/host_interface.h"

// Draws the card, when `requested` (by Make Gradient), with a ramp of the
// a and b of `sampleLab`, and tells the host that no more areas follow.
void DrawColorCardGradient(FilterRecord& filterRecord, bool requested, const double (&sampleLab)[3]);

// Paints `rect` of the output buffer with `color` (components of
// `sourceSpace`) converted to the image's space. With `gradient` the first
// component runs from 255 on the first row down in steps of 255 / height.
void FillImageRect(const HostRect& rect, const ColorComponents color, int16_t sourceSpace,
                   FilterRecord* filterRecord, bool gradient);

// Empties inRect, outRect and maskRect: the filter wants no more areas.
void ClearFilterRects(FilterRecord& filterRecord);
