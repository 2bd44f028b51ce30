/*
 * Tests Swapdata, which converts tag blocks in place between file (big-endian) order and host
 * order, field by field according to each tag's type, and records the state in hostOrder.
 * ReadProfile leaves the blocks in host order, so the tests compare them with the raw file bytes.
 * A converted field reads as its big-endian value through host loads; an unconverted field keeps
 * its file bytes. Other cases check the size computed for textDescription, the exact table bounds
 * of lut16, and that bodies whose counts run past their block are refused before any block is
 * converted.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "profile/byte_order.h"
#include "profile/icc_profile.h"
#include "tests/profile/profile_test_support.h"

using namespace testing_support;
using fixture::Body;

namespace {

// Copies each tag's bytes, so a later state can be compared after the in-place conversion.
std::vector<Bytes> Blocks(const icDataClass& p) {
    std::vector<Bytes> blocks;
    for (uint32_t i = 0; i < p.tagList.count; ++i)
        blocks.emplace_back(p.tagData[i], p.tagData[i] + p.tagList.tags[i].size);
    return blocks;
}

// A profile with one tag holding `block`.
void ReadOneTag(icDataClass& p, const ScratchDir& dir, const Bytes& block) {
    fixture::Profile built;
    built.Add("test", block);
    ReadBuilt(p, dir, fixture::Build(built));
}

TEST(SwapTagData, ConvertingBackGivesTheFileBytesOfEveryType) {
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile(Fixture("every_type.icm").c_str()));
    const Bytes file = ReadBytes(Fixture("every_type.icm"));
    const std::vector<Bytes> host = Blocks(p);

    // Swapdata toggles: this call returns the blocks to file order, so each must equal the file's
    // bytes at its tag's offset.
    p.Swapdata(p.tagList, p.tagData);
    EXPECT_FALSE(p.hostOrder);
    for (uint32_t i = 0; i < p.tagList.count; ++i) {
        const icTag& tag = p.tagList.tags[i];
        EXPECT_EQ(0, std::memcmp(p.tagData[i], file.data() + tag.offset, tag.size)) << SigToText(tag.sig);
    }
    // A second call must restore host order exactly.
    p.Swapdata(p.tagList, p.tagData);
    EXPECT_TRUE(p.hostOrder);
    EXPECT_EQ(Blocks(p), host);
}

// Which fields each type converts: a field listed as host order reads as
// its value; one listed as file order still holds its big-endian bytes.
TEST(SwapTagData, EachTypeConvertsItsListedFields) {
    icDataClass p;
    ASSERT_TRUE(p.ReadProfile(Fixture("every_type.icm").c_str()));
    const Bytes file = ReadBytes(Fixture("every_type.icm"));
    const struct {
        const char* sig;
        std::size_t offset;
        int width;  // 2 or 4 bytes
        bool converted;
    } cases[] = {
        {"wtpt", 8, 4, true},     {"wtpt", 16, 4, true},    {"wtpt", 20, 4, false},  // second XYZ stays
        {"bfd ", 12, 2, true},    {"bfd ", 16, 4, true},    {"bfd ", 24, 2, true},
        {"chrm", 10, 2, true},    {"chrm", 32, 4, true},    {"crdi", 20, 4, true},
        {"crdi", 41, 4, true},    {"bTRC", 20, 2, true},    {"ps2i", 8, 4, true},
        {"ps2i", 12, 4, false},   {"devs", 16, 4, true},    {"calt", 18, 2, true},
        {"meas", 32, 4, true},    {"view", 32, 4, true},    {"A2B0", 44, 4, true},
        {"A2B0", 48, 4, false},   {"B2A0", 50, 2, true},    {"B2A0", 52, 2, true},
        {"ncl2", 16, 4, true},    {"ncl2", 84, 4, false},   {"ncl2", 116, 2, true},
        {"ncl2", 126, 2, true},   {"ncol", 8, 4, false},    {"pseq", 28, 4, true},
        {"pseq", 40, 4, true},    {"resp", 12, 4, true},    {"resp", 24, 4, true},
        {"resp", 76, 4, true}, {"resp", 80, 2, true},    {"scrd", 36, 4, true},    {"tech", 8, 4, true},
        {"sf32", 8, 4, false},    {"ui16", 8, 2, false},    {"ui64", 12, 4, false},
        {"zzzz", 8, 4, false},
    };
    for (const auto& c : cases) {
        uint32_t i = 999;
        // IccSig takes a reference to a five-char array, so the four letters and their terminator
        // are passed through a cast.
        ASSERT_TRUE(p.FindTag(IccSig(reinterpret_cast<const char(&)[5]>(*c.sig)), i)) << c.sig;
        const uint8_t* host = p.tagData[i] + c.offset;
        const uint8_t* big = file.data() + p.tagList.tags[i].offset + c.offset;
        // bigValue is the field's value as the file means it; for 2-byte fields, swapping a host
        // load gives the same value.
        const uint32_t bigValue = c.width == 4 ? LoadBigLong(big) : SwapShort(LoadShort(big));
        const uint32_t hostValue = c.width == 4 ? LoadLong(host) : LoadShort(host);
        // A converted field must read as the value; an unconverted one still holds file bytes. For
        // example, a 4-byte value of 1 left unconverted reads as 0x01000000 on a little-endian
        // host.
        const uint32_t expected = c.converted ? bigValue : (c.width == 4 ? SwapLong(bigValue) : SwapShort(uint16_t(bigValue)));
        EXPECT_EQ(hostValue, expected) << c.sig << " at " << c.offset;
    }
}

TEST(SwapTagData, Lut16ConvertsExactlyItsTables) {
    // i = 3, o = 4, g = 33, n = m = 256: 768 + 143748 + 1024 values.
    Bytes block = fixture::Lut16(3, 4, 33, 256, 256);
    // A 52-byte lut16 header comes before the tables: 768 + 143748 + 1024 = 145540 two-byte
    // values.
    ASSERT_EQ(block.size(), 52u + 2 * 145540);
    block.push_back(0x12);  // two bytes past the tables stay in file order
    block.push_back(0x34);
    ScratchDir dir;
    icDataClass p;
    ReadOneTag(p, dir, block);
    const uint8_t* data = p.tagData[0];
    // The builder's values rise by 0x0101 from 0x0102, so correct first and last values show the
    // whole table range was converted.
    EXPECT_EQ(LoadShort(data + 52), 0x0102);
    const uint16_t last = uint16_t(0x0102 + 145539 * 0x0101);
    EXPECT_EQ(LoadShort(data + 52 + 2 * 145539), last);
    // Bytes past the computed end of the tables must not be swapped.
    EXPECT_EQ(data[52 + 2 * 145540], 0x12);
    EXPECT_EQ(data[53 + 2 * 145540], 0x34);
}

TEST(SwapTagData, TextDescriptionSizeCountsAsciiAndUnicode) {
    const struct {
        fixture::Bytes block;
        uint32_t size;
    } cases[] = {
        {fixture::TextDescription("abcd"), 95},          // A = 5, U = 0
        {fixture::TextDescription("ab", u"xyz"), 101},   // A = 3, U = 4
    };
    for (const auto& c : cases) {
        icDataClass p;
        Bytes block = c.block;
        // The returned size is 90 + A + 2 × U: 90 + 5 = 95, and 90 + 3 + 8 = 101. With true, this
        // file-order block is converted to host order, so its type signature then reads as a host
        // value.
        EXPECT_EQ(p.icTextDescription_Swapbytes(block, true), c.size);
        EXPECT_EQ(LoadLong(block.data()), icSigTextDescriptionType);
    }
}

TEST(SwapTagData, UnicodeWithoutTerminatorStopsAtItsCount) {
    Body b("desc");
    // The Unicode count is 2 and both units are non-zero, so the converter must stop at the count
    // rather than look for a zero unit.
    b.U32(2).Text("a", 2).U32(0).U32(2).U16('x').U16('y');  // no zero unit
    b.U16(0x0102).U8(0).Zeros(67);
    ScratchDir dir;
    icDataClass p;
    ReadOneTag(p, dir, b);
    // Unicode units start at 22, after the type, the reserved bytes, the ASCII count, 2 ASCII
    // bytes, the language code and the Unicode count, so 'y' sits at 24.
    EXPECT_EQ(LoadShort(p.tagData[0] + 24), 'y');
    EXPECT_EQ(LoadShort(p.tagData[0] + 26), 0x0102);  // ScriptCode code converted once
}

TEST(SwapTagData, ResponseCurvesWithEightChannelsConvert) {
    Body b("rcs2");
    // Eight channels, one measurement, and that measurement's offset of 16, just past the type,
    // reserved bytes, the two counts and this offset.
    b.U16(8).U16(1).U32(16).U32(0x6D6E7431);
    for (int c = 0; c < 8; ++c) b.U32(1);
    for (int c = 0; c < 8; ++c) b.U32(0x100).U32(0x200).U32(0x300);
    for (int c = 0; c < 8; ++c) b.U16(uint16_t(c + 1)).U16(0).U32(0x10000);
    ScratchDir dir;
    icDataClass p;
    ReadOneTag(p, dir, b);
    EXPECT_EQ(LoadLong(p.tagData[0] + 16), 0x6D6E7431u);
    // After the measurement signature come eight 4-byte counts (32 bytes) and eight 12-byte XYZ
    // values (96 bytes); the eighth channel's 8-byte response begins with its device value, 8.
    EXPECT_EQ(LoadShort(p.tagData[0] + 16 + 4 + 32 + 96 + 7 * 8), 8);
}

Bytes Shortened(Bytes block, std::size_t by) {
    // Clamps at zero, so shortening a block by more than its length gives an empty block.
    block.resize(block.size() > by ? block.size() - by : 0);
    return block;
}

// Counts that reach past the block are refused before any tag changes.
TEST(SwapTagData, BodiesReachingPastTheirBlockAreRefused) {
    // Each body's counts or fixed layout need more bytes than its block holds; the last block is
    // shorter than a type signature.
    const Bytes cases[] = {
        Body("curv").U32(3).U16(1).U16(2),
        Body("bfd ").U32(1).U16(1).U32(9),
        Body("chrm").U16(2).U16(0).U32(1).U32(2).U32(3),
        Body("crdi").U32(1).U8(0).U32(100).Zeros(3),
        Body("XYZ ").U32(1).U32(2),
        Body("dtim").U16(1),
        Body("meas").Zeros(24),
        Body("mft1").U8(3).U8(3).U8(2).U8(0).Zeros(30),
        Shortened(fixture::Lut16(3, 3, 2, 2, 2), 2),
        Body("mft2").U8(255).U8(255).U8(255).U8(0).Zeros(40),
        Body("ncl2").U32(0).U32(1).U32(0xFFFFFFF0).Zeros(64 + 40),
        Body("pseq").U32(1).Zeros(16),
        Body("scrn").U32(0).U32(2).Zeros(12),
        Body("sig "),
        Body("rcs2").U16(1).U16(3).U32(0),
        Body("data"),
        Bytes{'X', 'Y'},
    };
    for (const Bytes& block : cases) {
        fixture::Profile built;
        // A valid curve goes first, so the test can show it was not converted before the bad tag
        // was found.
        built.Add("good", fixture::Curve({1, 2, 3}));
        built.Add("bad ", block);
        ScratchDir dir;
        WriteBytes(dir / "bad.icm", fixture::Build(built));
        icDataClass p;
        const std::string raised = RaisedText([&] { p.ReadProfile((dir / "bad.icm").c_str()); });
        // The first two bytes of the block name the failing case.
        EXPECT_EQ(raised, "ERROR: data overflows tag size") << std::string(block.begin(), block.begin() + 2);
        // The good curve before it was left in file order too.
        EXPECT_FALSE(p.hostOrder);
        EXPECT_EQ(LoadBigLong(p.tagData[0]), icSigCurveType);
    }
}

}  // namespace
