#pragma once
// A lut8 or lut16 tag in memory: the record of its tables that evaluation
// reads. It owns nothing: its tables point either into a profile's tag data
// (a view filled by icDataClass::GetLutTag) or into the blocks of an
// OwnedLutTag (profile/owned_lut_tag.h).
#include <cstdint>

// Lab units: L 0..100, a and b -128..127.
typedef double LabColor[3];
// Up to four device channels (R, G, B or C, M, Y, K), each 0..255.
typedef double DeviceColor[4];

// A set of one-dimensional tables, table after table.
struct IccTable {
    uint8_t precision;   // 8 or 16
    uint8_t channels;    // number of tables
    uint32_t entries;    // entries per table (0 identity, 1 gamma, 2 range in curve operations)
    void* data;          // bytes for precision 8, host-order uint16 for precision 16
};

// The colour lookup table: first input channel varies slowest, the output
// values of one grid point lie together.
struct LutTable {
    uint8_t precision;
    uint8_t inputChannels;
    uint8_t outputChannels;  // at most 4
    int32_t gridPoints;
    void* data;
};

struct LutTag {
    uint8_t precision;       // 8 or 16; 0 for an empty record
    uint32_t tagSize;        // size of the tag's data block as the tag table lists it
    int32_t* matrix;         // nine s15Fixed16 numbers, row by row
    IccTable inputTable;
    LutTable clut;
    IccTable outputTable;
};
