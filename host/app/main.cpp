// filterhost: runs filter modules on images, standing in for an image
// editor's filter interface.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/app/filter_run.h"
#include "host/app/host_image.h"
#include "host/app/image_profiles.h"
#include "hostapi/error.h"
#include "host/app/plugin_module.h"
#include "host/services/color_services.h"

namespace {

// Exit statuses.
enum : int {
    kExitDone = 0,
    kExitFailed = 1,      // the host could not do what was asked
    kExitUsage = 2,
    kExitCancelled = 3,   // the filter's -128
    kExitFilterError = 4, // the filter's -30904, with its message
    kExitFilterFailed = 5 // any other result code of the filter
};

// Where modules are looked for without --plugins: beside an installed host
// (<prefix>/lib/velmora next to <prefix>/bin), else the build's module folder.
std::string DefaultPluginFolder() {
    std::error_code error;
    // /proc/self/exe names the running binary. When it cannot be read, or the installed folder is
    // missing, the build's folder is used instead.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // exe is <prefix>/bin/filterhost, so two parent steps reach <prefix>.
        const std::filesystem::path installed = exe.parent_path().parent_path() / FILTERHOST_INSTALLED_PLUGIN_DIR;
        if (std::filesystem::is_directory(installed, error)) return installed.string();
    }
    return FILTERHOST_PLUGIN_DIR;
}

struct Options {
    // This is computed for every Options, so the filesystem is probed even when --plugins replaces
    // it.
    std::string plugins = DefaultPluginFolder();
    std::string filter;
    std::string image;
    std::string output;
    std::string cmykProfile;
    std::string rgbProfile;
    int repeat = 1;
    int imageMode = 0;  // non-zero: the mode number the filter is told, whatever the file holds
};

using CommandFn = int (*)(const Options& options);

struct Command {
    std::string_view name;
    std::string_view usage;
    CommandFn run;
};

int List(const Options& o);
int Run(const Options& o);
int About(const Options& o);

// main matches argv[1] against name, and Usage prints the lines in this order.
constexpr Command kCommands[] = {
    {"list", "list [--plugins DIR]", List},
    {"run", "run --filter CATEGORY/NAME IMAGE [-o OUT] [--repeat N] [--rgb-profile ICC] [--cmyk-profile ICC] [--image-mode N] [--plugins DIR]", Run},
    {"about", "about --filter CATEGORY/NAME [--plugins DIR]", About},
};

// The usage on standard error after a wrong command line; on standard
// output, ending well, when asked for with --help.
int Usage(std::FILE* to = stderr) {
    std::fputs("usage:\n", to);
    for (const Command& c : kCommands)
        std::fprintf(to, "  filterhost %.*s\n", int(c.usage.size()), c.usage.data());
    std::fputs("  filterhost --help\n"
               "exit status: 0 done, 1 host failure, 2 usage, 3 cancelled by the filter,\n"
               "             4 filter error (message printed), 5 other filter failure\n", to);
    return to == stderr ? kExitUsage : kExitDone;
}

// A whole number in lo..hi and nothing else.
bool ParseNumber(const char* text, long lo, long hi, int& out) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    // end == text means there were no digits; *end != '\0' means there is trailing text. So "12"
    // gives 12, while "12x" and "" are refused. The range is checked on the long before it is
    // narrowed to int.
    if (end == text || *end != '\0' || n < lo || n > hi) return false;
    out = int(n);
    return true;
}

// Each option takes the next argument as its value. An option given as the last argument, an
// unknown flag or a second bare word makes the whole line a usage error. A repeated option
// overwrites the earlier value.
bool ParseOptions(std::span<char*> args, Options& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--plugins" && hasValue) o.plugins = args[++i];
        else if (a == "--filter" && hasValue) o.filter = args[++i];
        else if (a == "-o" && hasValue) o.output = args[++i];
        else if (a == "--cmyk-profile" && hasValue) o.cmykProfile = args[++i];
        else if (a == "--rgb-profile" && hasValue) o.rgbProfile = args[++i];
        else if (a == "--repeat" && hasValue) {
            if (!ParseNumber(args[++i], 1, 1000, o.repeat)) return false;
        } else if (a == "--image-mode" && hasValue) {
            // Shows a filter an image mode the host cannot load (Indexed, Duotone...).
            if (!ParseNumber(args[++i], 1, 32767, o.imageMode)) return false;
        } else if (!a.empty() && a[0] != '-' && o.image.empty()) o.image = std::string(a);
        else return false;
    }
    return true;
}

