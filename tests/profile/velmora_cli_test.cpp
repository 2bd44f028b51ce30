/*
 * Runs the velmora command-line tool through the Velmora helper, which returns the exit status
 * with standard output and standard error. Tests cover info, plain and --json, for version 2 and
 * version 4 profiles, along with copy, list with class filtering and sorting, and the usage and
 * error messages. In the failure cases standard output stays empty, status 1 marks a failure on a
 * file and 2 marks bad arguments. LittleCMS cross-checks the version 4 output.
 */
#include <gtest/gtest.h>
#include <lcms2.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/profile/velmora_runner.h"

using namespace testing_support;

namespace {

TEST(VelmoraCli, InfoShowsHeaderTextsSharingDeviceTableAndTags) {
    ScratchDir dir;
    const VelmoraResult info = Velmora(dir, "info " + Fixture("shared_groups.icm"));
    ASSERT_EQ(info.status, 0) << info.err;
    // Each piece only has to appear somewhere in the output; the date shows its fields without
    // zero padding.
    for (const char* line : {
             "cmm: kvlm\n", "version: 0x02100000\n", "device class: prtr\n", "colour space: RGB \n",
             "connection space: Lab \n", "date: 3/7/2024, 9:5:1\n",
             "rendering intent: 1 Relative Colorimetric (logos)\n", "description: Shared groups\n",
             "copyright: Odd\n", "shared A2B: yes\nshared B2A: yes\nshared TRC: yes\n",
             "device table: B2A1 lut16, 3 grid points, 3 inputs x 2 entries, 3 outputs x 2 entries\n",
             "tags: 11\n", "      1 A2B0 mft2 ",
         })
        EXPECT_NE(info.out.find(line), std::string::npos) << line;
}

TEST(VelmoraCli, InfoJsonHoldsTheSameAsOneObject) {
    ScratchDir dir;
    const VelmoraResult r = Velmora(dir, "info --json " + Fixture("every_type.icm"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.front(), '{');
    // The object ends by closing the tag array, followed by one newline.
    EXPECT_EQ(r.out.substr(r.out.size() - 3), "]}\n");
    for (const char* part : {
             "\"deviceClass\":\"prtr\"", "\"renderingIntent\":{\"value\":0,\"text\":\"Perceptual (pictures)\"}",
             "\"description\":\"Every tag type\"", "\"shared\":{\"A2B\":false,\"B2A\":false,\"TRC\":false}",
             "\"deviceTable\":{\"tag\":\"B2A0\",\"precision\":16,\"gridPoints\":3,",
             "{\"index\":28,\"sig\":\"zzzz\",\"type\":\"zzzz\",",
         })
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

// A version 4 profile, which the editor refuses, shows its header and tag
// table read-only, as LittleCMS reads them, with a note.
TEST(VelmoraCli, InfoShowsVersion4ProfilesReadOnlyWithANote) {
    ScratchDir dir;
    const std::string file = Fixture("version4/rgb_printer_v4.icm");
    const VelmoraResult r = Velmora(dir, "info " + file);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* line : {
             "version: 0x04300000\nThe editor edits version 2 profiles.\n", "device class: prtr\n",
             "colour space: RGB \n", "connection space: Lab \n", "rendering intent: 0 Perceptual (pictures)\n",
             "description: RGB printer, version 4\n", "copyright: Test data, no copyright\n",
             "device table: B2A0 mBA \n", "      0 A2B0 mAB  ",
         })
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    // Version 4 output leaves out the shared-group lines.
    EXPECT_EQ(r.out.find("shared"), std::string::npos);

    cmsHPROFILE h = cmsOpenProfileFromFile(file.c_str(), "r");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(cmsGetEncodedICCversion(h), 0x04300000u);
    const cmsInt32Number count = cmsGetTagCount(h);
    // The count comes from LittleCMS, so the output must agree with that library's reading.
    EXPECT_NE(r.out.find("tags: " + std::to_string(count) + "\n"), std::string::npos);
    size_t at = r.out.find("tags: ");
    for (cmsInt32Number i = 0; i < count; ++i) {
        const uint32_t sig = cmsGetTagSignature(h, cmsUInt32Number(i));
        // Unpacks the big-endian signature into four characters and a terminator.
        const char text[5] = {char(sig >> 24), char(sig >> 16), char(sig >> 8), char(sig), 0};
        // Each search starts at the previous match.
        at = r.out.find(std::string(" ") + text + " ", at);
        EXPECT_NE(at, std::string::npos) << text;  // in LittleCMS's order
    }
    cmsCloseProfile(h);

    const VelmoraResult json = Velmora(dir, "info --json " + file);
    ASSERT_EQ(json.status, 0) << json.err;
    for (const char* part : {"\"version\":\"0x04300000\",\"note\":\"The editor edits version 2 profiles.\",",
                             "\"description\":\"RGB printer, version 4\"",
                             "\"deviceTable\":{\"tag\":\"B2A0\",\"type\":\"mBA \"},",
                             "{\"index\":0,\"sig\":\"A2B0\",\"type\":\"mAB \","})
        EXPECT_NE(json.out.find(part), std::string::npos) << part;

    // One that LittleCMS cannot read either is refused as before.
    Bytes bytes = ReadBytes(file);
    bytes[36] = 'x';  // not 'acsp'
    WriteBytes(dir / "broken.icm", bytes);
    const VelmoraResult broken = Velmora(dir, "info " + (dir / "broken.icm"));
    // A file refused by both readers gets the old version message and status 1.
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.err, "Icc profile version incompatible!\n");
}

TEST(VelmoraCli, InfoWithoutTheIntentsDeviceTableSaysNA) {
    fixture::Profile built;
    built.header.renderingIntent = 2;  // asks for B2A2
    built.Add("B2A0", fixture::Lut16(3, 3, 2, 2, 2));
    ScratchDir dir;
    WriteBytes(dir / "b2a0.icm", fixture::Build(built));
    const VelmoraResult r = Velmora(dir, "info " + (dir / "b2a0.icm"));
    ASSERT_EQ(r.status, 0);
    // Only B2A0 exists, so the intent's table is reported as N/A, and as null in JSON.
    EXPECT_NE(r.out.find("device table: N/A\n"), std::string::npos);
    EXPECT_NE(Velmora(dir, "info --json " + (dir / "b2a0.icm")).out.find("\"deviceTable\":null,"),
              std::string::npos);
}

TEST(VelmoraCli, CopyWritesTheProfileBackInAFreshLayout) {
    ScratchDir dir;
    ASSERT_EQ(Velmora(dir, "copy " + Fixture("every_type.icm") + " " + (dir / "a.icm")).status, 0);
    // every_type.icm is already packed and copies unchanged; shared_groups.icm shrinks when its
    // groups are packed.
    EXPECT_EQ(ReadBytes(dir / "a.icm"), ReadBytes(Fixture("every_type.icm")));
    ASSERT_EQ(Velmora(dir, "copy " + Fixture("shared_groups.icm") + " " + (dir / "b.icm")).status, 0);
    EXPECT_LT(ReadBytes(dir / "b.icm").size(), ReadBytes(Fixture("shared_groups.icm")).size());
}

TEST(VelmoraCli, ListShowsTheFolderAsTheFileListReadsIt) {
    ScratchDir dir;
    const VelmoraResult r = Velmora(dir, "list " + Fixture("folder") + " --class prtr --sort desc");
    ASSERT_EQ(r.status, 0) << r.err;
    // Under --sort desc, the file with no description comes first and the order ignores case, so
    // 'beta' precedes 'Gamma'; the .icc file is listed too, and the 80-character description is
    // not cut.
    EXPECT_EQ(r.out,
              "nodesc.icm\tprtr\tRGB \tLab \t\n"
              "A.icm\tprtr\tRGB \tLab \tAlpha\n"
              "b.icm\tprtr\tRGB \tLab \tbeta\n"
              "c.ICM\tprtr\tRGB \tLab \tGamma\n"
              "long_desc.icm\tprtr\tRGB \tLab \t" + std::string(40, 'L') + std::string(40, 'M') + "\n"
              "extra.icc\tprtr\tRGB \tLab \tNot an icm\n");
    // --class=SIG is accepted as well as --class SIG.
    const VelmoraResult json = Velmora(dir, "list --json --class=mntr " + Fixture("folder"));
    EXPECT_EQ(json.out,
              "[{\"file\":\"monitor.icm\",\"deviceClass\":\"mntr\",\"colorSpace\":\"RGB \",\"pcs\":\"Lab \","
              "\"description\":\"Monitor\"}]\n");
}

TEST(VelmoraCli, ListShowsAFolderOfIccFilesAsItShowsIcmFiles) {
    ScratchDir dir;
    const std::string folder = dir / "icc";
    std::filesystem::create_directory(folder);
    // Files ending in .icc, in either case, are listed as .icm files are.
    for (const auto& [from, to] : {std::pair{"A.icm", "A.icc"}, {"b.icm", "b.ICC"}, {"monitor.icm", "monitor.icc"}})
        std::filesystem::copy_file(Fixture(std::string("folder/") + from), folder + "/" + to);
    const VelmoraResult r = Velmora(dir, "list " + folder);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "A.icc\tprtr\tRGB \tLab \tAlpha\n"
              "b.ICC\tprtr\tRGB \tLab \tbeta\n"
              "monitor.icc\tmntr\tRGB \tLab \tMonitor\n");
}

