#pragma once
// What the editor dialogs need around them in the tests: a filter host with
// the colour services on LittleCMS and a small RGB image it hands out
// reduced and draws into the kit's windows, the plug-in state with a profile
// tag and its working copy, the settings, and the accelerator translation
// that turns arrow keys and Ctrl+Z into commands.
#include <cstring>
#include <vector>

#include "colour/lut_editing.h"
#include "colour/lut_evaluation.h"
#include "document/profile_document.h"
#include "ui/app_state.h"
#include "hostapi/settings_record.h"
#include "host/services/color_services.h"
#include "ui/kit/resource_lookup.h"
#include "resources/accelerators_1027_ids.h"
#include "resources/dialog_1007_spot_colour_edit_ids.h"
#include "resources/dialog_1015_sample_colour_ids.h"
#include "resources/dialog_1025_spot_colour_graph_ids.h"
#include "resources/dialog_1026_results_ids.h"
#include "resources/dialog_1027_curves_ids.h"
#include "resources/image_ids.h"
#include "ui/kit/accelerators.h"
#include "ui/kit/app.h"
#include "ui/kit/cursor.h"
#include "ui/kit/device_context.h"
#include "ui/kit/dialog.h"

// The module's accelerators translated for whichever dialog is active.
class AcceleratorApp : public CWinApp {
public:
    bool PreTranslateMessage(Message& m) override {
        return TranslateAccelerator(GetActiveWindow(), LoadAccelerators(kModuleAccelerators), m);
    }
};

// An RGB image of `kRows` x `kColumns` whose pixel (row, column) is
// (4 x column, 6 x row, 90): every pixel tells where it lies.
class ImageHost {
public:
    static constexpr int kRows = 40, kColumns = 60;

    ImageHost() {
        s_host = this;
        block.imageMode = kModeRGB;
        block.planes = 3;
        block.imageSize = {kRows, kColumns};
        block.filterRect = {0, 0, kRows, kColumns};
        block.colorServices = &HostColorServices;
        block.advanceState = &AdvanceState;
        block.displayPixels = &DisplayPixels;
    }
    ~ImageHost() { s_host = nullptr; }
    ImageHost(const ImageHost&) = delete;
    ImageHost& operator=(const ImageHost&) = delete;

    static void PixelAt(int row, int column, uint8_t* rgb) {
        rgb[0] = uint8_t(4 * column);
        rgb[1] = uint8_t(6 * row);
        rgb[2] = 90;
    }

    FilterRecord block{};
    std::vector<uint8_t> in, out;
    int displays = 0, outputDisplays = 0;
    bool failDisplay = false;

private:
    static inline ImageHost* s_host = nullptr;

    // Serves inRect, reduced by inputRate, into the input buffer, with an
    // output buffer of the same size.
    static int16_t AdvanceState() {
        FilterRecord& b = s_host->block;
        const int rate = b.inputRate / kFixedOne > 0 ? b.inputRate / kFixedOne : 1;
        const int rows = b.inRect.bottom - b.inRect.top, columns = b.inRect.right - b.inRect.left;
        b.inRowBytes = b.outRowBytes = columns * 3;
        s_host->in.assign(size_t(rows) * columns * 3, 0);
        s_host->out.assign(s_host->in.size(), 0);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                PixelAt((b.inRect.top + r) * rate, (b.inRect.left + c) * rate,
                        &s_host->in[size_t(r) * b.inRowBytes + size_t(c) * 3]);
        b.inData = s_host->in.data();
        b.outData = s_host->out.data();
        return 0;
    }

    static int16_t DisplayPixels(const PixelMap* map, const HostRect* rect, int32_t row,
                                 int32_t column, void* context) {
        ++s_host->displays;
        if (map->baseAddr == s_host->block.outData) ++s_host->outputDisplays;
        if (s_host->failDisplay) return -1;
        const int rows = rect->bottom - rect->top, columns = rect->right - rect->left;
        std::vector<uint32_t> pixels(size_t(rows) * columns);
        const auto* base = static_cast<const uint8_t*>(map->baseAddr);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const uint8_t* p = base + size_t(r) * map->rowBytes + size_t(c) * map->colBytes;
                pixels[size_t(r) * columns + c] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            }
        static_cast<CDC*>(context)->DrawPixels(column, row, columns, rows, pixels.data(), columns);
        return 0;
    }
};

inline const Cursor kPickCursor{kCursorPick, FindImage(kCursorPick)};

// The plug-in state around a profile tag: the document's `profileLut` views
// the tag given, its `workLut` is the working copy.
struct EditorState {
    explicit EditorState(const LutTag& profileTag, FilterRecord* block) {
        document.profileLut = profileTag;
        document.workLut = OwnedLutTag(profileTag);
        document.open = true;
        document.profile.header.colorSpace = kColorSpaceRGB;
        std::strcpy(document.fileName.fname, "printer");
        std::strcpy(document.fileName.ext, ".icm");
        state.document = &document;
        state.filterRecord = block;
        state.imageReady = 1;
        state.pickCursor = &kPickCursor;
    }
    EditorState(const EditorState&) = delete;
    EditorState& operator=(const EditorState&) = delete;

    ProfileDocument document;
    AppState state{};
    SettingsRecord settings{};
};
