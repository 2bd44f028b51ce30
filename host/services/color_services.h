#pragma once
// The host's colour services: one colour converted between the seven host
// colour spaces, on LittleCMS. RGB is the image's RGB profile (sRGB unless
// one is set), Lab is CIE Lab D50, Gray is the image's gray profile (unless
// one is set, D50 gray with the sRGB tone curve), CMYK is the working CMYK
// profile, HSB and HSL follow from RGB by their formulas, XYZ is the D50
// connection space.
//
// Components (signed 16-bit) per space:
//   RGB, Gray        0..255
//   CMYK             0..255 per ink, 255 = full ink
//   Lab              L x 2.55, a + 128, b + 128 (each 0..255)
//   HSB, HSL         H in degrees 0..359, S and B (or L) 0..255
//   XYZ              X, Y, Z x 100 (Y = 100 for the white point)
// Results are rounded to the nearest component and clamped to its range;
// unused components are set to 0.
//
// One transform per pair of spaces is built on first use and kept; a
// conversion never builds one. Answers of conversions through LittleCMS
// are remembered per thread by their full input and given again as they
// were computed. Conversions may run on several threads;
// the Set...Profile functions must not run while conversions do. Setting
// a profile drops the transforms and answers of its space.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "hostapi/color_services_info.h"

enum : int16_t {
    kColorServicesBadParameter = -50,  // malformed record, unknown selector or space
    kColorServicesUnavailable = -1,    // the transform could not be built
};

// The host's colorServices callback: 0 on success, the components of
// `info` then hold the result.
int16_t HostColorServices(ColorServicesInfo* info);

// The CMYK output profile used when no other is named.
inline constexpr std::string_view kDefaultCMYKProfile =
    "/usr/share/color/icc/ghostscript/default_cmyk.icc";

// Names the ICC file of the working CMYK space; an empty path restores the
// default. False, keeping the current profile, when the file is not a CMYK
// output profile LittleCMS can convert to and from.
bool SetWorkingCMYKProfile(std::string_view path);

// The file of the working CMYK space.
std::string WorkingCMYKProfile();

// The RGB profile of the image: ICC bytes, copied; empty restores sRGB.
// False, keeping the current profile, when the bytes are not an RGB
// profile LittleCMS can convert to and from.
bool SetImageRGBProfile(std::span<const uint8_t> icc);
// The same for the gray profile; empty restores the built-in gray.
bool SetImageGrayProfile(std::span<const uint8_t> icc);
// The descriptions of the profiles in use, for messages.
std::string ImageRGBProfileName();
std::string ImageGrayProfileName();

// Drops every remembered answer: the next conversion of each colour is
// computed afresh (on every thread).
void ForgetRememberedConversions();
