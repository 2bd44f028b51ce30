#pragma once
// displayPixels: draws a filter's pixel map into a window of the kit. The
// device context is the kit's CDC of the window.
#include "hostapi/host_interface.h"

int16_t DisplayPixels(const PixelMap* source, const HostRect* srcRect, int32_t dstRow, int32_t dstCol,
                      void* deviceContext);
