/*
 * Resets the RGB and gray profiles, then installs the named RGB profile, or else an embedded one
 * that fits the image's mode. It reports each profile's name together with where it came from.
 */
#include "host/app/image_profiles.h"

#include "hostapi/error.h"
#include "hostapi/host_interface.h"
#include "host/services/color_services.h"

ImageProfiles UseImageProfiles(int16_t mode, std::span<const uint8_t> embedded,
                               std::span<const uint8_t> rgbOverride) {
    ImageProfiles used;
    std::string rgbSource, graySource;  // empty: built in, whose names say so
    // Resetting first keeps a profile set for an earlier image from carrying over.
    SetImageRGBProfile({});
    SetImageGrayProfile({});
    const bool embeddedRGB = mode == kModeRGB && !embedded.empty();
    const bool embeddedGray = mode == kModeGrayScale && !embedded.empty();
    if (!rgbOverride.empty()) {
        if (!SetImageRGBProfile(rgbOverride)) throw Error("the RGB profile named is not an RGB profile");
        rgbSource = " (named)";
    } else if (embeddedRGB) {
        if (SetImageRGBProfile(embedded)) rgbSource = " (embedded in the image)";
        else used.notice = "the image's embedded profile is not an RGB profile; using sRGB";
    }
    // This is checked apart from the RGB branch, so a gray image's embedded profile is used even
    // when an RGB profile is named.
    if (embeddedGray) {
        if (SetImageGrayProfile(embedded)) graySource = " (embedded in the image)";
        else used.notice = "the image's embedded profile is not a gray profile; using the built-in gray";
    }
    used.rgb = ImageRGBProfileName() + rgbSource;
    used.gray = ImageGrayProfileName() + graySource;
    used.cmyk = WorkingCMYKProfile();
    return used;
}
