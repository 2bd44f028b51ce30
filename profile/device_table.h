#pragma once
// Which table of a profile the editors change.
#include <cstdint>

#include "profile/icc_signatures.h"

// The PCS-to-device tag that a rendering intent selects: 'B2A1' for
// relative and absolute colorimetric, 'B2A2' for saturation, 'B2A0' for
// perceptual and every intent the format does not define.
uint32_t DeviceTableSig(uint32_t renderingIntent);
