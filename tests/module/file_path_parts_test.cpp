/*
 * Checks how SplitFilePath fills a FilePathParts. It keeps the whole path, gives an empty drive,
 * keeps the directory with its trailing slash, and keeps the extension with its dot. An overlong
 * input fills path and fname to their buffer size less one, still terminated, and ".icm" still
 * ends up in ext.
 */
#include "hostapi/file_path_parts.h"

#include <gtest/gtest.h>

#include <string>

TEST(FilePathParts, SplitsDirectoryNameAndExtension) {
    FilePathParts p{};
    SplitFilePath(p, "/usr/share/color/icc/*.icm");
    EXPECT_STREQ(p.path, "/usr/share/color/icc/*.icm");
    EXPECT_STREQ(p.drive, "");
    EXPECT_STREQ(p.dir, "/usr/share/color/icc/");
    EXPECT_STREQ(p.fname, "*");
    EXPECT_STREQ(p.ext, ".icm");
}

TEST(FilePathParts, NameWithoutDirectoryOrExtension) {
    FilePathParts p{};
    SplitFilePath(p, "profile");
    EXPECT_STREQ(p.dir, "");
    EXPECT_STREQ(p.fname, "profile");
    EXPECT_STREQ(p.ext, "");
}

TEST(FilePathParts, OverlongPathIsCutAndTerminated) {
    FilePathParts p{};
    const std::string longPath = "/" + std::string(400, 'a') + ".icm";
    SplitFilePath(p, longPath);
    EXPECT_EQ(std::string(p.path).size(), sizeof p.path - 1);
    EXPECT_EQ(std::string(p.fname).size(), sizeof p.fname - 1);
    EXPECT_STREQ(p.ext, ".icm");
}
