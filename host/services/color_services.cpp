/*
 * Converts one colour between the host's numbered colour spaces. Each host space decodes its int16
 * components into doubles of a base space and encodes them back. When both spaces share a base,
 * those formulas alone convert. Otherwise a LittleCMS transform between the two bases converts,
 * built once per ordered pair in a locked, process-wide cache, and each thread remembers the
 * answers. Setting a CMYK, RGB or gray profile first checks that the candidate converts to and
 * from Lab. It then swaps the profile in under the cache lock, drops transforms touching that
 * base, and bumps a generation so every thread discards its remembered answers.
 */
#include "host/services/color_services.h"

#include <lcms2.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

#include "host/services/conversion_memo.h"

namespace {

// ---- The spaces LittleCMS converts between ------------------------------

enum Base { kBaseRGB, kBaseCMYK, kBaseLab, kBaseGray, kBaseXYZ, kBaseCount };

// The profiles behind the spaces that differ from image to image.
struct Profiles {
    std::string cmykPath{kDefaultCMYKProfile};
    std::vector<uint8_t> rgb, gray;  // ICC bytes; empty: the built-in profile
};

cmsHPROFILE OpenFromMemory(const std::vector<uint8_t>& icc) {
    return cmsOpenProfileFromMem(icc.data(), cmsUInt32Number(icc.size()));
}

cmsHPROFILE OpenRGB(const Profiles& p) { return p.rgb.empty() ? cmsCreate_sRGBProfile() : OpenFromMemory(p.rgb); }
cmsHPROFILE OpenLab(const Profiles&) { return cmsCreateLab4Profile(nullptr); }
cmsHPROFILE OpenXYZ(const Profiles&) { return cmsCreateXYZProfile(); }
cmsHPROFILE OpenCMYK(const Profiles& p) { return cmsOpenProfileFromFile(p.cmykPath.c_str(), "r"); }
cmsHPROFILE OpenGray(const Profiles& p) {
    if (!p.gray.empty()) return OpenFromMemory(p.gray);
    // These are LittleCMS parametric type 4 parameters for the sRGB curve: gamma 2.4 with a linear
    // segment below 0.04045.
    const double srgbCurve[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, srgbCurve);
    if (!curve) return nullptr;
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), curve);
    // LittleCMS copies the curve into the profile, so it is freed here on success.
    cmsFreeToneCurve(curve);
    return profile;
}

struct BaseSpace {
    cmsUInt32Number format;  // doubles: RGB and Gray 0..1, CMYK 0..100, Lab, XYZ 0..1
    cmsColorSpaceSignature colorSpace;
    cmsHPROFILE (*open)(const Profiles& profiles);
};

// Entries are indexed by Base, so their order must follow the enum.
const BaseSpace kBases[kBaseCount] = {
    {TYPE_RGB_DBL, cmsSigRgbData, OpenRGB},   {TYPE_CMYK_DBL, cmsSigCmykData, OpenCMYK},
    {TYPE_Lab_DBL, cmsSigLabData, OpenLab},   {TYPE_GRAY_DBL, cmsSigGrayData, OpenGray},
    {TYPE_XYZ_DBL, cmsSigXYZData, OpenXYZ},
};

