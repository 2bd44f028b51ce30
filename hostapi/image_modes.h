#pragma once
// The image modes a filter module takes, 8 bits per plane: Grayscale, RGB,
// CMYK and Lab, each with the colour space the colour services name it by.
#include <cstdint>

#include "hostapi/color_services_info.h"
#include "hostapi/host_interface.h"

struct ImageModeInfo {
    int32_t mode;      // kMode...
    int16_t space;     // kSpace...
    int planes;        // colour planes of a pixel
    uint8_t white[4];  // a white pixel's components
};

// The row of `imageMode`; nullptr for every mode not taken.
const ImageModeInfo* FindImageMode(int32_t imageMode);

// The colour space of `imageMode`; -1 for every mode not taken.
int16_t ImageModeSpace(int32_t imageMode);
