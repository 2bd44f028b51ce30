#pragma once
// A profile document on a copy of a fixture in a folder of the test's own,
// and the device tables of a profile file as its bytes say.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "document/profile_document.h"

namespace document_test {

namespace fs = std::filesystem;

// The data block of tag `sig` in the profile file at `path`, empty when absent.
inline std::vector<uint8_t> TagBytes(const std::string& path, uint32_t sig) {
    icDataClass p;
    EXPECT_TRUE(p.ReadProfile(path.c_str())) << path;
    uint32_t index;
    if (!p.FindTag(sig, index) || !p.tagData[index]) return {};
    const uint8_t* data = p.tagData[index];
    return {data, data + p.tagList.tags[index].size};
}

// The chosen parts of a table's blocks, one after another.
inline std::vector<uint8_t> Parts(const LutTag& tag, unsigned parts) {
    std::vector<uint8_t> bytes;
    for (auto block : LutPartBlocks(tag, parts)) bytes.insert(bytes.end(), block.begin(), block.end());
    return bytes;
}

// Raises every 16-bit value of the working copy's part by `by`, or lowers it
// where that would pass the top.
inline void Nudge(ProfileDocument& d, unsigned part, int by) {
    for (auto block : LutPartBlocks(d.workLut.tag(), part)) {
        auto* v = reinterpret_cast<uint16_t*>(block.data());
        for (std::size_t i = 0; i < block.size() / 2; ++i) v[i] = uint16_t(v[i] + by <= 65535 ? v[i] + by : v[i] - by);
    }
}

class DocumentTest : public ::testing::Test {
protected:
    ProfileDocument document;
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("velmora-document-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Opens a copy of the fixture; its path.
    std::string OpenCopy(const char* fixture) {
        const std::string path = (dir / "Printer.icm").string();
        fs::copy_file(std::string(VELMORA_TEST_DATA) + "/profiles/" + fixture, path,
                      fs::copy_options::overwrite_existing);
        EXPECT_TRUE(document.Open(path.c_str()));
        return path;
    }

    void Save(const std::string& path) {
        std::string copyright = document.Copyright();
        document.Save(path.c_str(), copyright);
    }
};

}  // namespace document_test