TEST(VelmoraCli, FailuresGoToStandardErrorWithTheirStatus) {
    ScratchDir dir;
    const struct {
        std::string args;
        int status;
        std::string err;  // empty: only the status is checked
    } cases[] = {
        {"info " + Fixture("no_such.icm"), 1, "Error opening file.\n"},
        {"info " + Fixture("bad/truncated_tag_data.icm"), 1, "Error reading tag data.\n"},
        {"copy " + Fixture("folder/A.icm") + " /no-such-velmora-folder/x.icm", 1,
         "Error opening file: /no-such-velmora-folder/x.icm\n\n"},
        {"list " + Fixture("no_such_folder"), 1, ""},
        {"info", 2, "usage:\n  velmora info FILE [--json]\n"},
        {"info a b", 2, ""},
        {"info --xml " + Fixture("folder/A.icm"), 2, ""},
        {"copy " + Fixture("folder/A.icm"), 2, ""},
        {"list " + Fixture("folder") + " --sort size", 2,
         "velmora: --sort must be name or desc\nusage:\n  velmora list DIR [--class SIG] [--sort name|desc] [--json]\n"},
        {"list " + Fixture("folder") + " --class toolong", 2,
         "velmora: --class must be a signature of one to four characters\nusage:\n"
         "  velmora list DIR [--class SIG] [--sort name|desc] [--json]\n"},
        {"frobnicate", 2, ""},
    };
    for (const auto& c : cases) {
        const VelmoraResult r = Velmora(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        // Standard output stays empty on every failure.
        EXPECT_EQ(r.out, "") << c.args;
        if (!c.err.empty()) {
            EXPECT_EQ(r.err, c.err) << c.args;
        }
    }
}

}  // namespace

TEST(VelmoraCli, FifoNamedLikeAProfileIsSkippedOrRefusedWithoutWaiting) {
    // A FIFO without a writer would block a plain open for ever.
    ScratchDir dir;
    fs::copy_file(Fixture("folder/A.icm"), dir / "A.icm");
    ASSERT_EQ(mkfifo((dir / "pipe.icm").c_str(), 0644), 0);
    const VelmoraResult list = Velmora(dir, "list " + dir.path().string());
    EXPECT_EQ(list.status, 0) << list.err;
    // The FIFO is left out of the list, and info refuses it with the open error; both return
    // rather than hang.
    EXPECT_EQ(list.out, "A.icm\tprtr\tRGB \tLab \tAlpha\n");
    const VelmoraResult info = Velmora(dir, "info " + (dir / "pipe.icm"));
    EXPECT_EQ(info.status, 1);
    EXPECT_EQ(info.err, "Error opening file.\n");
}
