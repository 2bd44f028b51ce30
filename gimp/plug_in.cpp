// gimp-velmora: a GIMP 2.10 plug-in that runs the filter module on the
// active drawable through the filter host's own code. It links libgimp
// only: the module brings its own GTK 3 windows, and GTK 2 (libgimpui)
// cannot live in the same process.
#include <libgimp/gimp.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gimp/drawable_pixels.h"
#include "gimp/module_location.h"
#include "host/app/filter_run.h"
#include "host/app/filter_session.h"
#include "host/app/handle_procs.h"
#include "host/app/image_profiles.h"
#include "host/app/plugin_module.h"
#include "host/services/color_services.h"
#include "hostapi/error.h"
#include "resources/property_list.h"

namespace {

// This name is both the PDB procedure and the key of the data GIMP keeps between runs.
constexpr const char* kProcedure = "plug-in-velmora";
constexpr int32_t kStoredParameterBytes = 4;

using Clock = std::chrono::steady_clock;

// VELMORA_TIMING=1 prints how long the handover took.
void Timing(const char* what, Clock::time_point since) {
    // Only the variable's presence is checked, so any value turns timing on.
    if (!std::getenv("VELMORA_TIMING")) return;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - since).count();
    std::fprintf(stderr, "gimp-velmora: %s %.1f ms\n", what, ms);
}

// The module's properties; without a loadable module, those built into
// this program, so the menu entry still leads to a clear message.
PluginProperties MenuProperties() {
    // Runs when GIMP queries the plug-in. A failure is printed to stderr rather than thrown, so
    // the procedure is still registered.
    PluginModule module;
    std::string problem;
    const std::filesystem::path path = FindModule(PlugInFile());
    if (!path.empty() && LoadPluginModule(path.string(), module, problem)) return module.properties;
    std::fprintf(stderr, "gimp-velmora: %s: %s\n", path.empty() ? kModuleFileName : path.c_str(),
                 path.empty() ? "not found" : problem.c_str());
    PluginProperties own;
    // Falls back to the property list built into this program, so the menu entry keeps a name and
    // category even with no module found.
    ReadPropertyList(PropertyListBytes(), own);
    return own;
}

void Query() {
    static const GimpParamDef arguments[] = {
        {GIMP_PDB_INT32, const_cast<gchar*>("run-mode"),
         const_cast<gchar*>("The run mode { RUN-INTERACTIVE (0), RUN-NONINTERACTIVE (1) }")},
        {GIMP_PDB_IMAGE, const_cast<gchar*>("image"), const_cast<gchar*>("Input image")},
        {GIMP_PDB_DRAWABLE, const_cast<gchar*>("drawable"), const_cast<gchar*>("Input drawable")},
    };
    const PluginProperties properties = MenuProperties();
    const std::string label = properties.name + "\u2026";  // it opens a window
    // Registered for RGB and grayscale drawables, with or without alpha. ReadDrawable still
    // rejects indexed drawables for any caller that reaches the procedure without the menu.
    gimp_install_procedure(kProcedure, "Edit the ICC profile of an RGB printer over the image",
                           "Runs the Velmora profile editor on the drawable: previews through the "
                           "profile being edited, and Make Gradient draws the colour card.",
                           "Korvid", "Korvid", "2026", label.c_str(), "RGB*, GRAY*", GIMP_PLUGIN,
                           G_N_ELEMENTS(arguments), 0, arguments, nullptr);
    // The category becomes the submenu under Filters; category "Colors" gives
    // "<Image>/Filters/Colors".
    const std::string menu = "<Image>/Filters/" + properties.category;
    gimp_plugin_menu_register(kProcedure, menu.c_str());
}

