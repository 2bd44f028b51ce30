#pragma once
// Colour conversions through the host's colour services: moving colours
// between the engine's doubles and the host's four 16-bit components, and
// one named conversion per pair of spaces the editor needs.
//
// Spaces are the host's numbers (HostColorSpace). Doubles per space:
//   RGB, CMYK, Gray 0..255; Lab L 0..100, a and b -128..127;
//   HSB, HSL: H as is, S and B/L in percent; XYZ as is.
// Without colour services, or when the host's call fails, the output keeps
// its previous contents.
#include <cstdint>

#include "hostapi/color_services_info.h"

typedef int16_t ColorComponents[4];

// Doubles to components, truncated toward zero without clamping.
void CSSetColor(ColorComponents components, int16_t space, const double* color);
// Components to doubles.
void CSGetColor(double* color, int16_t space, const ColorComponents components);
// The space's components: four for CMYK, one for Gray, three otherwise.
void CSCopyColor(ColorComponents destination, int16_t space, const ColorComponents source);

// Converts `in` (sourceSpace) to `out` (resultSpace) through the host. `out`
// may be null (conversion made and dropped) or equal to `in`.
void CSConvertColor(ColorServicesProc colorServices, int16_t resultSpace, double* out,
                    int16_t sourceSpace, const double* in);
void CSConvertComponents(ColorServicesProc colorServices, int16_t resultSpace,
                         ColorComponents out, int16_t sourceSpace, const ColorComponents in);

// Named conversions; `out` may equal `in`.
void LabToRGB(double* out, const double* in, ColorServicesProc colorServices);
void RGBToLab(double* out, const double* in, ColorServicesProc colorServices);
void LabToCMYK(double* out, const double* in, ColorServicesProc colorServices);
void CMYKToLab(double* out, const double* in, ColorServicesProc colorServices);
void RGBToCMYK(double* out, const double* in, ColorServicesProc colorServices);
void GrayToLab(double* out, const double* in, ColorServicesProc colorServices);
void RGBToGray(double* out, const double* in, ColorServicesProc colorServices);