// A profile of the wrong colour space would make LittleCMS read the
// doubles in another layout; such a pair builds no transform.
cmsHTRANSFORM BuildTransform(int from, int to, const Profiles& profiles) {
    cmsHPROFILE a = kBases[from].open(profiles);
    cmsHPROFILE b = kBases[to].open(profiles);
    cmsHTRANSFORM t = nullptr;
    // If either profile failed to open or has the wrong colour space, no transform is built and
    // nullptr is returned.
    if (a && b && cmsGetColorSpace(a) == kBases[from].colorSpace && cmsGetColorSpace(b) == kBases[to].colorSpace)
        t = cmsCreateTransform(a, kBases[from].format, b, kBases[to].format,
                               INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    // A built transform no longer needs its profiles, so both are closed on every path.
    if (a) cmsCloseProfile(a);
    if (b) cmsCloseProfile(b);
    return t;
}

// One transform per ordered pair of spaces, built on first use.
struct TransformCache {
    std::mutex lock;
    Profiles profiles;  // under `lock`
    // Atomic slots let Get return a built transform without taking the lock.
    std::atomic<cmsHTRANSFORM> transforms[kBaseCount][kBaseCount] = {};
    // A pair that failed to build is not retried until Drop clears its flag.
    bool failed[kBaseCount][kBaseCount] = {};  // under `lock`

    ~TransformCache() { Drop([](int, int) { return true; }); }

    cmsHTRANSFORM Get(int from, int to) {
        // This acquire load pairs with the release store below, so a non-null transform is seen
        // fully built.
        if (cmsHTRANSFORM t = transforms[from][to].load(std::memory_order_acquire)) return t;
        std::lock_guard guard(lock);
        // The slot is re-read under the lock, because another thread may have built the pair while
        // this one waited.
        cmsHTRANSFORM t = transforms[from][to].load(std::memory_order_relaxed);
        if (t || failed[from][to]) return t;
        t = BuildTransform(from, to, profiles);
        failed[from][to] = !t;
        transforms[from][to].store(t, std::memory_order_release);
        return t;
    }

    template <typename Which>
    void Drop(Which which) {
        for (int a = 0; a < kBaseCount; ++a)
            for (int b = 0; b < kBaseCount; ++b)
                if (which(a, b)) {
                    if (cmsHTRANSFORM t = transforms[a][b].exchange(nullptr)) cmsDeleteTransform(t);
                    failed[a][b] = false;
                }
    }
};

TransformCache& Cache() {
    static TransformCache cache;
    return cache;
}

// ---- Components of the host spaces --------------------------------------

double Component(int16_t c, double top) { return c < 0 ? 0.0 : (c > top ? top : c); }

int16_t Rounded(double v, double lo, double hi) {
    // Written as !(v > lo) so that NaN also maps to lo.
    if (!(v > lo)) return static_cast<int16_t>(lo);
    if (v >= hi) return static_cast<int16_t>(hi);
    // Rounds half up: 127.5 becomes 128.
    return static_cast<int16_t>(std::floor(v + 0.5));
}

// Hue in degrees, and the chroma of r, g, b (0..1).
double Hue(const double* rgb, double max, double delta) {
    if (delta <= 0) return 0;
    double h;
    if (max == rgb[0])
        h = (rgb[1] - rgb[2]) / delta;
    else if (max == rgb[1])
        h = (rgb[2] - rgb[0]) / delta + 2;
    else
        h = (rgb[0] - rgb[1]) / delta + 4;
    h *= 60;
    return h < 0 ? h + 360 : h;
}

// r, g, b (0..1) from hue, chroma and the amount added to every channel.
void FromHue(double* rgb, int16_t hueDegrees, double chroma, double m) {
    // The double fmod brings negative hues into range: -30 gives 330, so h = 5.5 and sector 5.
    const double h = std::fmod(std::fmod(double(hueDegrees), 360.0) + 360.0, 360.0) / 60;
    const double x = chroma * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    const int sector = static_cast<int>(h);
    const double table[6][3] = {{chroma, x, 0}, {x, chroma, 0}, {0, chroma, x},
                                {0, x, chroma}, {x, 0, chroma}, {chroma, 0, x}};
    for (int i = 0; i < 3; ++i) rgb[i] = table[sector % 6][i] + m;
}

int16_t HueComponent(double h) {
    const int16_t c = Rounded(h, 0, 360);
    // A hue such as 359.6 rounds to 360, which wraps to 0.
    return c == 360 ? 0 : c;
}

void DecodeRGB(double* v, const int16_t* c) {
    for (int i = 0; i < 3; ++i) v[i] = Component(c[i], 255) / 255;
}
void EncodeRGB(int16_t* c, const double* v) {
    for (int i = 0; i < 3; ++i) c[i] = Rounded(v[i] * 255, 0, 255);
    c[3] = 0;
}
void DecodeHSB(double* v, const int16_t* c) {
    const double s = Component(c[1], 255) / 255, b = Component(c[2], 255) / 255;
    // HSB to RGB: chroma = b*s and m = b - chroma. Full saturation and brightness give chroma 1
    // and m 0.
    FromHue(v, c[0], b * s, b - b * s);
}
void EncodeHSB(int16_t* c, const double* v) {
    const double max = std::fmax(v[0], std::fmax(v[1], v[2]));
    const double min = std::fmin(v[0], std::fmin(v[1], v[2]));
    c[0] = HueComponent(Hue(v, max, max - min));
    c[1] = max > 0 ? Rounded((max - min) / max * 255, 0, 255) : 0;
    c[2] = Rounded(max * 255, 0, 255);
    c[3] = 0;
}
void DecodeHSL(double* v, const int16_t* c) {
    const double s = Component(c[1], 255) / 255, l = Component(c[2], 255) / 255;
    const double chroma = (1 - std::fabs(2 * l - 1)) * s;
    // HSL chroma peaks at l = 0.5 and is zero at black and white.
    FromHue(v, c[0], chroma, l - chroma / 2);
}
void EncodeHSL(int16_t* c, const double* v) {
    const double max = std::fmax(v[0], std::fmax(v[1], v[2]));
    const double min = std::fmin(v[0], std::fmin(v[1], v[2]));
    const double l = (max + min) / 2, delta = max - min;
    const double spread = 1 - std::fabs(2 * l - 1);
    c[0] = HueComponent(Hue(v, max, delta));
    // spread is 0 at l = 0 or 1, where saturation is reported as 0.
    c[1] = delta > 0 && spread > 0 ? Rounded(delta / spread * 255, 0, 255) : 0;
    c[2] = Rounded(l * 255, 0, 255);
    c[3] = 0;
}
void DecodeCMYK(double* v, const int16_t* c) {
    // Maps 0..255 to the 0..100 range LittleCMS uses for CMYK doubles; 255 becomes 100.
    for (int i = 0; i < 4; ++i) v[i] = Component(c[i], 255) * 100 / 255;
}
void EncodeCMYK(int16_t* c, const double* v) {
    for (int i = 0; i < 4; ++i) c[i] = Rounded(v[i] * 2.55, 0, 255);
}
void DecodeLab(double* v, const int16_t* c) {
    // L scales from 0..255 to 0..100, and a and b lose their offset of 128 to become signed.
    v[0] = Component(c[0], 255) * 100 / 255;
    v[1] = Component(c[1], 255) - 128;
    v[2] = Component(c[2], 255) - 128;
}
void EncodeLab(int16_t* c, const double* v) {
    c[0] = Rounded(v[0] * 2.55, 0, 255);
    c[1] = Rounded(v[1] + 128, 0, 255);
    c[2] = Rounded(v[2] + 128, 0, 255);
    c[3] = 0;
}
void DecodeGray(double* v, const int16_t* c) { v[0] = Component(c[0], 255) / 255; }
void EncodeGray(int16_t* c, const double* v) {
    c[0] = Rounded(v[0] * 255, 0, 255);
    c[1] = c[2] = c[3] = 0;
}
void DecodeXYZ(double* v, const int16_t* c) {
    // Components are hundredths: 95 becomes 0.95. Negative values clamp to 0, and the top is
    // 32767.
    for (int i = 0; i < 3; ++i) v[i] = Component(c[i], 32767) / 100;
}
void EncodeXYZ(int16_t* c, const double* v) {
    for (int i = 0; i < 3; ++i) c[i] = Rounded(v[i] * 100, 0, 32767);
    c[3] = 0;
}

// One row per host colour space, in the host's numbering.
struct HostSpace {
    Base base;  // the space its values travel in between conversions
    void (*decode)(double* values, const int16_t* components);
    void (*encode)(int16_t* components, const double* values);
};

// A host space number is an index into this table, so the rows keep the host's order.
const HostSpace kSpaces[] = {
    {kBaseRGB, DecodeRGB, EncodeRGB},    // 0 RGB
    {kBaseRGB, DecodeHSB, EncodeHSB},    // 1 HSB
    {kBaseCMYK, DecodeCMYK, EncodeCMYK}, // 2 CMYK
    {kBaseLab, DecodeLab, EncodeLab},    // 3 Lab
    {kBaseGray, DecodeGray, EncodeGray}, // 4 Gray
    {kBaseRGB, DecodeHSL, EncodeHSL},    // 5 HSL
    {kBaseXYZ, DecodeXYZ, EncodeXYZ},    // 6 XYZ
};

constexpr int kSpaceCount = int(std::size(kSpaces));

bool Known(int16_t space) { return space >= 0 && space < kSpaceCount; }

// ---- Answers remembered -------------------------------------------------

// Bumped whenever the answers kept so far may no longer hold.
std::atomic<uint32_t> g_answersGeneration{0};

// Each thread keeps its own answers, so conversions on several threads
// share nothing but the transforms.
struct RememberedAnswers {
    uint32_t generation = 0;
    // One memo per ordered pair of host spaces, created on first use.
    std::unique_ptr<ConversionMemo> pairs[kSpaceCount][kSpaceCount];

    ConversionMemo& For(int from, int to) {
        // Any change of generation since the last call discards every memo of this thread before
        // use.
        const uint32_t now = g_answersGeneration.load(std::memory_order_acquire);
        if (now != generation) {
            for (auto& row : pairs)
                for (auto& memo : row) memo.reset();
            generation = now;
        }
        std::unique_ptr<ConversionMemo>& memo = pairs[from][to];
        if (!memo) memo = std::make_unique<ConversionMemo>();
        return *memo;
    }
};

// Each thread has its own memos, so lookups and stores take no lock.
thread_local RememberedAnswers t_answers;

}  // namespace