// The module, loaded once per run (the plug-in process lives for one run).
PluginModule LoadModule() {
    // Unlike MenuProperties, a missing or unusable module is an error here, and the message lists
    // every path tried, one per line.
    const std::filesystem::path self = PlugInFile();
    const std::filesystem::path path = FindModule(self);
    if (path.empty()) {
        std::string tried;
        for (const auto& candidate : ModuleCandidates(self)) tried += "\n" + candidate.string();
        throw Error("Velmora: the filter module " + std::string(kModuleFileName) + " is not installed. Looked for:" +
                    tried);
    }
    PluginModule module;
    std::string problem;
    if (!LoadPluginModule(path.string(), module, problem))
        throw Error("Velmora: the filter module " + path.string() + " cannot be used: " + problem);
    return module;
}

// The colour services on the image's own profiles and GIMP's CMYK profile.
void UseGimpProfiles(const DrawableHandover& h) {
    // The profile reference is owned here and released at the end. Its curved copy takes its place
    // for linear images.
    GimpColorProfile* profile = gimp_image_get_effective_color_profile(h.imageId);
    if (profile && h.linear) {
        // Handed over with the sRGB curve: the profile of those bytes.
        GimpColorProfile* curved = gimp_color_profile_new_srgb_trc_from_color_profile(profile);
        g_object_unref(profile);
        profile = curved;
    }
    gsize size = 0;
    // The ICC bytes belong to the profile object, so icc stays valid only until the profile is
    // released at the end. UseImageProfiles therefore runs before that release.
    const guint8* bytes = profile ? gimp_color_profile_get_icc_profile(profile, &size) : nullptr;
    const std::span<const uint8_t> icc(bytes, bytes ? size : 0);

    if (GimpColorConfig* config = gimp_get_color_configuration()) {
        // The configured CMYK path is expanded first. When no path is set or it cannot be used,
        // the working CMYK profile is set with an empty path instead.
        gchar* cmyk = config->cmyk_profile ? gimp_config_path_expand(config->cmyk_profile, TRUE, nullptr) : nullptr;
        if (!cmyk || !SetWorkingCMYKProfile(cmyk)) SetWorkingCMYKProfile({});
        g_free(cmyk);
        g_object_unref(config);
    }
    const ImageProfiles used = UseImageProfiles(h.image.mode, icc, {});
    if (std::getenv("VELMORA_TRACE"))
        std::fprintf(stderr, "gimp-velmora: RGB profile: %s\ngimp-velmora: gray profile: %s\n"
                             "gimp-velmora: CMYK profile: %s\n", used.rgb.c_str(), used.gray.c_str(),
                     used.cmyk.c_str());
    if (profile) g_object_unref(profile);
}

// The module's stored parameter between runs, kept by GIMP.
void RestoreStoredParameter(PluginModule& module) {
    // Only data of exactly kStoredParameterBytes is restored. Anything else leaves module.data as
    // loaded, and RunFilter asks for parameters when that is zero.
    if (gimp_get_data_size(kProcedure) != kStoredParameterBytes) return;
    HostHandle handle = HostHandleProcs()->newProc(kStoredParameterBytes);
    if (!handle) return;
    gimp_get_data(kProcedure, HandleBytes(handle).data());
    // The filter reaches its parameters through module.data. The block stays in the host's handle
    // table until it is disposed.
    module.data = reinterpret_cast<intptr_t>(handle);
}

void KeepStoredParameter(const PluginModule& module) {
    // HandleBytes answers empty for zero or for any handle the host does not hold, so nothing is
    // stored then.
    const std::span<uint8_t> bytes = HandleBytes(reinterpret_cast<HostHandle>(module.data));
    if (bytes.size() == std::size_t(kStoredParameterBytes)) gimp_set_data(kProcedure, bytes.data(), bytes.size());
}

