#pragma once
// The printer's proof of an image on LittleCMS: device values through the
// profile's own device-to-Lab table ('A2B' tag) as colour engines evaluate
// it, and an RGB image's colours to Lab and back at full precision, the
// image taken as sRGB (the host's RGB space). The preview's Proof layer
// puts the working device table between the two.
#include <cstdint>

#include "profile/lut_tag.h"

struct _cmsPipeline_struct;

class SoftProof {
public:
    // `aToB`: a lut8 or lut16 tag of three device channels in and Lab out,
    // read when the proof is made. Raises when it is not one.
    explicit SoftProof(const LutTag& aToB);
    // Whether `aToB` is such a table.
    static bool Fits(const LutTag& aToB);
    ~SoftProof();
    SoftProof(const SoftProof&) = delete;
    SoftProof& operator=(const SoftProof&) = delete;

    // Device values 0..255 to the Lab colour the printer renders for them;
    // `lab` may be `device`.
    void DeviceToLab(double* lab, const double* device) const;
    // sRGB bytes to Lab (D50), and Lab back to sRGB bytes, rounded and
    // clamped.
    void ScreenToLab(double* lab, const uint8_t* rgb) const;
    void LabToScreen(uint8_t* rgb, const double* lab) const;

private:
    void Release();

    _cmsPipeline_struct* m_aToB = nullptr;
    bool m_sixteen = true;  // the table's Lab encoding
    void* m_toLab = nullptr;
    void* m_fromLab = nullptr;
};
