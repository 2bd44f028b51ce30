// A GIMP plug-in for measuring the drawable handover alone: the plug-in's
// read of the drawable and its write-back, without the module in between
// (the module draws only into the colour card). Prints both times.
#include <libgimp/gimp.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "gimp/drawable_pixels.h"
#include "hostapi/error.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

void Query() {
    static const GimpParamDef arguments[] = {
        {GIMP_PDB_INT32, const_cast<gchar*>("run-mode"), const_cast<gchar*>("The run mode")},
        {GIMP_PDB_IMAGE, const_cast<gchar*>("image"), const_cast<gchar*>("Input image")},
        {GIMP_PDB_DRAWABLE, const_cast<gchar*>("drawable"), const_cast<gchar*>("Input drawable")},
    };
    gimp_install_procedure("plug-in-velmora-handover", "Measures the drawable handover", "", "Korvid", "Korvid",
                           "2026", nullptr, "RGB*, GRAY*", GIMP_PLUGIN, G_N_ELEMENTS(arguments), 0, arguments,
                           nullptr);
}

void Run(const gchar*, gint count, const GimpParam* params, gint* returnCount, GimpParam** returned) {
    static GimpParam values[1];
    values[0].type = GIMP_PDB_STATUS;
    values[0].data.d_status = GIMP_PDB_CALLING_ERROR;
    *returnCount = 1;
    *returned = values;
    if (count < 3) return;
    gegl_init(nullptr, nullptr);
    try {
        // The first read in a process also sets up GEGL's and babl's
        // conversions: timed apart from a second read.
        const Clock::time_point first = Clock::now();
        ReadDrawable(params[1].data.d_image, params[2].data.d_drawable);
        std::printf("first read in the process %.1f ms\n", Since(first));
        {
            // The pixels alone, without the plug-in's questions to GIMP.
            const Clock::time_point raw = Clock::now();
            GeglBuffer* buffer = gimp_drawable_get_buffer(params[2].data.d_drawable);
            const GeglRectangle* extent = gegl_buffer_get_extent(buffer);
            std::vector<uint8_t> bytes(std::size_t(extent->width) * std::size_t(extent->height) * 3);
            gegl_buffer_get(buffer, extent, 1.0, babl_format("R'G'B' u8"), bytes.data(), GEGL_AUTO_ROWSTRIDE,
                            GEGL_ABYSS_NONE);
            g_object_unref(buffer);
            std::printf("gegl_buffer_get of the layer %.1f ms\n", Since(raw));
        }
        const Clock::time_point reading = Clock::now();
        const DrawableHandover handover = ReadDrawable(params[1].data.d_image, params[2].data.d_drawable);
        const double read = Since(reading);
        const Clock::time_point writing = Clock::now();
        WriteBackDrawable(handover, handover.image);
        const double written = Since(writing);
        std::printf("handover %d x %d: read %.1f ms, write-back %.1f ms, together %.1f ms\n", handover.image.width,
                    handover.image.height, read, written, read + written);
        std::fflush(stdout);
        values[0].data.d_status = GIMP_PDB_SUCCESS;
    } catch (const Error& error) {
        std::fprintf(stderr, "handover: %s\n", error.what());
        values[0].data.d_status = GIMP_PDB_EXECUTION_ERROR;
    }
}

const GimpPlugInInfo kPlugIn = {nullptr, nullptr, Query, Run};

}  // namespace

int main(int argc, char** argv) { return gimp_main(&kPlugIn, argc, argv); }