int16_t HostColorServices(ColorServicesInfo* info) {
    // infoSize must match exactly, and both space numbers must index kSpaces, before anything is
    // read or written.
    if (!info || info->infoSize != int32_t{sizeof(ColorServicesInfo)} ||
        info->selector != kColorServicesConvert || !Known(info->sourceSpace) ||
        !Known(info->resultSpace))
        return kColorServicesBadParameter;
    const HostSpace& from = kSpaces[info->sourceSpace];
    const HostSpace& to = kSpaces[info->resultSpace];
    int16_t* components = info->colorComponents;
    double values[4] = {};
    // Spaces sharing a base, such as RGB, HSB and HSL, need no transform or memo.
    if (from.base == to.base) {
        // Formulas only: cheaper than remembering.
        from.decode(values, components);
        to.encode(components, values);
        return 0;
    }
    ConversionMemo& memo = t_answers.For(info->sourceSpace, info->resultSpace);
    // The key is taken from the input components before encode overwrites them with the result.
    const uint64_t key = ConversionMemo::Key(components);
    // On a hit the call returns 0 without touching the transform cache.
    if (memo.Find(key, components)) return 0;
    cmsHTRANSFORM t = Cache().Get(from.base, to.base);
    // kColorServicesUnavailable is returned when a profile for either base cannot build a
    // transform.
    if (!t) return kColorServicesUnavailable;
    from.decode(values, components);
    double result[4] = {};
    cmsDoTransform(t, values, result, 1);
    to.encode(components, result);
    // The result is stored under the input's key.
    memo.Keep(key, components);
    return 0;
}

