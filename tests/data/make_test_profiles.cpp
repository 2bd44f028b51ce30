// Writes the hand-built test profiles: one tag of every type, shared and
// scattered layouts, and a malformed file for every read failure.
// Usage: make_test_profiles OUTPUT_DIR   (scripts/make_fixtures runs it)
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/data/profile_builder.h"

using namespace fixture;
namespace fs = std::filesystem;

namespace {

// Set once in main before any Save runs; every file is written below it.
fs::path outDir;

// Writes one fixture, creating its folders first. Any failure to open, write fully or close prints
// the system error and ends the program with status 1, so no run finishes with a partial set.
void Save(const std::string& name, const Bytes& bytes) {
    const fs::path path = outDir / name;
    fs::create_directories(path.parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

// Builds a two-entry sequence tag. Each entry holds fixed device fields followed by two embedded
// descriptions. The first has a Unicode part and an odd ASCII length; the second has only ASCII.
Bytes ProfileSequence(std::string_view firstModel, std::string_view secondModel) {
    Body b("pseq");
    b.U32(2);
    for (std::string_view model : {firstModel, secondModel}) {
        b.U32(Sig("KRVD")).U32(0x1234).U32(0).U32(1).U32(Sig("fscn"));
        b.U32(Sig("desc")).U32(0);
        AppendTextDescription(b, "Korvid", u"Kv");  // ASCII count 7: odd length
        b.U32(Sig("desc")).U32(0);
        AppendTextDescription(b, model);
    }
    return b;
}

// Builds a response-curve tag with two measurement structures that use the same channel count and
// the same number of measurements per channel.
Bytes ResponseCurves(uint16_t channels, uint32_t numbersPerChannel) {
    Body b("rcs2");
    b.U16(channels).U16(2);
    // 4 bytes for the structure's signature, 16 per channel for its count and three values, and 8
    // per measurement. For 3 channels with 2 each: 4 + 48 + 48 = 100.
    const uint32_t structure = 4 + 16 * channels + 8 * channels * numbersPerChannel;
    // The two offsets place the first structure right after the 20 bytes written before it, and
    // the second structure directly after the first. For 3 channels with 2 each, the offsets are
    // 20 and 120.
    b.U32(20).U32(20 + structure);
    for (int k = 0; k < 2; ++k) {
        b.U32(Sig(k == 0 ? "StaA" : "StaE"));
        for (int c = 0; c < channels; ++c) b.U32(numbersPerChannel);
        for (int c = 0; c < channels; ++c) b.U32(0x00007AE1 + c).U32(0x00008000).U32(0x00009000);
        for (uint32_t n = 0; n < channels * numbersPerChannel; ++n)
            b.U16(uint16_t(0x0100 + n)).U16(0).U32(0x00010000 + n);
    }
    return b;
}

// One tag of each type the reader handles, plus an unknown type signature, so that every parse
// path is exercised once.
Profile EveryType() {
    Profile p;
    p.Add("desc", TextDescription("Every tag type", u"Every"));
    p.Add("cprt", TextType("No copyright, test data"));
    p.Add("wtpt", Body("XYZ ").U32(0xF6D6).U32(0x10000).U32(0xD32D).U32(0x1111).U32(0x2222).U32(0x3333));
    p.Add("bfd ", Body("bfd ").U32(2).U16(0x0102).U16(0x0304).U32(3).U16(5).U16(6).U16(7).Text("ucr", 4));
    p.Add("chrm", Body("chrm").U16(3).U16(1).U32(0xA3D7).U32(0x547B).U32(0x4CCD).U32(0x9999).U32(0x2666).U32(0x0F5C));
    {
        Body b("crdi");
        for (std::string_view s : {"Printer", "P", "RC", "Sat", "AC"}) b.U32(uint32_t(s.size() + 1)).Text(s, s.size() + 1);
        p.Add("crdi", b);
    }
    // Curves with no entries, one entry and five entries cover each form a curve tag can take.
    p.Add("rTRC", Curve({}));
    p.Add("gTRC", Curve({0x0233}));
    p.Add("bTRC", Curve({0, 0x1000, 0x4000, 0x9000, 0xFFFF}));
    p.Add("ps2i", Body("data").U32(1).Text("binary", 7));
    p.Add("devs", Body("devs").U32(1).U32(0x01020304).U32(0x05060708));
    p.Add("calt", Body("dtim").U16(2024).U16(5).U16(6).U16(7).U16(8).U16(9));
    p.Add("meas", Body("meas").U32(1).U32(0x100).U32(0x200).U32(0x300).U32(2).U32(0x10000).U32(1));
    p.Add("view", Body("view").U32(0xF6D6).U32(0x10000).U32(0xD32D).U32(0x100).U32(0x200).U32(0x300).U32(1));
    p.Add("A2B0", Lut8(3, 3, 2));
    p.Add("B2A0", Lut16(3, 3, 3, 2, 2));
    {
        Body b("ncl2");
        b.U32(0x10).U32(2).U32(3).Text("Kv ", 32).Text(" gloss", 32);
        for (std::string_view name : {"Red", "Blue"}) {
            b.Text(name, 32);
            for (int v = 0; v < 6; ++v) b.U16(uint16_t(0x1001 * (v + 1)));
        }
        p.Add("ncl2", b);
    }
    p.Add("ncol", Body("ncol").U32(0x01020304).U32(0x05060708));
    p.Add("pseq", ProfileSequence("Model A", "Odd model"));
    p.Add("resp", ResponseCurves(3, 2));
    p.Add("scrd", Body("scrn").U32(1).U32(2).U32(0x3C0000).U32(0x2D0000).U32(1).U32(0x3C0000).U32(0x4B0000).U32(2));
    p.Add("tech", Body("sig ").U32(Sig("ijet")));
    p.Add("sf32", Body("sf32").U32(0x00010000).U32(0xFFFF0000));
    p.Add("uf32", Body("uf32").U32(0x00018000));
    p.Add("ui08", Body("ui08").U8(1).U8(2).U8(3).U8(4).U8(5));
    p.Add("ui16", Body("ui16").U16(0x0102).U16(0x0304));
    p.Add("ui32", Body("ui32").U32(0x01020304));
    p.Add("ui64", Body("ui64").U32(0x01020304).U32(0x05060708));
    p.Add("zzzz", Body("zzzz").U32(0xDEADBEEF).U8(1));
    return p;
}

// Groups of tags that share one block, blocks out of table order with gaps,
// and alignment bytes after the last block.
Profile SharedGroups() {
    Profile p;
    p.header.renderingIntent = 1;
    p.Add("desc", TextDescription("Shared groups"));
    // Add returns the index of the block it stores, and Share points a further tag at that same
    // block, so three signatures refer to one piece of data.
    const std::size_t a2b = p.Add("A2B0", Lut16(3, 3, 2, 2, 2));
    p.Share("A2B1", a2b);
    p.Share("A2B2", a2b);
    const std::size_t b2a = p.Add("B2A0", Lut16(3, 3, 3, 2, 2));
    p.Share("B2A1", b2a);
    p.Share("B2A2", b2a);
    const std::size_t trc = p.Add("rTRC", Curve({0x0100, 0x8000, 0xFF00}));
    p.Share("gTRC", trc);
    p.Share("bTRC", trc);
    p.Add("cprt", TextType("Odd"));
    return p;
}

// A2B0 and A2B2 share a block, A2B1 holds data of its own; B2A0 and B2A1
// share, B2A2 does not.
Profile PartlyShared() {
    Profile p;
    p.header.renderingIntent = 1;
    const std::size_t a2b = p.Add("A2B0", Lut16(3, 3, 2, 2, 2));
    Bytes own = Lut16(3, 3, 2, 2, 2);
    // Flipping one byte makes the data differ from A2B0's, so A2B1 gets its own block instead of
    // being shared.
    own[60] ^= 0xFF;
    p.Add("A2B1", own);
    p.Share("A2B2", a2b);
    const std::size_t b2a = p.Add("B2A0", Lut16(3, 3, 2, 2, 2));
    p.Share("B2A1", b2a);
    Bytes other = Lut16(3, 3, 2, 2, 2);
    other[70] ^= 0xFF;
    p.Add("B2A2", other);
    return p;
}

// The minimal profile most fixtures start from. An empty description leaves out the desc tag, so a
// caller can add a malformed desc without a duplicate.
Profile Small(std::string_view description) {
    Profile p;
    if (!description.empty()) p.Add("desc", TextDescription(description));
    p.Add("cprt", TextType("Test"));
    p.Add("B2A0", Lut16(3, 3, 2, 2, 2));
    return p;
}

// Takes a copy, so the good bytes passed in stay intact for the next cut.
Bytes Truncated(Bytes bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}

void Malformed() {
    const Bytes good = Build(Small("Good"));
    // Shorter than the 128-byte header.
    Save("bad/short_header.icm", Truncated(good, 100));
    // A complete header but no room for the tag count.
    Save("bad/no_tag_count.icm", Truncated(good, 128));
    // The 128-byte header, the 4-byte count and two full 12-byte directory entries, then 5 bytes
    // of the third entry.
    Save("bad/short_tag_directory.icm", Truncated(good, 132 + 12 * 2 + 5));
    Save("bad/truncated_tag_data.icm", Truncated(good, good.size() - 10));
    {
        Profile p = Small("Version four");
        p.header.version = 0x04200000;
        Save("bad/version_4.icm", Build(p));
    }
    {
        Profile p;
        // One more than a hundred tags, each of them valid on its own.
        for (int i = 0; i < 101; ++i) p.Add("ui08", Body("ui08").U8(uint8_t(i)));
        Save("bad/too_many_tags.icm", Build(p));
    }
    {
        Profile p = Small("");
        // Claims a 5000-character text while only 8 bytes follow.
        p.Add("desc", Body("desc").U32(5000).Text("long", 8));
        Save("bad/desc_overflow.icm", Build(p));
    }
    {
        Profile p = Small("Sequence");
        Bytes seq = ProfileSequence("Model A", "Model B");
        // A byte offset counted by hand from the layout ProfileSequence writes. It must be
        // recomputed if that layout or the model names change.
        const std::size_t secondStructure = 12 + 20 + 90 + 7 + 2 * 3;
        seq[secondStructure + 0] = 't';  // 'desc' becomes 'text'
        seq[secondStructure + 1] = 'e';
        seq[secondStructure + 2] = 'x';
        seq[secondStructure + 3] = 't';
        p.Add("pseq", seq);
        Save("bad/pseq_bad_embedded.icm", Build(p));
    }
    {
        Profile p = Small("Nine channels");
        p.Add("resp", ResponseCurves(9, 1));
        Save("bad/rcs2_nine_channels.icm", Build(p));
    }
    {
        Profile p = Small("Response overflow");
        Bytes resp = ResponseCurves(2, 1);
        // Raises a count inside the first structure far past the single measurement per channel
        // actually stored.
        resp[12 + 8 + 4 + 3] = 200;  // first structure's first measurement count
        p.Add("resp", resp);
        Save("bad/rcs2_overflow.icm", Build(p));
    }
    {
        Profile p = Small("Curve overflow");
        // Claims 1000 curve entries but stores two.
        p.Add("rTRC", Body("curv").U32(1000).U16(1).U16(2));
        Save("bad/curv_overflow.icm", Build(p));
    }
    {
        Profile p = Small("Tiny tag");
        // Two bytes, too short to hold even a four-byte type signature.
        p.Add("tiny", Bytes{'c', 'u'});
        Save("bad/tiny_tag.icm", Build(p));
    }
    {
        Profile p = Small("Lut overflow");
        Bytes lut = Lut8(3, 3, 2);  // only its matrix is converted, so it reads
        lut[10] = 33;               // 33 grid points claimed, 2 stored
        p.Add("B2A1", lut);
        Save("bad/lut_overflow.icm", Build(p));
    }
}

// Profiles for folder listing: names and extensions that differ in case, a missing description, a
// truncated file, a long description, a different device class and an .icc extension.
void Folder() {
    Save("folder/b.icm", Build(Small("beta")));
    Save("folder/A.icm", Build(Small("Alpha")));
    Save("folder/c.ICM", Build(Small("Gamma")));
    Save("folder/nodesc.icm", Build(Small("")));
    Save("folder/short.icm", Truncated(Build(Small("short")), 100));
    Save("folder/long_desc.icm", Build(Small(std::string(40, 'L') + std::string(40, 'M') + std::string(40, 'N'))));
    {
        Profile p = Small("Monitor");
        p.header.deviceClass = Sig("mntr");
        Save("folder/monitor.icm", Build(p));
    }
    Save("folder/extra.icc", Build(Small("Not an icm")));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_test_profiles OUTPUT_DIR\n", stderr);
        // Status 2 marks a usage error, as distinct from the status 1 that a failed write gives.
        return 2;
    }
    outDir = argv[1];
    Save("every_type.icm", Build(EveryType()));
    // Only this file is built with a layout argument, which gives it the out-of-order blocks, gaps
    // and trailing bytes described above SharedGroups.
    Save("shared_groups.icm", Build(SharedGroups(), {{4, 0, 2, 1, 3}, 6, 2}));
    Save("partly_shared.icm", Build(PartlyShared()));
    {
        Profile p = Small("Zero size");
        // A tag whose data is empty, kept out of the bad folder because it is written as a
        // readable profile.
        p.Add("zero", Bytes{});
        Save("zero_size_tag.icm", Build(p));
    }
    Malformed();
    Folder();
    return 0;
}
