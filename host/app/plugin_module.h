#pragma once
// Filter modules as the host finds them: a shared library with the
// extension ".8bf" that exports its property list and its entry point.
// Modules stay loaded for the life of the process.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "hostapi/host_interface.h"
#include "resources/property_list.h"

struct PluginModule {
    std::string path;
    PluginProperties properties;
    PluginEntryProc entry = nullptr;
    intptr_t data = 0;  // the filter's parameter word, kept between runs

    std::string FullName() const { return properties.category + "/" + properties.name; }
};

// Loads the module file `path`; false, with `problem` saying why, when it
// is no filter module with a valid property list and entry point.
bool LoadPluginModule(const std::string& path, PluginModule& module, std::string& problem);

// Loads every module of `folder` with a valid property list and entry
// point, sorted by path; the others are named on `warnings` and skipped.
std::vector<PluginModule> LoadPluginModules(const std::string& folder, std::FILE* warnings);