// Each thread notices the new generation on its next conversion and drops its memos.
void ForgetRememberedConversions() { g_answersGeneration.fetch_add(1, std::memory_order_acq_rel); }

namespace {

// Whether `candidate` converts `base` both ways to Lab; if so it becomes the
// profiles in use, and what was built or remembered for `base` is dropped.
bool UseProfiles(Base base, const Profiles& candidate) {
    // Both test transforms are built from the candidate outside the lock and deleted, so a failing
    // candidate leaves the cache untouched.
    cmsHTRANSFORM to = BuildTransform(kBaseLab, base, candidate);
    cmsHTRANSFORM from = BuildTransform(base, kBaseLab, candidate);
    const bool usable = to && from;
    if (to) cmsDeleteTransform(to);
    if (from) cmsDeleteTransform(from);
    if (!usable) return false;

    TransformCache& cache = Cache();
    std::lock_guard guard(cache.lock);
    // Only pairs touching base are dropped: other transforms were built from profiles that have
    // not changed.
    cache.profiles = candidate;
    cache.Drop([base](int a, int b) { return a == base || b == base; });
    // Memos for every pair are forgotten, not just those involving base.
    ForgetRememberedConversions();
    return true;
}

Profiles CurrentProfiles() {
    TransformCache& cache = Cache();
    std::lock_guard guard(cache.lock);
    return cache.profiles;
}

// The profile's own description; the built-in profiles are named here.
std::string Description(Base base, const char* builtIn) {
    const Profiles profiles = CurrentProfiles();
    // With no ICC bytes for RGB or gray, the built-in name is returned; any base other than RGB
    // reads the gray bytes.
    if ((base == kBaseRGB ? profiles.rgb : profiles.gray).empty()) return builtIn;
    cmsHPROFILE profile = kBases[base].open(profiles);
    // An empty string is returned when the stored profile cannot be opened.
    if (!profile) return {};
    char text[256] = {};
    cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text, sizeof text);
    cmsCloseProfile(profile);
    return text;
}

}  // namespace

bool SetWorkingCMYKProfile(std::string_view path) {
    Profiles candidate = CurrentProfiles();
    // An empty path restores kDefaultCMYKProfile.
    candidate.cmykPath = path.empty() ? std::string(kDefaultCMYKProfile) : std::string(path);
    return UseProfiles(kBaseCMYK, candidate);
}

std::string WorkingCMYKProfile() { return CurrentProfiles().cmykPath; }

bool SetImageRGBProfile(std::span<const uint8_t> icc) {
    Profiles candidate = CurrentProfiles();
    // An empty span clears the bytes, so OpenRGB falls back to the built-in sRGB profile.
    candidate.rgb.assign(icc.begin(), icc.end());
    return UseProfiles(kBaseRGB, candidate);
}

bool SetImageGrayProfile(std::span<const uint8_t> icc) {
    Profiles candidate = CurrentProfiles();
    // As with RGB, an empty span returns gray to the built-in profile with the sRGB tone curve.
    candidate.gray.assign(icc.begin(), icc.end());
    return UseProfiles(kBaseGray, candidate);
}

std::string ImageRGBProfileName() { return Description(kBaseRGB, "sRGB (built in)"); }
std::string ImageGrayProfileName() { return Description(kBaseGray, "gray with the sRGB tone curve (built in)"); }
