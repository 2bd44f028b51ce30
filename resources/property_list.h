#pragma once
// The plug-in property list (resource 16000): what a host reads to list the
// module before loading its code. Little-endian bytes:
//   int32 version 0, int32 count, then `count` properties, each
//   uint32 vendor '8BIM', uint32 key, int32 id 0, int32 length of the value,
//   the value, zero bytes up to the next multiple of 4.
// Four-character codes are 32-bit numbers whose big-endian bytes are the
// characters ('kind' is 0x6B696E64), stored little-endian like every number.
#include <cstdint>
#include <span>
#include <string>

constexpr int kPropertyListResource = 16000;

// The module's property list.
std::span<const uint8_t> PropertyListBytes();

// What a host needs of a property list.
struct PluginProperties {
    uint32_t kind = 0;        // '8BFM' for a filter
    std::string name;         // 'name'
    std::string category;     // 'catg'
    uint32_t version = 0;     // 'vers': major in the high, minor in the low 16 bits
    std::string entryPoint;   // 'wx86'
    std::string enable;       // 'enbl'
};

// Parses `bytes`; false when they are not a well-formed property list
// with a kind, a name, a category and an entry point.
bool ReadPropertyList(std::span<const uint8_t> bytes, PluginProperties& properties);

// Exported by the module: its property list, `*size` bytes long.
extern "C" const uint8_t* PluginPropertyList(uint32_t* size);
