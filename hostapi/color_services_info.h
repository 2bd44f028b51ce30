#pragma once
// The host's colour services record and callback. Our own layout: the
// record carries its own size, so a host can tell versions apart.
#include <cstdint>

enum HostColorSpace : int16_t {
    kSpaceRGB = 0, kSpaceHSB = 1, kSpaceCMYK = 2, kSpaceLab = 3,
    kSpaceGray = 4, kSpaceHSL = 5, kSpaceXYZ = 6,
};

enum : int16_t { kColorServicesConvert = 1 };

struct ColorServicesInfo {
    int32_t infoSize;             // sizeof(ColorServicesInfo)
    int16_t selector;             // kColorServicesConvert
    int16_t sourceSpace;
    int16_t resultSpace;          // -1 until set
    uint8_t resultInGamut;        // set by the host, not read by the plug-in
    uint8_t reserved;
    int16_t colorComponents[4];
    void* reservedSourceSpaceInfo;
    void* reservedResultSpaceInfo;
    void* selectorParameter;
};

// Returns 0 when the conversion succeeded.
using ColorServicesProc = int16_t (*)(ColorServicesInfo* info);
