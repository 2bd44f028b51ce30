#pragma once
// The filter host interface shared by the plug-in module and our filter
// host: the parameter block, its callbacks, result codes and image modes.
// Our own layout; a host and a module built from this header agree on it.
#include <cstddef>
#include <cstdint>

#include "hostapi/color_services_info.h"

// Codes a filter reports through PluginMain's result.
enum : int16_t {
    kResultErrorString = -30904,  // the message is in the block's errorString
    kResultCancelled = -128,      // the user cancelled; the host keeps the image
    kResultFailed = -1,           // any other failure
};

// The filter phases, as PluginMain's selector.
enum : int16_t {
    kSelectorAbout = 0,
    kSelectorParameters = 1,
    kSelectorPrepare = 2,
    kSelectorStart = 3,
    kSelectorContinue = 4,
    kSelectorFinish = 5,
};

// Image modes the plug-in knows; a host may send other numbers.
enum : int16_t {
    kModeGrayScale = 1,
    kModeRGB = 3,
    kModeCMYK = 4,
    kModeLab = 9,  // bytes L (0..255 for 0..100), a + 128, b + 128
};

// 16.16 fixed-point number.
using Fixed = int32_t;
constexpr Fixed kFixedOne = 0x10000;

struct HostPoint {
    int16_t v, h;
};

// Bottom and right lie just outside the area.
struct HostRect {
    int16_t top, left, bottom, right;
};

// A block of memory owned by the host, reached through the handle procedures.
using HostHandle = struct HostHandleBlock*;

struct HandleProcs {
    HostHandle (*newProc)(int32_t size);                    // null when none
    void (*disposeProc)(HostHandle handle);
    void* (*lockProc)(HostHandle handle, uint8_t moveHigh); // null when none
    void (*unlockProc)(HostHandle handle);                   // accepts an unlocked handle
};

// Interleaved pixels that displayPixels draws.
struct PixelMap {
    int32_t version;     // 1
    HostRect bounds;
    int32_t imageMode;
    int32_t rowBytes;
    int32_t colBytes;    // bytes from one pixel to the next
    int32_t planeBytes;  // bytes from one plane to the next within a pixel
    void* baseAddr;      // pixel (bounds.top, bounds.left)
    void* matte;         // unused: null
    void* masks;         // unused: null
};

// The error string: a length byte, up to 255 characters and a zero byte.
constexpr std::size_t kErrorStringSize = 257;

struct FilterRecord {
    HostPoint imageSize;  // rows (v) and columns (h)
    int16_t planes;
    HostRect filterRect;
    Fixed imageHRes;      // dots per inch, 16.16
    Fixed imageVRes;
    int16_t imageMode;
    uint8_t isFloating;

    // Requested areas and planes, written by the filter before advanceState.
    HostRect inRect;
    int16_t inLoPlane, inHiPlane;
    HostRect outRect;
    int16_t outLoPlane, outHiPlane;
    HostRect maskRect;
    Fixed inputRate;      // the reduction of inData and maskData
    Fixed maskRate;
    int16_t inputPadding; // value for pixels outside the image, 0..255
    int16_t outputPadding;
    int16_t maskPadding;

    // Buffers of the last request, filled by advanceState.
    void* inData;
    int32_t inRowBytes;
    void* outData;
    int32_t outRowBytes;
    void* maskData;       // null when the host has no mask
    int32_t maskRowBytes;

    int16_t inLayerPlanes;
    int16_t inTransparencyMask;

    uint8_t* errorString; // kErrorStringSize bytes, or null

    HandleProcs* handleProcs;
    int16_t (*advanceState)();  // 0: the buffers of the request are ready
    // Draws `source` clipped to `srcRect` with its top-left at (dstRow,
    // dstCol) of `deviceContext`, the host's drawing surface; 0 when drawn.
    int16_t (*displayPixels)(const PixelMap* source, const HostRect* srcRect, int32_t dstRow,
                             int32_t dstCol, void* deviceContext);
    ColorServicesProc colorServices;  // null when the host offers none

    // The host as its user knows it ("GIMP", "filterhost"), for the
    // module's messages that send the user back to it; null: unnamed.
    const char* hostName;
    // The X11 window the module's windows stay above (the host's image
    // window); 0 when there is none.
    uint64_t parentWindow;
};

// The module's entry: one call per phase. `data` is the host's word that
// keeps the parameter handle between calls.
using PluginEntryProc = void (*)(int16_t selector, FilterRecord* block, intptr_t* data,
                                 int16_t* result);
