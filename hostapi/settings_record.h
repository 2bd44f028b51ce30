/*
 * Lays out the settings file's record byte for byte. Reserved fields fill every gap, and static
 * asserts pin each field's offset and the total size, so a change to any field's size or order
 * stops the build instead of changing the file format.
 */
#pragma once
// The settings file's record, stored byte for byte as held in memory.
#include <cstddef>
#include <cstdint>

#include "hostapi/file_path_parts.h"

struct SettingsRecord {
    uint32_t marker;           // 0x01000000
    FilePathParts lastFile;
    uint8_t openLastFile;
    // Pads openLastFile's end at 1036 up to 1040, a multiple of 8, where the doubles start.
    uint8_t reserved1036[4];
    double sampleRGB[3];
    double sampleLab[3];
    double curveInput[3];
    // The three double arrays end at 1112; these two bytes carry the record to 1114, where
    // firstTimeMask is 2-aligned.
    uint8_t reserved1112;
    uint8_t reserved1113;
    uint16_t firstTimeMask;    // silenced first-time messages: bits 1, 2, 4
    uint8_t reserved1116[32];
    int32_t graphMode;         // 0 Output, 1 Difference
    int32_t curveQ;
    uint8_t snapToPoint;
    uint8_t channelMask;       // bit 1 R, bit 2 G, bit 4 B
    uint8_t reserved1158[2];
    // Covers everything before it, bytes 0 to 1159; reserved1164 then pads the record to 1168, a
    // multiple of the doubles' 8-byte alignment.
    uint32_t checksum;         // sum of bytes 0..1159 modulo 256
    uint8_t reserved1164[4];
};

// The curves editor's Q slider runs from 0 to this.
constexpr int32_t kMaxCurveQ = 30;

static_assert(sizeof(SettingsRecord) == 1168);
static_assert(offsetof(SettingsRecord, marker) == 0);
static_assert(offsetof(SettingsRecord, lastFile) == 4);
// FilePathParts holds only char arrays, so it adds no padding: drive is at 4 + 260 = 264.
static_assert(offsetof(SettingsRecord, lastFile.path) == 4);
static_assert(offsetof(SettingsRecord, lastFile.drive) == 264);
static_assert(offsetof(SettingsRecord, lastFile.dir) == 267);
static_assert(offsetof(SettingsRecord, lastFile.fname) == 523);
static_assert(offsetof(SettingsRecord, lastFile.ext) == 779);
// 4 + 1031 = 1035, right after lastFile.
static_assert(offsetof(SettingsRecord, openLastFile) == 1035);
static_assert(offsetof(SettingsRecord, reserved1036) == 1036);
static_assert(offsetof(SettingsRecord, sampleRGB) == 1040);
static_assert(offsetof(SettingsRecord, sampleLab) == 1064);
static_assert(offsetof(SettingsRecord, curveInput) == 1088);
static_assert(offsetof(SettingsRecord, reserved1112) == 1112);
static_assert(offsetof(SettingsRecord, reserved1113) == 1113);
static_assert(offsetof(SettingsRecord, firstTimeMask) == 1114);
static_assert(offsetof(SettingsRecord, reserved1116) == 1116);
// 1116 + 32 = 1148, already 4-aligned for the int32 fields.
static_assert(offsetof(SettingsRecord, graphMode) == 1148);
static_assert(offsetof(SettingsRecord, curveQ) == 1152);
static_assert(offsetof(SettingsRecord, snapToPoint) == 1156);
static_assert(offsetof(SettingsRecord, channelMask) == 1157);
static_assert(offsetof(SettingsRecord, reserved1158) == 1158);
static_assert(offsetof(SettingsRecord, checksum) == 1160);
static_assert(offsetof(SettingsRecord, reserved1164) == 1164);
