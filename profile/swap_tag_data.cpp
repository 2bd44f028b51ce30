// Byte order of every tag type: one row per type names the function that
// converts its body between file and host order, in place.
#include <cmath>
#include <cstring>

#include "hostapi/error.h"
#include "profile/byte_order.h"
#include "profile/icc_profile.h"

namespace {

const char kOverflow[] = "ERROR: data overflows tag size";

// One tag's data block during a conversion. Every access is checked against
// the block. With `apply` false nothing is changed: Swapdata first walks all
// tags that way so that a bad body is found before any tag is converted.
struct TagBody {
    std::span<uint8_t> data;
    bool hostOrder;
    bool apply;
    icDataClass& profile;
    uint32_t index;

    uint64_t size() const { return data.size(); }

    // `count` items of `unit` bytes at `offset`, all inside the block.
    uint8_t* Reach(uint64_t offset, uint64_t count, uint64_t unit) const {
        if (offset > size() || count > (size() - offset) / unit) throw Error(kOverflow);
        return data.data() + offset;
    }
    uint32_t HostLong(uint64_t offset) const {
        const uint32_t v = LoadLong(Reach(offset, 1, 4));
        return hostOrder ? v : SwapLong(v);
    }
    uint16_t HostShort(uint64_t offset) const {
        const uint16_t v = LoadShort(Reach(offset, 1, 2));
        return hostOrder ? v : SwapShort(v);
    }
    uint8_t Byte(uint64_t offset) const { return *Reach(offset, 1, 1); }
    void Longs(uint64_t offset, uint64_t n) {
        uint8_t* p = Reach(offset, n, 4);
        if (apply) SwapLongs(p, n);
    }
    void Shorts(uint64_t offset, uint64_t n) {
        uint8_t* p = Reach(offset, n, 2);
        if (apply) SwapShorts(p, n);
    }
    // 2-byte units up to the first zero unit, at most `maxUnits`.
    void Unicode(uint64_t offset, uint64_t maxUnits) {
        for (uint64_t i = 0; i < maxUnits; ++i) {
            uint8_t* p = Reach(offset + 2 * i, 1, 2);
            if (LoadShort(p) == 0) break;
            if (apply) StoreShort(p, SwapShort(LoadShort(p)));
        }
    }
};

// textDescriptionType at `at`: ASCII count A and text, Unicode language
// code, count U and text, ScriptCode code, count and 67 bytes.
uint32_t SwapTextDescription(TagBody& body, uint64_t at, bool swapSignature) {
    const uint32_t sig = LoadLong(body.Reach(at, 1, 4));
    if (sig != icSigTextDescriptionType && sig != SwapLong(icSigTextDescriptionType))
        throw Error("ERROR: icTextDescription_Swapbytes, Invalid signature.");
    if (swapSignature) body.Longs(at, 1);
    const uint64_t ascii = body.HostLong(at + 8);
    const uint64_t unicode = body.HostLong(at + 16 + ascii);
    body.Longs(at + 8, 1);
    body.Longs(at + 12 + ascii, 2);
    body.Unicode(at + 20 + ascii, unicode);
    body.Shorts(at + 20 + ascii + 2 * unicode, 1);
    return uint32_t(90 + ascii + 2 * unicode);
}

void ConvertXYZ(TagBody& b) { b.Longs(8, 3); }  // the first XYZ number only

void ConvertUcrBg(TagBody& b) {
    const uint64_t ucr = b.HostLong(8);
    b.Longs(8, 1);
    b.Shorts(12, ucr);
    const uint64_t bgAt = 12 + 2 * ucr;
    const uint64_t bg = b.HostLong(bgAt);
    b.Longs(bgAt, 1);
    b.Shorts(bgAt + 4, bg);
}

void ConvertChromaticity(TagBody& b) {
    const uint64_t channels = b.HostShort(8);
    b.Shorts(8, 2);
    b.Longs(12, 2 * channels);
}

void ConvertCrdInfo(TagBody& b) {
    uint64_t at = 8;
    for (int s = 0; s < 5; ++s) {
        const uint64_t count = b.HostLong(at);
        b.Longs(at, 1);
        at += 4 + count;
    }
}

void ConvertCurve(TagBody& b) {
    const uint64_t entries = b.HostLong(8);
    b.Longs(8, 1);
    b.Shorts(12, entries);
}

void ConvertData(TagBody& b) { b.Longs(8, 1); }

void ConvertTextDescription(TagBody& b) {
    try {
        SwapTextDescription(b, 0, false);  // the signature is already done
    } catch (const Error& error) {
        b.profile.Fail("ERROR: Swaping TextDescriptionType Tag#%d\n%s\n", int(b.index), error.what());
    }
}

void ConvertDeviceSettings(TagBody& b) {
    if (b.size() >= 8) b.Longs(8, (b.size() - 8) / 4);
}

void ConvertDateTime(TagBody& b) { b.Shorts(8, 6); }

void ConvertSevenLongs(TagBody& b) { b.Longs(8, 7); }  // measurement, viewing conditions

void ConvertLut8(TagBody& b) { b.Longs(12, 9); }

void ConvertLut16(TagBody& b) {
    const uint64_t in = b.Byte(8), out = b.Byte(9), grid = b.Byte(10);
    const uint64_t inEntries = b.HostShort(48), outEntries = b.HostShort(50);
    b.Longs(12, 9);
    b.Shorts(48, 2);
    // g^i * o in floating point, cut toward zero; anything larger than the
    // block is refused before it becomes an integer.
    const double clut = std::trunc(std::pow(double(grid), double(in)) * double(out));
    if (!(clut <= double(b.size()))) throw Error(kOverflow);
    b.Shorts(52, inEntries * in + uint64_t(clut) + outEntries * out);
}

void ConvertNamedColor2(TagBody& b) {
    const uint64_t colours = b.HostLong(12), deviceCoords = b.HostLong(16);
    b.Longs(8, 3);
    const uint64_t stride = 32 + 2 * (3 + deviceCoords);
    for (uint64_t c = 0; c < colours; ++c) b.Shorts(84 + c * stride + 32, 3 + deviceCoords);
}

void ConvertProfileSequence(TagBody& b) {
    const uint64_t descriptions = b.HostLong(8);
    b.Longs(8, 1);
    uint64_t at = 12;
    for (uint64_t d = 0; d < descriptions; ++d) {
        b.Longs(at, 5);
        at += 20;
        try {
            at += SwapTextDescription(b, at, true);  // manufacturer
            at += SwapTextDescription(b, at, true);  // model
        } catch (const Error& error) {
            b.profile.Fail("ERROR: Swaping ProfileSequenceDescType Embedded Tag#%d\n%s\n",
                           int(b.index), error.what());
        }
    }
}

void ConvertResponseCurveSet16(TagBody& b) {
    constexpr uint64_t kMaxChannels = 8;
    const uint64_t channels = b.HostShort(8);
    if (channels > kMaxChannels) throw Error("Swap: icSigResponseCurveSet16Type: channels>max.\n");
    const uint64_t measurements = b.HostShort(10);
    b.Shorts(8, 2);
    // R counts the bytes as if the structures followed the offset table one
    // after the other; the structures themselves are found by their offsets.
    uint64_t counted = 12 + 4 * measurements;
    for (uint64_t k = 0; k < measurements; ++k) {
        const uint64_t at = b.HostLong(12 + 4 * k);
        b.Longs(12 + 4 * k, 1);
        if (counted > b.size()) throw Error(kOverflow);
        counted += 4 + 4 * channels;
        uint64_t counts[kMaxChannels];
        for (uint64_t c = 0; c < channels; ++c) counts[c] = b.HostLong(at + 4 + 4 * c);
        b.Longs(at, 1 + channels);  // unit signature and measurement counts
        if (counted > b.size()) throw Error(kOverflow);
        counted += 12 * channels;
        b.Longs(at + 4 + 4 * channels, 3 * channels);  // XYZ per channel
        uint64_t number = at + 4 + 16 * channels;
        for (uint64_t c = 0; c < channels; ++c) {
            for (uint64_t n = 0; n < counts[c]; ++n, number += 8) {
                if (counted > b.size()) throw Error(kOverflow);
                counted += 8;
                b.Shorts(number, 2);
                b.Longs(number + 4, 1);
            }
        }
    }
}

void ConvertScreening(TagBody& b) {
    const auto channels = int32_t(b.HostLong(12));
    b.Longs(8, 2);
    if (channels > 0) b.Longs(16, 3 * uint64_t(channels));
}

void ConvertSignature(TagBody& b) { b.Longs(8, 1); }

struct TagTypeConversion {
    uint32_t type;
    void (*convert)(TagBody&);  // null: the body stays in file order
};

constexpr TagTypeConversion kConversions[] = {
    {icSigXYZType, ConvertXYZ},
    {icSigUcrBgType, ConvertUcrBg},
    {icSigChromaticityType, ConvertChromaticity},
    {icSigCrdInfoType, ConvertCrdInfo},
    {icSigCurveType, ConvertCurve},
    {icSigDataType, ConvertData},
    {icSigTextDescriptionType, ConvertTextDescription},
    {icSigDeviceSettingsType, ConvertDeviceSettings},
    {icSigDateTimeType, ConvertDateTime},
    {icSigMeasurementType, ConvertSevenLongs},
    {icSigViewingConditionsType, ConvertSevenLongs},
    {icSigLut8Type, ConvertLut8},
    {icSigLut16Type, ConvertLut16},
    {icSigNamedColor2Type, ConvertNamedColor2},
    {icSigNamedColorType, nullptr},
    {icSigProfileSequenceDescType, ConvertProfileSequence},
    {icSigResponseCurveSet16Type, ConvertResponseCurveSet16},
    {icSigScreeningType, ConvertScreening},
    {icSigSignatureType, ConvertSignature},
    {icSigS15Fixed16ArrayType, nullptr},
    {icSigU16Fixed16ArrayType, nullptr},
    {icSigUInt8ArrayType, nullptr},
    {icSigUInt16ArrayType, nullptr},
    {icSigUInt32ArrayType, nullptr},
    {icSigUInt64ArrayType, nullptr},
    {icSigTextType, nullptr},
};

void ConvertTag(TagBody& body) {
    const uint32_t type = body.HostLong(0);
    body.Longs(0, 1);
    for (const TagTypeConversion& row : kConversions) {
        if (row.type != type) continue;
        if (row.convert) row.convert(body);
        return;
    }
}

}  // namespace

void icDataClass::Swapdata(icTagList& list, uint8_t** data) {
    const uint32_t count = list.count < kMaxTags ? list.count : kMaxTags;
    for (bool apply : {false, true}) {
        for (uint32_t i = 0; i < count; ++i) {
            if (list.tags[i].size == 0 || !data[i]) continue;
            TagBody body{{data[i], list.tags[i].size}, hostOrder, apply, *this, i};
            ConvertTag(body);
        }
    }
    hostOrder = !hostOrder;
}

uint32_t icDataClass::icTextDescription_Swapbytes(std::span<uint8_t> data, bool swapSignature) {
    TagBody body{data, hostOrder, true, *this, 0};
    return SwapTextDescription(body, 0, swapSignature);
}
