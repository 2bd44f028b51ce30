/*
 * Finds the filter module file: beside the plug-in, in a library folder next to an installed bin,
 * or in the build folder. Candidates are tried in that fixed order, stopping at the first regular
 * file. PlugInFile supplies the starting path by reading /proc/self/exe.
 */
#include "gimp/module_location.h"

std::vector<std::filesystem::path> ModuleCandidates(const std::filesystem::path& plugInFile) {
    const std::filesystem::path folder = plugInFile.parent_path();
    return {folder / kModuleFileName, folder.parent_path() / VELMORA_INSTALLED_MODULE_DIR / kModuleFileName,
            std::filesystem::path(VELMORA_BUILD_MODULE_DIR) / kModuleFileName};
}

std::filesystem::path FindModule(const std::filesystem::path& plugInFile) {
    // With the error_code overload, a candidate that cannot be checked counts as absent instead of
    // throwing.
    std::error_code error;
    for (const std::filesystem::path& candidate : ModuleCandidates(plugInFile))
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    return {};
}

std::filesystem::path PlugInFile() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}
