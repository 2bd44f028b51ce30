#pragma once
// Byte reversal between the file's big-endian numbers and the host's
// little-endian ones. Fields inside tag data need not be aligned, so every
// access goes through memcpy.
#include <cstdint>
#include <cstring>

inline uint32_t SwapLong(uint32_t v) { return __builtin_bswap32(v); }
inline uint16_t SwapShort(uint16_t v) { return __builtin_bswap16(v); }

inline uint32_t LoadLong(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline uint16_t LoadShort(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
inline void StoreLong(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
inline void StoreShort(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }

// Big-endian reads of file bytes.
inline uint32_t LoadBigLong(const uint8_t* p) { return SwapLong(LoadLong(p)); }
inline void StoreBigLong(uint8_t* p, uint32_t v) { StoreLong(p, SwapLong(v)); }

// n consecutive numbers in place; n = 0 does nothing.
inline void SwapLongs(uint8_t* p, uint64_t n) {
    for (uint64_t i = 0; i < n; ++i, p += 4) StoreLong(p, SwapLong(LoadLong(p)));
}
inline void SwapShorts(uint8_t* p, uint64_t n) {
    for (uint64_t i = 0; i < n; ++i, p += 2) StoreShort(p, SwapShort(LoadShort(p)));
}
