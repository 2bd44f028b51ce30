/*
 * Paths are built from the VELMORA_TEST_DATA and VELMORA_SAMPLES roots fixed at build time. Each
 * test gets its own temporary folder, named after the running gtest suite and test and the process
 * id. ReadBuilt ties these together: it writes a byte image made by the fixture builder into that
 * folder and loads it through icDataClass::ReadProfile, so built profiles go through the same file
 * path as fixtures.
 */
#pragma once
// Shared by the profile store's tests: fixture paths, a scratch folder,
// whole-file reads and writes, and catching the profile error's text.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "profile/icc_profile.h"
#include "tests/raised_text.h"
#include "tests/data/profile_builder.h"

namespace testing_support {

namespace fs = std::filesystem;
using fixture::Bytes;

inline std::string Fixture(const std::string& name) {
    return std::string(VELMORA_TEST_DATA) + "/profiles/" + name;
}

inline std::string Sample(const std::string& name) { return std::string(VELMORA_SAMPLES) + "/" + name; }

// Reads to the end of the file; a path that cannot be opened gives an empty vector, so a
// comparison against it fails rather than throwing.
inline Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Truncates any existing file, so tests can reset a target to known bytes before each case.
inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A fresh folder for one test, removed afterwards.
class ScratchDir {
public:
    // Removes any leftover folder of the same name first, so files left by an earlier run cannot
    // change FileCount.
    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                ("velmora-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                 std::to_string(::getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchDir() { fs::remove_all(path_); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }
    // Counts direct entries only; tests use it to show that no temporary file was left beside a
    // target.
    std::size_t FileCount() const {
        return std::size_t(std::distance(fs::directory_iterator(path_), fs::directory_iterator()));
    }

private:
    fs::path path_;
};

// Counts this process's open descriptors through the Linux /proc file system.
inline std::size_t OpenFileCount() {
    return std::size_t(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// Reads `bytes` through a scratch file.
inline void ReadBuilt(icDataClass& profile, const ScratchDir& dir, const Bytes& bytes) {
    const std::string path = dir / "built.icm";
    WriteBytes(path, bytes);
    // ASSERT_TRUE returns only from this void helper, so the calling test carries on after a
    // failed read.
    ASSERT_TRUE(profile.ReadProfile(path.c_str()));
}

}  // namespace testing_support
