/*
 * Opens a printer profile with LittleCMS, checks that it has the tag the chosen direction needs
 * and an RGB colour space, and builds one unoptimised, uncached transform between its device RGB
 * doubles and a Lab v4 profile. The profile handles close when the constructor returns. The object
 * owns only the transform, which moves between objects and is deleted once.
 */
#include "measurement/profile_transform.h"

#include <lcms2.h>

#include <utility>

#include "hostapi/error.h"

namespace {

// Lets unique_ptr close the LittleCMS profile handles on every exit from the constructor, thrown
// errors included.
struct ProfileCloser {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

bool HasAnyTag(cmsHPROFILE profile, cmsTagSignature a, cmsTagSignature b, cmsTagSignature c) {
    return cmsIsTag(profile, a) || cmsIsTag(profile, b) || cmsIsTag(profile, c);
}

}  // namespace

ProfileTransform::ProfileTransform(const std::string& profilePath, Direction direction) {
    const Profile device(cmsOpenProfileFromFile(profilePath.c_str(), "r"));
    if (!device) throw Error(profilePath + ": LittleCMS cannot read this profile");
    if (direction == DeviceToLab && !HasAnyTag(device.get(), cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag))
        throw Error(profilePath + ": the profile has no A2B tag (device to Lab), so it cannot say what a chart's "
                                  "device values print as");
    if (direction == LabToDevice && !HasAnyTag(device.get(), cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag))
        throw Error(profilePath + ": the profile has no B2A tag (Lab to device)");
    if (cmsGetColorSpace(device.get()) != cmsSigRgbData)
        throw Error(profilePath + ": not an RGB profile");
    cmsUInt32Number intent = cmsGetHeaderRenderingIntent(device.get());
    // Absolute colorimetric, and any header value past saturation, fall back to relative
    // colorimetric; perceptual, relative and saturation stay as named.
    if (intent == INTENT_ABSOLUTE_COLORIMETRIC || intent > INTENT_SATURATION) intent = INTENT_RELATIVE_COLORIMETRIC;
    const Profile lab(cmsCreateLab4Profile(nullptr));
    const cmsUInt32Number flags = cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE;
    m_transform = direction == DeviceToLab
                      ? cmsCreateTransform(device.get(), TYPE_RGB_DBL, lab.get(), TYPE_Lab_DBL, intent, flags)
                      : cmsCreateTransform(lab.get(), TYPE_Lab_DBL, device.get(), TYPE_RGB_DBL, intent, flags);
    if (!m_transform) throw Error(profilePath + ": LittleCMS cannot build a transform with this profile");
}

ProfileTransform::~ProfileTransform() {
    if (m_transform) cmsDeleteTransform(m_transform);
}

ProfileTransform::ProfileTransform(ProfileTransform&& other) noexcept
    : m_transform(std::exchange(other.m_transform, nullptr)) {}

ProfileTransform& ProfileTransform::operator=(ProfileTransform&& other) noexcept {
    // Swapping hands this object's old transform to `other`, whose destructor then deletes it.
    std::swap(m_transform, other.m_transform);
    return *this;
}

void ProfileTransform::Apply(const double* in, double* out, std::size_t count) const {
    // LittleCMS takes the count as 32 bits; large batches go in pieces.
    constexpr std::size_t kBatch = 1u << 20;
    for (std::size_t done = 0; done < count; done += kBatch) {
        // The last piece takes the remainder: 2,500,000 colours go as 1,048,576, then 1,048,576,
        // then 402,848.
        const std::size_t n = count - done < kBatch ? count - done : kBatch;
        cmsDoTransform(m_transform, in + 3 * done, out + 3 * done, static_cast<cmsUInt32Number>(n));
    }
}
