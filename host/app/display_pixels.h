#pragma once
// displayPixels: draws a filter's pixel map into a window of the kit. The
// device context is the kit's CDC of the window.
#include "frame/host_interface.h"

int16_t DisplayPixels(const PixelMap* source, const HostRect* srcRect, int32_t dstRow, int32_t dstCol,
                      void* deviceContext);

// The colour space of a host image mode as the colour services number it;
// -1 for modes the host does not hold.
int16_t HostModeSpace(int32_t imageMode);
