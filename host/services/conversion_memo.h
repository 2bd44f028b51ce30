#pragma once
// Answers of one colour conversion remembered by their full input. A
// conversion through LittleCMS's double-precision transforms costs far more
// than a look-up, and the preview asks for the same colours paint after
// paint; a remembered answer is the very answer computed before, so
// nothing is approximated.
//
// Open addressing with linear probing over 64-bit keys (the four input
// components). The table doubles while it fills, up to kMaxSlots; a full
// table at that size starts afresh, so memory stays bounded.
#include <cstddef>
#include <cstdint>
#include <vector>

class ConversionMemo {
public:
    static constexpr std::size_t kMaxSlots = std::size_t{1} << 20;  // 16 MB

    // The key of four components.
    static uint64_t Key(const int16_t* components) {
        uint64_t key = 0;
        for (int i = 0; i < 4; ++i) key |= uint64_t(uint16_t(components[i])) << (16 * i);
        return key;
    }

    // True, with `out` set to the four kept components, when `key` is known.
    bool Find(uint64_t key, int16_t* out) const;
    // Keeps `answer` (four components) for `key`.
    void Keep(uint64_t key, const int16_t* answer);
    void Clear();

    std::size_t Count() const { return m_count; }

private:
    // All components -1: never kept, as it marks an empty slot.
    static constexpr uint64_t kEmpty = ~uint64_t{0};
    static constexpr int kFirstBits = 10;
    struct Slot {
        uint64_t key, answer;
    };

    std::size_t Home(uint64_t key) const { return std::size_t((key * 0x9E3779B97F4A7C15u) >> (64 - m_bits)); }
    // The index of the key's slot, or of the empty slot where it belongs.
    std::size_t Probe(uint64_t key) const;
    void Resize(int bits);

    std::vector<Slot> m_slots;
    int m_bits = 0;
    std::size_t m_count = 0;
};
