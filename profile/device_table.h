#pragma once
// Which table of a profile the editors change.
#include <cstdint>

#include "profile/icc_signatures.h"

// The PCS-to-device tag that a rendering intent selects: 'B2A1' for
// relative and absolute colorimetric, 'B2A2' for saturation, 'B2A0' for
// perceptual and every intent the format does not define.
uint32_t DeviceTableSig(uint32_t renderingIntent);

// The device-to-PCS tag of the same intent as the PCS-to-device tag
// `deviceTableSig`: 'A2B0' beside 'B2A0', 'A2B1' beside 'B2A1', 'A2B2'
// beside 'B2A2'.
uint32_t IntentAToBSig(uint32_t deviceTableSig);