// The pointer points into `modules` and stays valid only while that vector is unchanged. When
// names repeat, the first in sorted path order wins.
PluginModule* FindFilter(std::vector<PluginModule>& modules, const std::string& name) {
    for (PluginModule& m : modules)
        if (m.FullName() == name) return &m;
    return nullptr;
}

int List(const Options& o) {
    const std::vector<PluginModule> modules = LoadPluginModules(o.plugins, stderr);
    for (const PluginModule& m : modules)
        std::printf("%s\t%s\t%u.%u\t%s\t%s\n", m.properties.category.c_str(), m.properties.name.c_str(),
                    m.properties.version >> 16, m.properties.version & 0xFFFF, m.properties.entryPoint.c_str(),
                    m.path.c_str());
    // An empty folder is reported but is not a failure.
    if (modules.empty()) std::fprintf(stderr, "filterhost: no filter modules in %s\n", o.plugins.c_str());
    return kExitDone;
}

// The bytes of a profile file; throws a message text when it cannot be read.
std::vector<uint8_t> ReadProfileFile(const std::string& path) {
    constexpr std::uintmax_t kMostBytes = 64u << 20;  // far above any real profile
    std::error_code error;
    // The size is taken first, so a huge or empty file is refused before the buffer is made. A
    // file that shrinks before the read fails the full-length check.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size > kMostBytes) throw ImageError("%s: not a readable profile file", path.c_str());
    std::vector<uint8_t> bytes(size);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    const bool read = f && std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f) std::fclose(f);
    if (!read) throw ImageError("%s: not a readable profile file", path.c_str());
    return bytes;
}

// Sets the colour services' profiles for `image` and says which they are.
void UseProfilesFor(const HostImage& image, const std::string& rgbProfile) {
    // A read failure propagates as a message text to Run's catch.
    const std::vector<uint8_t> named = rgbProfile.empty() ? std::vector<uint8_t>{} : ReadProfileFile(rgbProfile);
    ImageProfiles used;
    try {
        used = UseImageProfiles(image.mode, image.iccProfile, named);
    } catch (const Error&) {
        // UseImageProfiles throws Error only for the named profile, so the failure is reported
        // against that file's path.
        throw ImageError("%s: not an RGB profile", rgbProfile.c_str());
    }
    if (!used.notice.empty()) std::fprintf(stderr, "filterhost: %s\n", used.notice.c_str());
    std::fprintf(stderr, "filterhost: RGB profile: %s\n", used.rgb.c_str());
    if (image.mode == kModeGrayScale) std::fprintf(stderr, "filterhost: gray profile: %s\n", used.gray.c_str());
    std::fprintf(stderr, "filterhost: CMYK profile: %s\n", used.cmyk.c_str());
}

// Maps one run's result code to an exit status and prints it: outcomes go to standard output,
// failures to standard error.
int ExitFor(const FilterRunResult& r, int run) {
    switch (r.code) {
        case 0:
            std::printf("run %d: finished\n", run);
            return kExitDone;
        case kResultCancelled:
            std::printf("run %d: cancelled by the filter; the image is unchanged\n", run);
            return kExitCancelled;
        case kResultErrorString:
            std::fprintf(stderr, "filterhost: run %d: the filter reports: %s\n", run, r.message.c_str());
            return kExitFilterError;
        default:
            std::fprintf(stderr, "filterhost: run %d: the filter failed (result %d)%s%s\n", run, r.code,
                         r.message.empty() ? "" : ": ", r.message.c_str());
            return kExitFilterFailed;
    }
}

