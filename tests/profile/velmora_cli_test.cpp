#include <gtest/gtest.h>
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
    EXPECT_EQ(r.out.substr(r.out.size() - 3), "]}\n");
    for (const char* part : {
             "\"deviceClass\":\"prtr\"", "\"renderingIntent\":{\"value\":0,\"text\":\"Perceptual (pictures)\"}",
             "\"description\":\"Every tag type\"", "\"shared\":{\"A2B\":false,\"B2A\":false,\"TRC\":false}",
             "\"deviceTable\":{\"tag\":\"B2A0\",\"precision\":16,\"gridPoints\":3,",
             "{\"index\":28,\"sig\":\"zzzz\",\"type\":\"zzzz\",",
         })
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

TEST(VelmoraCli, InfoWithoutTheIntentsDeviceTableSaysNA) {
    fixture::Profile built;
    built.header.renderingIntent = 2;  // asks for B2A2
    built.Add("B2A0", fixture::Lut16(3, 3, 2, 2, 2));
    ScratchDir dir;
    WriteBytes(dir / "b2a0.icm", fixture::Build(built));
    const VelmoraResult r = Velmora(dir, "info " + (dir / "b2a0.icm"));
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("device table: N/A\n"), std::string::npos);
    EXPECT_NE(Velmora(dir, "info --json " + (dir / "b2a0.icm")).out.find("\"deviceTable\":null,"),
              std::string::npos);
}

TEST(VelmoraCli, CopyWritesTheProfileBackInAFreshLayout) {
    ScratchDir dir;
    ASSERT_EQ(Velmora(dir, "copy " + Fixture("every_type.icm") + " " + (dir / "a.icm")).status, 0);
    EXPECT_EQ(ReadBytes(dir / "a.icm"), ReadBytes(Fixture("every_type.icm")));
    ASSERT_EQ(Velmora(dir, "copy " + Fixture("shared_groups.icm") + " " + (dir / "b.icm")).status, 0);
    EXPECT_LT(ReadBytes(dir / "b.icm").size(), ReadBytes(Fixture("shared_groups.icm")).size());
}

TEST(VelmoraCli, ListShowsTheFolderAsTheFileListReadsIt) {
    ScratchDir dir;
    const VelmoraResult r = Velmora(dir, "list " + Fixture("folder") + " --class prtr --sort desc");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "nodesc.icm\tprtr\tRGB \tLab \t\n"
              "A.icm\tprtr\tRGB \tLab \tAlpha\n"
              "b.icm\tprtr\tRGB \tLab \tbeta\n"
              "c.ICM\tprtr\tRGB \tLab \tGamma\n"
              "long_desc.icm\tprtr\tRGB \tLab \t" + std::string(40, 'L') + std::string(40, 'M') + "\n"
              "extra.icc\tprtr\tRGB \tLab \tNot an icm\n");
    const VelmoraResult json = Velmora(dir, "list --json --class=mntr " + Fixture("folder"));
    EXPECT_EQ(json.out,
              "[{\"file\":\"monitor.icm\",\"deviceClass\":\"mntr\",\"colorSpace\":\"RGB \",\"pcs\":\"Lab \","
              "\"description\":\"Monitor\"}]\n");
}

TEST(VelmoraCli, ListShowsAFolderOfIccFilesAsItShowsIcmFiles) {
    ScratchDir dir;
    const std::string folder = dir / "icc";
    std::filesystem::create_directory(folder);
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
        {"info " + Fixture("bad/version_4.icm"), 1, "Icc profile version incompatible!\n"},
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
    EXPECT_EQ(list.out, "A.icm\tprtr\tRGB \tLab \tAlpha\n");
    const VelmoraResult info = Velmora(dir, "info " + (dir / "pipe.icm"));
    EXPECT_EQ(info.status, 1);
    EXPECT_EQ(info.err, "Error opening file.\n");
}
