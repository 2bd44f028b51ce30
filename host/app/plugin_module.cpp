/*
 * Finds and loads filter modules. LoadPluginModules lists a folder's .8bf files in sorted order
 * and passes each to LoadPluginModule. That function opens the library, parses the property list
 * from PluginPropertyList, checks the module kind and resolves the entry point named. A library
 * that fails any step is closed and reported; one that passes is never closed.
 */
#include "host/app/plugin_module.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

namespace {

constexpr uint32_t kFilterKind = 0x3842464D;  // '8BFM'
using PropertyListProc = const uint8_t* (*)(uint32_t* size);

}  // namespace

bool LoadPluginModule(const std::string& path, PluginModule& module, std::string& problem) {
    // RTLD_NOW resolves every symbol at load, so missing dependencies fail here rather than
    // mid-run. RTLD_LOCAL keeps one module's symbols from resolving another's.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        problem = why ? why : "cannot be loaded";
        return false;
    }
    const auto list = reinterpret_cast<PropertyListProc>(dlsym(library, "PluginPropertyList"));
    uint32_t size = 0;
    const uint8_t* bytes = list ? list(&size) : nullptr;
    if (!bytes || !ReadPropertyList({bytes, size}, module.properties)) {
        problem = "no valid property list";
        dlclose(library);
        return false;
    }
    if (module.properties.kind != kFilterKind) {
        problem = "not a filter module";
        dlclose(library);
        return false;
    }
    module.entry = reinterpret_cast<PluginEntryProc>(dlsym(library, module.properties.entryPoint.c_str()));
    if (!module.entry) {
        problem = "no entry point " + module.properties.entryPoint;
        dlclose(library);
        return false;
    }
    module.path = path;
    return true;  // kept loaded for the life of the process
}

std::vector<PluginModule> LoadPluginModules(const std::string& folder, std::FILE* warnings) {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    std::error_code ec;
    // The extension test is case-sensitive. A listing error stops the walk but keeps the paths
    // found before it, and is reported as a warning.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".8bf") paths.push_back(fs::absolute(it->path()).string());
    if (ec) std::fprintf(warnings, "filterhost: %s: %s\n", folder.c_str(), ec.message().c_str());
    // Sorting makes modules load, and FindFilter match, in the same order every time.
    std::sort(paths.begin(), paths.end());

    std::vector<PluginModule> modules;
    for (const std::string& path : paths) {
        PluginModule module;
        std::string problem;
        if (LoadPluginModule(path, module, problem)) modules.push_back(std::move(module));
        else std::fprintf(warnings, "filterhost: skipping %s: %s\n", path.c_str(), problem.c_str());
    }
    return modules;
}