int Run(const Options& o) {
    // Run needs both a filter and an image; Usage returns 2 otherwise.
    if (o.filter.empty() || o.image.empty()) return Usage();
    // The CMYK profile is set before the image is loaded, so a bad profile fails before any image
    // work starts.
    if (!o.cmykProfile.empty() && !SetWorkingCMYKProfile(o.cmykProfile)) {
        std::fprintf(stderr, "filterhost: %s: not a CMYK output profile\n", o.cmykProfile.c_str());
        return kExitFailed;
    }
    HostImage image;
    ImageFormat outFormat = ImageFormat::Tiff;
    try {
        image = LoadImage(o.image);
        // Without -o, FormatForName gets an empty name and returns the file's own format, which
        // then goes unused.
        outFormat = FormatForName(o.output, image.format);
        UseProfilesFor(image, o.rgbProfile);
        // The override is applied after the profiles are chosen, so they follow the mode the file
        // really holds. The PNG check below sees the overriding mode.
        if (o.imageMode) image.mode = static_cast<int16_t>(o.imageMode);
        if (!o.output.empty() && outFormat == ImageFormat::Png &&
            (image.mode != kModeGrayScale && image.mode != kModeRGB))
            throw "PNG holds gray and RGB images only; name a .tif output";
    } catch (const char* message) {
        std::fprintf(stderr, "filterhost: %s\n", message);
        return kExitFailed;
    }
    std::vector<PluginModule> modules = LoadPluginModules(o.plugins, stderr);
    PluginModule* module = FindFilter(modules, o.filter);
    if (!module) {
        std::fprintf(stderr, "filterhost: no filter %s in %s\n", o.filter.c_str(), o.plugins.c_str());
        return kExitFailed;
    }

    int status = kExitDone;
    bool changed = false;
    // Each run works on the image left by the last successful run. A failed or cancelled run
    // leaves the image as it was, and later runs still go on. The status returned is the last
    // run's: with --repeat 3, a cancel in run 2 and a success in run 3 end with 0.
    for (int run = 1; run <= o.repeat; ++run) {
        FilterSession session(image, HostColorServices);
        const FilterRunResult r = RunFilter(*module, session);
        status = ExitFor(r, run);
        if (r.code == 0) {
            image = session.Destination();
            changed = true;
        }
    }
    // Nothing is written when no run succeeded, so a cancelled or failed filter never replaces the
    // output file.
    if (changed && !o.output.empty()) {
        try {
            SaveImage(o.output, image, outFormat);
            std::printf("wrote %s\n", o.output.c_str());
        } catch (const char* message) {
            std::fprintf(stderr, "filterhost: %s\n", message);
            return kExitFailed;
        }
    }
    return status;
}

int About(const Options& o) {
    if (o.filter.empty()) return Usage();
    std::vector<PluginModule> modules = LoadPluginModules(o.plugins, stderr);
    PluginModule* module = FindFilter(modules, o.filter);
    if (!module) {
        std::fprintf(stderr, "filterhost: no filter %s in %s\n", o.filter.c_str(), o.plugins.c_str());
        return kExitFailed;
    }
    // The result is reported through the same mapping as run 1.
    return ExitFor(RunAbout(*module), 1);
}

}  // namespace

int main(int argc, char** argv) {
    // argv[1] is the command, and the options start at argv[2].
    if (argc < 2) return Usage();
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h") return Usage(stdout);
    Options options;
    if (!ParseOptions(std::span<char*>(argv + 2, std::size_t(argc - 2)), options)) return Usage();
    for (const Command& c : kCommands) {
        if (c.name != name) continue;
        // Whatever a command lets through ends as a message and the host's
        // failure status, never as an abort.
        try {
            return c.run(options);
        } catch (const char* message) {
            std::fprintf(stderr, "filterhost: %s\n", message);
        } catch (const std::bad_alloc&) {
            std::fputs("filterhost: out of memory\n", stderr);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "filterhost: %s\n", e.what());
        } catch (...) {
            std::fputs("filterhost: unexpected error\n", stderr);
        }
        return kExitFailed;
    }
    // An unknown command name is a usage error.
    return Usage();
}
