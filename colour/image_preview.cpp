#include "colour/image_preview.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "colour/color_conversions.h"
#include "colour/lut_evaluation.h"
#include "colour/soft_proof.h"
#include "colour/table_units.h"
#include "hostapi/error.h"
#include "hostapi/image_modes.h"

namespace {

constexpr const char* kNoProofTable = "RenderPreviewLayer: No proof table.";

using Conversion = void (*)(double* out, const double* in, ColorServicesProc colorServices);

// One row per colour space of an accepted image mode: the host's
// conversions into Lab and back from the tag's RGB (null: none needed).
struct SpaceConversions {
    int16_t space;
    Conversion toLab;
    Conversion fromRGB;
};

constexpr SpaceConversions kConversions[] = {
    {kSpaceGray, GrayToLab, RGBToGray},
    {kSpaceRGB, RGBToLab, nullptr},
    {kSpaceCMYK, CMYKToLab, RGBToCMYK},
    {kSpaceLab, nullptr, RGBToLab},
};

const SpaceConversions* FindConversions(int32_t imageMode) {
    const int16_t space = ImageModeSpace(imageMode);
    for (const SpaceConversions& c : kConversions)
        if (c.space == space) return &c;
    return nullptr;
}

// The whole number toward zero; NaN gives 0 and huge values stop at a bound
// far outside every byte sum they take part in.
int Whole(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -4096.0, 4096.0));
}

