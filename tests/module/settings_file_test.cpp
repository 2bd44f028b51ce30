/*
 * Checks the settings file: a 1168-byte record guarded by a marker and a byte-sum checksum, read
 * and written as raw bytes. Damaged files are replaced by defaults, and single out-of-range values
 * are reset on their own. When the record names no last file, ReadSettings walks the given folders
 * in order, makes the first existing one the working directory, and points lastFile at its *.icm.
 * Each test gets its own temporary folder and has the working directory restored afterwards,
 * because reading may change it.
 */
#include "hostapi/settings_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <climits>
#include <filesystem>
#include <limits>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so the template must be a writable array; the
        // result points into it and is copied into root_ at once.
        char tmpl[] = "/tmp/velmora-settings-XXXXXX";
        root_ = mkdtemp(tmpl);
        file_ = root_ + "/tintwell.dat";
        // Saved so that TearDown can undo a folder search that made another directory current.
        oldCwd_ = fs::current_path();
    }
    void TearDown() override {
        fs::current_path(oldCwd_);
        fs::remove_all(root_);
    }

    std::string MakeFolder(const std::string& name) {
        fs::create_directories(root_ + "/" + name);
        return root_ + "/" + name + "/";
    }

    void WriteBytes(const void* data, std::size_t size) {
        std::ofstream(file_, std::ios::binary).write(static_cast<const char*>(data), std::streamsize(size));
    }

    // A record with a known last file, so reading searches no folder.
    static SettingsRecord ValidRecord() {
        // The marker and a checksum computed after every other field make the record pass the
        // reader's checks; the non-empty lastFile stops the folder search.
        SettingsRecord r{};
        r.marker = 0x01000000;
        SplitFilePath(r.lastFile, "/profiles/printer.icm");
        r.curveQ = 5;
        r.checksum = SettingsChecksum(r);
        return r;
    }

    SettingsRecord Read(std::span<const std::string> folders = {}) {
        SettingsRecord r;
        // A 0xCD fill shows any field ReadSettings leaves unset, instead of hiding it behind
        // zeros.
        std::memset(&r, 0xCD, sizeof r);
        ReadSettings(r, file_, folders);
        return r;
    }

    std::string root_, file_;
    fs::path oldCwd_;
};

// The defaults differ only in snap: a missing file gives snapToPoint 0, and a damaged file gives
// 1.
void ExpectDefaults(const SettingsRecord& r, uint8_t snap) {
    EXPECT_EQ(r.marker, 0x01000000u);
    EXPECT_EQ(r.curveQ, 5);
    EXPECT_EQ(r.snapToPoint, snap);
    EXPECT_EQ(r.openLastFile, 0);
    EXPECT_EQ(r.sampleLab[1], 0.0);
    EXPECT_EQ(r.graphMode, 0);
    EXPECT_EQ(r.channelMask, 0);
    EXPECT_EQ(r.firstTimeMask, 0);
}

}  // namespace

TEST_F(SettingsFile, ChecksumIsTheByteSumModulo256) {
    SettingsRecord r{};
    std::memset(&r, 0xFF, sizeof r);
    // With every byte 0xFF, the sum over the 1160 bytes before the checksum is 1160 × 255 =
    // 295800, and 295800 mod 256 = 120.
    EXPECT_EQ(SettingsChecksum(r), (1160u * 255u) % 256u);
    std::memset(&r, 0, sizeof r);
    r.marker = 0x01000000;
    r.reserved1164[0] = 9;  // after the checksum: not counted
    // The marker's bytes sum to 1, and the byte at offset 1164 lies past the summed range.
    EXPECT_EQ(SettingsChecksum(r), 1u);
}

TEST_F(SettingsFile, MissingFileGivesDefaultsWithSnapClear) {
    ExpectDefaults(Read(), 0);
}

