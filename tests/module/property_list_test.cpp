/*
 * Checks the module's property list: the exact bytes PluginPropertyList returns, that
 * ReadPropertyList recovers all six properties from them, and that truncated or inflated lists are
 * refused. The layout is an 8-byte header whose second word is the count 6. Each property then has
 * a 16-byte head built by PROPERTY, followed by its value padded to a multiple of four: for
 * example, 7 bytes of category become 8 and 11 bytes of entry point become 12.
 */
#include "resources/property_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// vendor '8BIM' and key as little-endian numbers, id 0, length.
#define PROPERTY(key, length) 'M', 'I', 'B', '8', key[3], key[2], key[1], key[0], 0, 0, 0, 0, length, 0, 0, 0

const std::vector<uint8_t> kExpected = {
    0, 0, 0, 0, 6, 0, 0, 0,
    PROPERTY("kind", 4), 'M', 'F', 'B', '8',
    PROPERTY("name", 8), 7, 'V', 'e', 'l', 'm', 'o', 'r', 'a',
    PROPERTY("catg", 7), 6, 'K', 'o', 'r', 'v', 'i', 'd', 0,
    PROPERTY("vers", 4), 0x05, 0x00, 0x01, 0x00,
    PROPERTY("wx86", 11), 'P', 'l', 'u', 'g', 'i', 'n', 'M', 'a', 'i', 'n', 0, 0,
    PROPERTY("enbl", 5), 't', 'r', 'u', 'e', 0, 0, 0, 0,
};

}  // namespace

TEST(PropertyList, BytesAreTheSixPropertiesLittleEndian) {
    uint32_t size = 0;
    const uint8_t* bytes = PluginPropertyList(&size);
    ASSERT_EQ(size, kExpected.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + size), kExpected);
}

TEST(PropertyList, ReadsBackWhatTheModuleWrites) {
    PluginProperties p;
    ASSERT_TRUE(ReadPropertyList(PropertyListBytes(), p));
    EXPECT_EQ(p.kind, 0x3842464Du);  // '8BFM'
    EXPECT_EQ(p.name, "Velmora");
    EXPECT_EQ(p.category, "Korvid");
    EXPECT_EQ(p.version, 0x00010005u);
    EXPECT_EQ(p.entryPoint, "PluginMain");
    EXPECT_EQ(p.enable, "true");
}

TEST(PropertyList, MalformedListsAreRefusedWithoutReadingPastTheEnd) {
    const std::span<const uint8_t> whole = PropertyListBytes();
    PluginProperties p;
    // Every cut before the last property's value ends is refused.
    for (std::size_t n = 0; n < whole.size() - 8; ++n)
        EXPECT_FALSE(ReadPropertyList(whole.first(n), p)) << n;

    std::vector<uint8_t> bytes(whole.begin(), whole.end());
    // Byte 4 is the low byte of the count, so the list claims 255 properties while holding only
    // six.
    bytes[4] = 0xFF;  // count far beyond the data
    EXPECT_FALSE(ReadPropertyList(bytes, p));
    bytes = {whole.begin(), whole.end()};
    // Offset 8 skips the header and 12 skips the first property's vendor, key and id, so bytes 20
    // to 23 hold its length. 0xFF and 0x7F turn the 4 into 0x7F0000FF.
    bytes[8 + 12] = 0xFF;  // first value's length beyond the data
    bytes[8 + 15] = 0x7F;
    EXPECT_FALSE(ReadPropertyList(bytes, p));
}