uint8_t ByteOf(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// One pixel of the Proof layer (see PreviewPixel).
void ProofPixel(uint8_t* out, const uint8_t* in, int planes, const SpaceConversions& mode, const LutTag& tag,
                ColorServicesProc colorServices, const SoftProof& proof) {
    const int n = std::clamp(planes, 0, 4);
    double v[4] = {};
    if (mode.space == kSpaceRGB && n >= 3) {
        proof.ScreenToLab(v, in);
        ProcessLutTag(v, v, tag);
        proof.DeviceToLab(v, v);
        proof.LabToScreen(out, v);
        if (n == 4) out[3] = in[3];
        return;
    }
    for (int i = 0; i < n; ++i) v[i] = in[i];
    const bool lab = mode.space == kSpaceLab;
    if (lab) TableUnitsToLab(v, v, false);
    if (mode.toLab) mode.toLab(v, v, colorServices);
    ProcessLutTag(v, v, tag);
    proof.DeviceToLab(v, v);
    if (lab)
        LabToTableUnits(v, v, false);
    else
        CSConvertColor(colorServices, mode.space, v, kSpaceLab, v);
    for (int i = 0; i < n; ++i) out[i] = ByteOf(Whole(v[i]));
}

// ---- Per distinct pixel value, once -------------------------------------

// Output bytes per input pixel value, both packed into 32 bits (plane 0 in
// the low byte). Open addressing with linear probing; the slot key
// 0xFFFFFFFF marks an empty slot, so a four-plane pixel of that value is
// kept apart. The table grows with the number of distinct values, not of
// pixels, so it stays small enough to be found in the cache.
class PixelMemo {
public:
    PixelMemo() { Resize(12); }

    template <typename Compute>
    uint32_t Get(uint32_t key, Compute compute) {
        if (key == kEmpty) {
            if (!m_haveEmptyKey) {
                m_emptyKeyValue = compute(key);
                m_haveEmptyKey = true;
            }
            return m_emptyKeyValue;
        }
        Slot* s = Find(key);
        if (s->key == key) return s->value;
        const uint32_t value = compute(key);
        *s = Slot{key, value};
        if (++m_count * 2 > m_slots.size()) Resize(m_bits + 1);
        return value;
    }

private:
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    struct Slot {
        uint32_t key, value;
    };

    // The key's slot, or the empty slot where it belongs.
    Slot* Find(uint32_t key) {
        size_t i = (key * 0x9E3779B1u) >> (32 - m_bits);
        while (m_slots[i].key != key && m_slots[i].key != kEmpty) i = (i + 1) & (m_slots.size() - 1);
        return &m_slots[i];
    }

    void Resize(int bits) {
        std::vector<Slot> old = std::move(m_slots);
        m_bits = bits;
        m_slots.assign(size_t{1} << bits, Slot{kEmpty, 0});
        for (const Slot& s : old)
            if (s.key != kEmpty) *Find(s.key) = s;
    }

    std::vector<Slot> m_slots;
    int m_bits = 0;
    size_t m_count = 0;
    bool m_haveEmptyKey = false;
    uint32_t m_emptyKeyValue = 0;
};

template <int P>
uint32_t Pack(const uint8_t* p) {
    uint32_t v = 0;
    for (int i = 0; i < P; ++i) v |= uint32_t{p[i]} << (8 * i);
    return v;
}

template <int P>
void Unpack(uint8_t* p, uint32_t v) {
    for (int i = 0; i < P; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Walks the rows with P planes read and written per pixel; a run of equal
// pixels asks the memo once.
template <int P>
void Walk(const PreviewRows& rows, int32_t imageMode, PreviewLayer layer, const LutTag& tag,
          ColorServicesProc colorServices, const SoftProof* proof) {
    PixelMemo memo;
    auto compute = [&](uint32_t key) {
        uint8_t in[4], out[4];
        Unpack<P>(in, key);
        PreviewPixel(out, in, P, imageMode, layer, tag, colorServices, proof);
        return Pack<P>(out);
    };
    const size_t stride = size_t(rows.planes);
    const size_t extra = stride - P;
    bool haveLast = false;
    uint32_t lastKey = 0, lastValue = 0;
    for (int y = 0; y < rows.rows; ++y) {
        const uint8_t* s = rows.in + std::ptrdiff_t(y) * rows.inRowBytes;
        uint8_t* d = rows.out + std::ptrdiff_t(y) * rows.outRowBytes;
        for (int x = 0; x < rows.columns; ++x, s += stride, d += stride) {
            const uint32_t key = Pack<P>(s);
            if (!haveLast || key != lastKey) {
                lastValue = memo.Get(key, compute);
                lastKey = key;
                haveLast = true;
            }
            Unpack<P>(d, lastValue);
            if (extra) std::memcpy(d + P, s + P, extra);
        }
    }
}

}  // namespace

int PreviewReduction(int areaRows, int areaColumns, int clientRows, int clientColumns) {
    // An empty client area is never painted; dividing by one keeps the fit
    // defined should it be asked anyway.
    const int byRows = areaRows / std::max(clientRows, 1);
    const int byColumns = areaColumns / std::max(clientColumns, 1);
    return std::max(std::max(byRows, byColumns), 0) + 1;
}

void PreviewPixel(uint8_t* out, const uint8_t* in, int planes, int32_t imageMode,
                  PreviewLayer layer, const LutTag& tag, ColorServicesProc colorServices,
                  const SoftProof* proof) {
    const SpaceConversions* mode = FindConversions(imageMode);
    if (!mode) return;
    if (layer == kLayerProof) {
        if (!proof) throw Error(kNoProofTable);
        ProofPixel(out, in, planes, *mode, tag, colorServices, *proof);
        return;
    }
    const int n = std::clamp(planes, 0, 4);
    const bool lab = mode->space == kSpaceLab;

    double v[4] = {};
    for (int i = 0; i < n; ++i) v[i] = in[i];
    if (lab) {
        v[0] = in[0] * kTableToLightness;
        if (n > 1) v[1] -= 128;
        if (n > 2) v[2] -= 128;
    }
    if (mode->toLab) mode->toLab(v, v, colorServices);
    ProcessLutTag(v, v, tag);
    if (mode->fromRGB) mode->fromRGB(v, v, colorServices);
    if (lab) {
        v[0] *= 2.55;
        v[1] += 128;
        v[2] += 128;
    }
    for (int i = 0; i < n; ++i) {
        const int t = Whole(v[i]);
        out[i] = layer == kLayerDifference ? ByteOf(2 * in[i] - t) : ByteOf(t);
    }
}

void RenderPreviewLayer(const PreviewRows& rows, int32_t imageMode, PreviewLayer layer,
                        const LutTag& tag, ColorServicesProc colorServices, const SoftProof* proof) {
    if (rows.rows <= 0 || rows.columns <= 0 || rows.planes <= 0 || !FindConversions(imageMode)) return;
    if (layer == kLayerProof && !proof) throw Error(kNoProofTable);
    switch (std::min(rows.planes, 4)) {
        case 1: Walk<1>(rows, imageMode, layer, tag, colorServices, proof); break;
        case 2: Walk<2>(rows, imageMode, layer, tag, colorServices, proof); break;
        case 3: Walk<3>(rows, imageMode, layer, tag, colorServices, proof); break;
        default: Walk<4>(rows, imageMode, layer, tag, colorServices, proof); break;
    }
}
