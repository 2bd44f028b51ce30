#pragma once
// Where the GIMP plug-in finds the filter module it hosts.
#include <filesystem>
#include <string>
#include <vector>

inline constexpr const char* kModuleFileName = "tintwell.8bf";

// The places tried, in order: the plug-in's own folder, lib/velmora beside
// an installed bin (the plug-in as <prefix>/bin/gimp-velmora), the build's
// module folder.
std::vector<std::filesystem::path> ModuleCandidates(const std::filesystem::path& plugInFile);

// The first candidate that exists; empty when none does.
std::filesystem::path FindModule(const std::filesystem::path& plugInFile);

// The plug-in's own file (symbolic links followed).
std::filesystem::path PlugInFile();
