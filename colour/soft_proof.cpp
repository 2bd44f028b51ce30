/*
 * Evaluates a lut8/lut16 device-to-Lab tag with LittleCMS and converts sRGB bytes to and from Lab.
 * The constructor checks the tag with Fits, turns its input curves, CLUT and output curves into
 * three 16-bit stages of one pipeline, and builds the two screen transforms. On any failure,
 * Release frees what was built and the constructor throws. The object owns the pipeline and
 * transforms until it is destroyed, and the evaluation methods rely on a completed construction.
 */
#include "colour/soft_proof.h"

#include <lcms2.h>

#include <vector>

#include "colour/table_units.h"
#include "hostapi/error.h"

namespace {

// One table entry on the 16-bit scale: 8-bit entries e stand for e x 257.
uint16_t Entry16(const void* data, bool sixteen, size_t i) {
    // Multiplying by 257 maps 0..255 onto 0..65535 exactly: 255 x 257 = 65535.
    return sixteen ? static_cast<const uint16_t*>(data)[i]
                   : static_cast<uint16_t>(static_cast<const uint8_t*>(data)[i] * 257);
}

// The table's curves as one LittleCMS stage; a table without entries is
// the identity.
cmsStage* CurvesStage(const IccTable& table) {
    std::vector<cmsToneCurve*> curves(table.channels, nullptr);
    std::vector<cmsUInt16Number> values(table.entries);
    for (unsigned c = 0; c < table.channels; ++c) {
        // Channel c's entries start at c x entries; with 256 entries, channel 2 starts at 512.
        for (uint32_t e = 0; e < table.entries; ++e)
            values[e] = Entry16(table.data, table.precision == 16, size_t(c) * table.entries + e);
        // A tabulated curve needs two points, so a table with fewer becomes gamma 1.0, the
        // identity.
        curves[c] = table.entries >= 2
                        ? cmsBuildTabulatedToneCurve16(nullptr, cmsUInt32Number(table.entries), values.data())
                        : cmsBuildGamma(nullptr, 1.0);
    }
    cmsStage* stage = cmsStageAllocToneCurves(nullptr, table.channels, curves.data());
    // The stage holds its own copies, so the curves are freed here either way.
    for (cmsToneCurve* curve : curves) cmsFreeToneCurve(curve);
    return stage;
}

cmsStage* ClutStage(const LutTable& clut) {
    size_t values = clut.outputChannels;
    // Three outputs on a 17-point grid give 3 x 17^3 = 14739 entries.
    for (int i = 0; i < clut.inputChannels; ++i) values *= size_t(clut.gridPoints);
    std::vector<cmsUInt16Number> table(values);
    for (size_t i = 0; i < values; ++i) table[i] = Entry16(clut.data, clut.precision == 16, i);
    return cmsStageAllocCLut16bit(nullptr, cmsUInt32Number(clut.gridPoints), clut.inputChannels,
                                  clut.outputChannels, table.data());
}

}  // namespace

bool SoftProof::Fits(const LutTag& aToB) {
    const bool precision = aToB.precision == 8 || aToB.precision == 16;
    const bool threeByThree = aToB.inputTable.channels == 3 && aToB.clut.inputChannels == 3 &&
                              aToB.clut.outputChannels == 3 && aToB.outputTable.channels == 3;
    return precision && threeByThree && aToB.clut.gridPoints >= 2;
}

SoftProof::SoftProof(const LutTag& aToB) : m_sixteen(aToB.precision == 16) {
    if (!Fits(aToB)) throw Error("SoftProof: Not a table of three device channels to Lab.");
    m_aToB = cmsPipelineAlloc(nullptr, 3, 3);
    cmsStage* stages[] = {CurvesStage(aToB.inputTable), ClutStage(aToB.clut), CurvesStage(aToB.outputTable)};
    bool built = m_aToB != nullptr;
    // After the first failed insertion no later stage goes in, and every stage still held here is
    // freed below.
    for (cmsStage*& stage : stages) {
        // The pipeline owns each stage it takes.
        if (built && stage && cmsPipelineInsertStage(m_aToB, cmsAT_END, stage)) stage = nullptr;
        else built = false;
    }
    for (cmsStage* stage : stages)
        if (stage) cmsStageFree(stage);
    if (built) {
        cmsHPROFILE screen = cmsCreate_sRGBProfile();
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        // Each colour is computed through the profiles' own maths, with no precalculated table or
        // one-pixel cache in between.
        constexpr cmsUInt32Number kExact = cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE;
        m_toLab = cmsCreateTransform(screen, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, kExact);
        m_fromLab = cmsCreateTransform(lab, TYPE_Lab_DBL, screen, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, kExact);
        cmsCloseProfile(lab);
        cmsCloseProfile(screen);
        built = m_toLab && m_fromLab;
    }
    if (!built) {
        Release();
        throw Error("SoftProof: LittleCMS cannot take the table.");
    }
}

SoftProof::~SoftProof() { Release(); }

void SoftProof::Release() {
    if (m_fromLab) cmsDeleteTransform(m_fromLab);
    if (m_toLab) cmsDeleteTransform(m_toLab);
    if (m_aToB) cmsPipelineFree(m_aToB);
    m_fromLab = m_toLab = nullptr;
    m_aToB = nullptr;
}

void SoftProof::DeviceToLab(double* lab, const double* device) const {
    const cmsFloat32Number in[3] = {cmsFloat32Number(device[0] * kInv255), cmsFloat32Number(device[1] * kInv255),
                                    cmsFloat32Number(device[2] * kInv255)};
    cmsFloat32Number out[3];
    cmsPipelineEvalFloat(in, out, m_aToB);
    // The table's output on the 16-bit scale, back in its own encoding.
    double units[3];
    // LittleCMS returns fractions of the 16-bit range; since 8-bit entries were stored as e x 257,
    // the fraction x 255 gives 8-bit units. Example: 0.5 in an 8-bit table gives a = 127.5 - 128 =
    // -0.5.
    for (int i = 0; i < 3; ++i) units[i] = m_sixteen ? out[i] * 65535.0 : out[i] * 255.0;
    TableUnitsToLab(lab, units, m_sixteen);
}

void SoftProof::ScreenToLab(double* lab, const uint8_t* rgb) const { cmsDoTransform(m_toLab, rgb, lab, 1); }

void SoftProof::LabToScreen(uint8_t* rgb, const double* lab) const { cmsDoTransform(m_fromLab, lab, rgb, 1); }