// Runs the filter; the GIMP status of the run. `message` receives the
// text of a failure.
GimpPDBStatusType RunFilterOnDrawable(int32_t image, int32_t drawable, std::string& message) {
    const Clock::time_point called = Clock::now();
    // Printed as wall-clock milliseconds since the epoch, while the durations below use the steady
    // clock.
    if (std::getenv("VELMORA_TIMING"))
        std::fprintf(stderr, "gimp-velmora: called at %lld ms\n",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::system_clock::now().time_since_epoch())
                                                .count()));
    // The module is loaded before any pixels are read, so a missing module fails early and
    // cheaply.
    PluginModule module = LoadModule();
    // The module's own windows then open on the same display as GIMP.
    if (const gchar* display = gimp_display_name(); display && *display) setenv("DISPLAY", display, 1);

    const Clock::time_point reading = Clock::now();
    DrawableHandover handover = ReadDrawable(image, drawable);
    Timing("read", reading);
    UseGimpProfiles(handover);

    // The session copies the image as both its source and its destination. Write-back later uses
    // session.Destination() together with handover.bounds.
    FilterSession session(handover.image, HostColorServices);
    session.Record().hostName = "GIMP";
    session.Record().parentWindow = uint64_t(uint32_t(gimp_progress_get_window_handle()));
    // The mask moves into the session. If its size is not width × height, the session drops it,
    // meaning everything is selected.
    session.SetSelection(handover.bounds, std::move(handover.mask));
    // Restored after the session exists and before RunFilter, which checks module.data to decide
    // whether to ask for parameters.
    RestoreStoredParameter(module);
    Timing("ready to call the module", called);

    const FilterRunResult result = RunFilter(module, session);
    // Stored whatever the outcome, so parameters from a run that later fails or is cancelled still
    // carry over to the next run.
    KeepStoredParameter(module);
    switch (result.code) {
        case 0: {
            const Clock::time_point writing = Clock::now();
            // Only result code 0 writes pixels back; a cancel or an error leaves the drawable
            // untouched.
            WriteBackDrawable(handover, session.Destination());
            Timing("write-back", writing);
            gimp_displays_flush();
            return GIMP_PDB_SUCCESS;
        }
        case kResultCancelled:
            return GIMP_PDB_CANCEL;
        case kResultErrorString:
            message = "Velmora: " + result.message;
            return GIMP_PDB_EXECUTION_ERROR;
        default:
            message = "Velmora failed (result " + std::to_string(result.code) + ")" +
                      (result.message.empty() ? "" : ": " + result.message);
            return GIMP_PDB_EXECUTION_ERROR;
    }
}

void Run(const gchar*, gint count, const GimpParam* params, gint* returnCount, GimpParam** returned) {
    // Static because GIMP reads the returned values after Run returns. For the same reason,
    // message's buffer backs the returned string.
    static GimpParam values[2];
    static std::string message;
    message.clear();
    GimpPDBStatusType status = GIMP_PDB_CALLING_ERROR;
    // With fewer than three parameters, the status stays a calling error and no message is set.
    if (count >= 3) {
        // GEGL is initialised here, before ReadDrawable and WriteBackDrawable use its buffers.
        gegl_init(nullptr, nullptr);
        try {
            status = RunFilterOnDrawable(params[1].data.d_image, params[2].data.d_drawable, message);
        } catch (const Error& error) {
            message = error.what();
            status = GIMP_PDB_EXECUTION_ERROR;
        } catch (const char* text) {
            message = text;
            status = GIMP_PDB_EXECUTION_ERROR;
        } catch (const std::exception& error) {
            message = std::string("Velmora: ") + error.what();
            status = GIMP_PDB_EXECUTION_ERROR;
        }
    }
    values[0].type = GIMP_PDB_STATUS;
    values[0].data.d_status = status;
    *returnCount = 1;
    if (!message.empty()) {
        // GIMP shows the text, and a script calling the procedure gets it.
        values[1].type = GIMP_PDB_STRING;
        values[1].data.d_string = const_cast<gchar*>(message.c_str());
        *returnCount = 2;
    }
    *returned = values;
}

const GimpPlugInInfo kPlugIn = {nullptr, nullptr, Query, Run};

}  // namespace

int main(int argc, char** argv) { return gimp_main(&kPlugIn, argc, argv); }
