#include "profile/device_table.h"

uint32_t DeviceTableSig(uint32_t renderingIntent) {
    switch (renderingIntent) {
        case 1:
        case 3: return icSigBToA1Tag;
        case 2: return icSigBToA2Tag;
        default: return icSigBToA0Tag;
    }
}
