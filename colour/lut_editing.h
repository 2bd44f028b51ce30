#pragma once
// Editing a lut tag in place: rebuilding it to a neutral state, evaluating
// and setting points of its curves, and moving its CLUT towards a target.
// Curve values are on a 0..255 scale for both precisions (a 16-bit table
// stores value x 257). Failures are thrown as Error with the message text.
#include <cstdint>
#include <vector>

#include "profile/lut_tag.h"
#include "hostapi/color_services_info.h"

// Data colour space signatures a tag's CLUT can be rebuilt for.
inline constexpr uint32_t kColorSpaceRGB = 0x52474220;   // 'RGB '
inline constexpr uint32_t kColorSpaceCMYK = 0x434D594B;  // 'CMYK'

// Identity matrix, identity curves, and a CLUT holding the host's own
// Lab-to-device conversion of every grid point.
void InitLutTag(LutTag& tag, uint32_t colorSpace, ColorServicesProc colorServices);

// Fills every grid point (L slowest, b fastest) with the host's conversion
// of its Lab colour into `colorSpace` ('RGB ' or 'CMYK').
void InitLutTable(LutTable& clut, uint32_t colorSpace, ColorServicesProc colorServices);

// Identity curves: no change for 0 entries, gamma 1.0 for 1, the full range
// for 2, an identity ramp for more.
void InitIccTable(IccTable& table);

// Each channel's value (0..255) through its curve; `out` may equal `in`.
void ProcessIccTable(double* out, const double* in, const IccTable& table);

// Each channel chosen in `channelMask` (bit c for channel c) takes its value
// from `values` (0..255) at input x of 0..xMax; the other channels' curves
// are left as they are. Spread 0 sets the entries at the point; a larger
// spread lets the change fade along the curve, halving at a distance of
// entries / spread.
inline constexpr unsigned kEveryChannel = ~0u;
void SetIccTable(IccTable& table, const double* values, int x, int xMax, int spread,
                 unsigned channelMask = kEveryChannel);

// For each channel, the input (0..255) whose curve gives the output nearest
// `outputs`: the CLUT output that yields those device values. Among inputs
// equally near, the one nearest `start` wins. Inputs are tried in steps of
// 1/64; an output the curve never reaches gives the input of its nearest.
void FindIccTableInputs(const IccTable& table, const double* outputs, const double* start, double* inputs);

// FindIccTableInputs for many outputs of one table: the curves are sampled
// once, each search then only compares. Answers are those of
// FindIccTableInputs.
class IccTableInverse {
public:
    explicit IccTableInverse(const IccTable& table);
    void FindInputs(const double* outputs, const double* start, double* inputs) const;

private:
    unsigned m_channels;
    std::vector<double> m_samples;  // per step, one output per channel
};

// Moves the CLUT grid points around `gridPosition` (grid steps, as
// ProcessLutTag reports it) so the colour there gives about `target` instead
// of `current` (CLUT results, 0..255 per output channel).
void AdjustLutTable(const double* gridPosition, const double* target, const double* current,
                    LutTable& clut);

// The spot colour editors' way to reach a target: AdjustLutTable at most
// `passes` times, each followed by a fresh evaluation of `lab`, until every
// one of the first three CLUT outputs lies within its `tolerance` of
// `target`. `clutOut` holds the current CLUT output on entry and the last one
// on exit; `out`, when given, receives the tag's last device values.
void AdjustLutToTarget(const LutTag& tag, const double* lab, const double* gridPosition,
                       const double* target, const double* tolerance, int passes,
                       double* clutOut, double* out = nullptr);
