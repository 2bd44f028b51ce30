/*
 * Builds each ICC signature from its four-character text at compile time and names the tag, type
 * and header signatures that the profile code compares with.
 */
#pragma once
// ICC signatures as 32-bit numbers whose big-endian bytes are the four
// characters ('A2B0' is 0x41324230).
#include <cstdint>

// The casts through uint8_t keep a character above 127 from sign-extending into the higher bytes;
// all four characters count, so "XYZ " ends in a space, 0x20.
constexpr uint32_t IccSig(const char (&text)[5]) {
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 |
           uint32_t(uint8_t(text[2])) << 8 | uint32_t(uint8_t(text[3]));
}

// Tags the system acts on.
constexpr uint32_t icSigAToB0Tag = IccSig("A2B0");
constexpr uint32_t icSigAToB1Tag = IccSig("A2B1");
constexpr uint32_t icSigAToB2Tag = IccSig("A2B2");
constexpr uint32_t icSigBToA0Tag = IccSig("B2A0");
constexpr uint32_t icSigBToA1Tag = IccSig("B2A1");
constexpr uint32_t icSigBToA2Tag = IccSig("B2A2");
constexpr uint32_t icSigRedTRCTag = IccSig("rTRC");
constexpr uint32_t icSigGreenTRCTag = IccSig("gTRC");
constexpr uint32_t icSigBlueTRCTag = IccSig("bTRC");
constexpr uint32_t icSigProfileDescriptionTag = IccSig("desc");
constexpr uint32_t icSigCopyrightTag = IccSig("cprt");

// Tag types.
constexpr uint32_t icSigXYZType = IccSig("XYZ ");
constexpr uint32_t icSigUcrBgType = IccSig("bfd ");
constexpr uint32_t icSigChromaticityType = IccSig("chrm");
constexpr uint32_t icSigCrdInfoType = IccSig("crdi");
constexpr uint32_t icSigCurveType = IccSig("curv");
constexpr uint32_t icSigDataType = IccSig("data");
// 'desc' is both the description tag's signature and the textDescriptionType type, so this equals
// icSigProfileDescriptionTag; FileList finds the tag through the latter.
constexpr uint32_t icSigTextDescriptionType = IccSig("desc");
constexpr uint32_t icSigDeviceSettingsType = IccSig("devs");
constexpr uint32_t icSigDateTimeType = IccSig("dtim");
constexpr uint32_t icSigMeasurementType = IccSig("meas");
constexpr uint32_t icSigViewingConditionsType = IccSig("view");
// 'mft1' holds 8-bit tables and 'mft2' 16-bit ones; GetLutTag accepts only these two types.
constexpr uint32_t icSigLut8Type = IccSig("mft1");
constexpr uint32_t icSigLut16Type = IccSig("mft2");
constexpr uint32_t icSigNamedColor2Type = IccSig("ncl2");
constexpr uint32_t icSigNamedColorType = IccSig("ncol");
constexpr uint32_t icSigProfileSequenceDescType = IccSig("pseq");
constexpr uint32_t icSigResponseCurveSet16Type = IccSig("rcs2");
constexpr uint32_t icSigScreeningType = IccSig("scrn");
constexpr uint32_t icSigSignatureType = IccSig("sig ");
constexpr uint32_t icSigS15Fixed16ArrayType = IccSig("sf32");
constexpr uint32_t icSigU16Fixed16ArrayType = IccSig("uf32");
constexpr uint32_t icSigUInt8ArrayType = IccSig("ui08");
constexpr uint32_t icSigUInt16ArrayType = IccSig("ui16");
constexpr uint32_t icSigUInt32ArrayType = IccSig("ui32");
constexpr uint32_t icSigUInt64ArrayType = IccSig("ui64");
constexpr uint32_t icSigTextType = IccSig("text");

// Header values.
constexpr uint32_t icSigLabData = IccSig("Lab ");
constexpr uint32_t icSigRgbData = IccSig("RGB ");
constexpr uint32_t icSigOutputClass = IccSig("prtr");
constexpr uint32_t icSigDisplayClass = IccSig("mntr");
// 'acsp', the signature the ICC format places in the header's magic field.
constexpr uint32_t icMagicNumber = IccSig("acsp");