TEST_F(SettingsFile, DamagedFilesGiveDefaultsWithSnapOn) {
    struct Case {
        const char* what;
        void (*damage)(SettingsRecord&, std::size_t& size);
    };
    // Each case breaks one check. graphMode 0 and channelMask 7 are set first so that the defaults
    // visibly replace them. Adding 256 keeps the checksum's low byte, which shows the whole stored
    // value is compared.
    const Case cases[] = {
        {"marker 00 00 00 02", [](SettingsRecord& r, std::size_t&) {
             r.marker = 0x02000000;
             r.checksum = SettingsChecksum(r);
         }},
        {"checksum above 255", [](SettingsRecord& r, std::size_t&) { r.checksum += 256; }},
        {"wrong checksum", [](SettingsRecord& r, std::size_t&) { r.graphMode = 1; }},
        {"file cut short", [](SettingsRecord&, std::size_t& size) { size = 600; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsRecord r = ValidRecord();
        r.graphMode = 0;
        r.channelMask = 7;
        std::size_t size = sizeof r;
        c.damage(r, size);
        WriteBytes(&r, size);
        ExpectDefaults(Read(), 1);
    }
}

TEST_F(SettingsFile, WriteThenReadGivesTheSameRecordReservedBytesIncluded) {
    SettingsRecord r{};
    auto* bytes = reinterpret_cast<uint8_t*>(&r);
    // The i*7+3 pattern puts distinct values into padding and reserved bytes, so memcmp shows
    // those bytes also survive the round trip.
    for (std::size_t i = 0; i < sizeof r; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    r.marker = 0x01000000;
    SplitFilePath(r.lastFile, "/home/user/profiles/printer.icm");
    r.openLastFile = 1;
    const double rgb[3] = {12.5, 0.0, 255.0}, lab[3] = {100.0, -128.0, 127.0}, curve[3] = {0.25, 254.75, 3.0};
    std::memcpy(r.sampleRGB, rgb, sizeof rgb);
    std::memcpy(r.sampleLab, lab, sizeof lab);
    std::memcpy(r.curveInput, curve, sizeof curve);
    r.firstTimeMask = 6;
    r.graphMode = 1;
    r.curveQ = 17;
    r.snapToPoint = 1;
    r.channelMask = 5;

    WriteSettings(r, file_);
    // The file holds exactly the record, and WriteSettings stores the checksum it computed back
    // into r.
    EXPECT_EQ(fs::file_size(file_), 1168u);
    EXPECT_EQ(r.checksum, SettingsChecksum(r));
    const SettingsRecord back = Read();
    EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0);
}

TEST_F(SettingsFile, ValuesOutOfRangeTakeTheirDefaultsAlone) {
    // Records with a valid checksum: only the value out of range changes.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    using Field = double (SettingsRecord::*)[3];
    const struct {
        Field field;
        int index;
        double value;
    } cases[] = {
        {&SettingsRecord::curveInput, 1, nan},     {&SettingsRecord::curveInput, 0, 255.5},
        {&SettingsRecord::curveInput, 2, -0.5},    {&SettingsRecord::sampleRGB, 2, inf},
        {&SettingsRecord::sampleRGB, 0, -1},       {&SettingsRecord::sampleRGB, 1, 1e300},
        {&SettingsRecord::sampleLab, 0, -inf},     {&SettingsRecord::sampleLab, 0, 100.5},
        {&SettingsRecord::sampleLab, 1, -128.5},   {&SettingsRecord::sampleLab, 2, 127.5},
        {&SettingsRecord::sampleLab, 2, nan},
    };
    // Every double starts at 20, valid in all three arrays, so the only bad value is the one the
    // case plants. The cases sit just outside 0 to 255 for curveInput and sampleRGB, 0 to 100 for
    // L, and −128 to 127 for a and b, or are not finite.
    for (const auto& c : cases) {
        SettingsRecord r = ValidRecord();
        for (Field f : {&SettingsRecord::curveInput, &SettingsRecord::sampleRGB, &SettingsRecord::sampleLab})
            for (double& v : r.*f) v = 20;
        (r.*c.field)[c.index] = c.value;
        r.checksum = SettingsChecksum(r);
        WriteBytes(&r, sizeof r);
        SettingsRecord back = Read();
        EXPECT_EQ((back.*c.field)[c.index], 0.0) << c.index << " " << c.value;
        (back.*c.field)[c.index] = 20;
        for (Field f : {&SettingsRecord::curveInput, &SettingsRecord::sampleRGB, &SettingsRecord::sampleLab})
            for (double v : back.*f) EXPECT_EQ(v, 20) << c.index << " " << c.value;
        // ValidRecord leaves snapToPoint 0, and the out-of-range value must not flip it to the
        // damaged-file 1.
        EXPECT_EQ(back.snapToPoint, 0);
    }
    // curveQ 0 and 30 are kept, while −1, 31 and INT32_MIN become 5. graphMode 1 is kept and 2
    // becomes 0, each independently of curveQ.
    for (int32_t q : {-1, 31, INT32_MIN, 0, 30}) {
        SettingsRecord r = ValidRecord();
        r.curveQ = q;
        r.graphMode = q == 0 ? 1 : 2;
        r.checksum = SettingsChecksum(r);
        WriteBytes(&r, sizeof r);
        const SettingsRecord back = Read();
        EXPECT_EQ(back.curveQ, q == 0 || q == 30 ? q : 5) << q;
        EXPECT_EQ(back.graphMode, q == 0 ? 1 : 0) << q;
    }
}

TEST_F(SettingsFile, UnterminatedPathsAreTerminated) {
    SettingsRecord r = ValidRecord();
    // With every byte of lastFile set to 'a', none of its five strings is terminated; reading must
    // end each one at its buffer size less one.
    std::memset(&r.lastFile, 'a', sizeof r.lastFile);
    r.checksum = SettingsChecksum(r);
    WriteBytes(&r, sizeof r);
    const SettingsRecord back = Read();
    EXPECT_EQ(std::strlen(back.lastFile.path), sizeof back.lastFile.path - 1);
    EXPECT_EQ(std::strlen(back.lastFile.drive), sizeof back.lastFile.drive - 1);
    EXPECT_EQ(std::strlen(back.lastFile.dir), sizeof back.lastFile.dir - 1);
    EXPECT_EQ(std::strlen(back.lastFile.fname), sizeof back.lastFile.fname - 1);
    EXPECT_EQ(std::strlen(back.lastFile.ext), sizeof back.lastFile.ext - 1);
}

TEST_F(SettingsFile, FirstFolderThatExistsBecomesCurrentAndLastFile) {
    const std::vector<std::string> folders = {root_ + "/missing/", MakeFolder("second"),
                                              MakeFolder("third")};
    // With no file, the defaults leave lastFile empty, so the search runs. The missing first
    // folder is skipped, and the second becomes both lastFile and the working directory.
    const SettingsRecord r = Read(folders);
    EXPECT_EQ(std::string(r.lastFile.path), folders[1] + "*.icm");
    EXPECT_EQ(std::string(r.lastFile.dir), folders[1]);
    EXPECT_STREQ(r.lastFile.fname, "*");
    EXPECT_STREQ(r.lastFile.ext, ".icm");
    EXPECT_EQ(fs::current_path(), fs::path(root_ + "/second"));
}

TEST_F(SettingsFile, NoFolderLeavesLastFileEmpty) {
    const std::vector<std::string> folders = {root_ + "/a/", root_ + "/b/"};
    const SettingsRecord r = Read(folders);
    EXPECT_STREQ(r.lastFile.path, "");
    EXPECT_EQ(fs::current_path(), oldCwd_);
}

TEST_F(SettingsFile, KnownLastFileSearchesNoFolder) {
    const SettingsRecord valid = ValidRecord();
    WriteBytes(&valid, sizeof valid);
    const std::vector<std::string> folders = {MakeFolder("icc")};
    const SettingsRecord r = Read(folders);
    EXPECT_STREQ(r.lastFile.path, "/profiles/printer.icm");
    EXPECT_EQ(fs::current_path(), oldCwd_);
}

// A write to a folder that does not exist must neither throw nor create that folder.
TEST_F(SettingsFile, UnwritableFileIsSkippedSilently) {
    SettingsRecord r = ValidRecord();
    WriteSettings(r, root_ + "/no/such/folder/tintwell.dat");
    EXPECT_FALSE(fs::exists(root_ + "/no"));
}

TEST_F(SettingsFile, SettingsFileIsTheModulePathWithDat) {
    char exe[4096];
    // readlink does not terminate what it writes, so the path is built from the n bytes it
    // returned. SettingsFilePath is expected to be the executable's own folder and stem with .dat.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    const fs::path module(std::string(exe, std::size_t(n)));
    EXPECT_EQ(SettingsFilePath(), module.parent_path() / (module.stem().string() + ".dat"));
}

// The two system-wide folders come last; the home folder comes first only when HOME is set and
// non-empty.
TEST_F(SettingsFile, ProfileFoldersStartAtHome) {
    const std::vector<std::string> folders = ColorProfileFolders();
    ASSERT_GE(folders.size(), 2u);
    EXPECT_EQ(folders[folders.size() - 2], "/usr/local/share/color/icc/");
    EXPECT_EQ(folders.back(), "/usr/share/color/icc/");
    if (const char* home = std::getenv("HOME"); home && *home) {
        EXPECT_EQ(folders.front(), std::string(home) + "/.local/share/color/icc/");
    }
}
