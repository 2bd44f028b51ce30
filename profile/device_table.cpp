/*
 * Maps a rendering intent to the PCS-to-device tag it selects, and that tag to the device-to-PCS
 * tag of the same intent.
 */
#include "profile/device_table.h"

uint32_t DeviceTableSig(uint32_t renderingIntent) {
    switch (renderingIntent) {
        case 1:
        case 3: return icSigBToA1Tag;
        case 2: return icSigBToA2Tag;
        default: return icSigBToA0Tag;
    }
}

uint32_t IntentAToBSig(uint32_t deviceTableSig) {
    switch (deviceTableSig) {
        case icSigBToA1Tag: return icSigAToB1Tag;
        case icSigBToA2Tag: return icSigAToB2Tag;
        default: return icSigAToB0Tag;
    }
}
