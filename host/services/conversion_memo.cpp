/*
 * Keeps conversion answers in an open-addressed table of 64-bit keys. Find and Keep both start at
 * Home and walk slots with Probe; Keep inserts or overwrites, doubling the table through Resize,
 * which re-probes every kept slot, and once kMaxSlots is reached it clears the table instead.
 */
#include "host/services/conversion_memo.h"

#include <algorithm>

std::size_t ConversionMemo::Probe(uint64_t key) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = Home(key);
    while (m_slots[i].key != key && m_slots[i].key != kEmpty) i = (i + 1) & mask;
    return i;
}

bool ConversionMemo::Find(uint64_t key, int16_t* out) const {
    if (m_slots.empty() || key == kEmpty) return false;
    const Slot& s = m_slots[Probe(key)];
    if (s.key != key) return false;
    // Unpacks the answer the way Key packs it: component i comes from bits 16i to 16i+15.
    for (int i = 0; i < 4; ++i) out[i] = int16_t(uint16_t(s.answer >> (16 * i)));
    return true;
}

void ConversionMemo::Keep(uint64_t key, const int16_t* answer) {
    if (key == kEmpty) return;
    if (m_slots.empty()) Resize(kFirstBits);
    std::size_t i = Probe(key);
    if (m_slots[i].key == kEmpty) {
        // At most half full, so probes stay short.
        if ((m_count + 1) * 2 > m_slots.size()) {
            if (m_slots.size() < kMaxSlots)
                Resize(m_bits + 1);
            else
                Clear();
            // After a resize or a clear, the slot found earlier no longer belongs to the key, so
            // it is probed again.
            i = Probe(key);
        }
        ++m_count;
    }
    m_slots[i] = Slot{key, Key(answer)};
}

void ConversionMemo::Clear() {
    std::fill(m_slots.begin(), m_slots.end(), Slot{kEmpty, 0});
    m_count = 0;
}

void ConversionMemo::Resize(int bits) {
    std::vector<Slot> old = std::move(m_slots);
    m_bits = bits;
    m_slots.assign(std::size_t{1} << bits, Slot{kEmpty, 0});
    // The count is unchanged, and the new, larger table has room for every kept key.
    for (const Slot& s : old)
        if (s.key != kEmpty) m_slots[Probe(s.key)] = s;
}
