#pragma once
// The colour spaces a host's colour services take for one image: its RGB
// and gray profiles from the image itself, unless the user names another.
#include <cstdint>
#include <span>
#include <string>

// The profiles in use, each as "description (where it came from)".
struct ImageProfiles {
    std::string rgb, gray, cmyk;
    std::string notice;  // an embedded profile that could not be used; else empty
};

// Sets the host colour services' RGB and gray profiles for an image of
// `mode` that embeds `embedded` (empty: none): `rgbOverride` (ICC bytes,
// empty: none) for RGB whatever the image holds, else the embedded profile
// of an RGB image for RGB and of a gray image for gray; every other space
// gets its built-in profile. An embedded profile that does not fit the
// image's mode is left out and named in `notice`. Throws a message text
// when `rgbOverride` is not an RGB profile.
ImageProfiles UseImageProfiles(int16_t mode, std::span<const uint8_t> embedded,
                               std::span<const uint8_t> rgbOverride);
