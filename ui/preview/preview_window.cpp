/*
 * Draws a reduced copy of the host's filter area into a window and reads single pixels back from
 * that copy. DisplayImageInWnd checks the image mode first. If the mode is accepted,
 * ShowReducedCopy sets the host's request rectangles and planes, advances the host state, runs the
 * pixel pass from inData into outData when the layer needs it, and has the host draw the result.
 * Otherwise a notice text is drawn. SampleImageColor reads inData and inRect as the last display
 * request left them.
 */
#include "ui/preview/preview_window.h"

#include <algorithm>

#include "colour/color_conversions.h"
#include "hostapi/error.h"
#include "hostapi/image_modes.h"
#include "ui/kit/cursor.h"
#include "ui/kit/device_context.h"
#include "ui/kit/message_box.h"
#include "ui/kit/wnd.h"

namespace {

// The wait cursor while the host works and the pass runs; the arrow again
// however the display ends.
class WaitCursor {
public:
    WaitCursor() { SetCursor(LoadStandardCursor(IDC_WAIT)); }
    ~WaitCursor() { SetCursor(LoadStandardCursor(IDC_ARROW)); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

constexpr const char* kRefusedModeText =
    "Invalid Image Mode!\n\nImage must be in 8 bit\nGray Scale, RGB, CMYK,\nor Lab mode.";

// Shows the reduced copy: asks the host for it, runs the pass for the
// Output and Difference layers and lets the host draw it.
void ShowReducedCopy(FilterRecord& fr, CWnd& window, int32_t layer, const LutTag* tag,
                     const SoftProof* proof) {
    WaitCursor wait;
    CRect client;
    window.GetClientRect(&client);
    // f is the reduction factor for fitting the filter area to the client size. For example, a
    // 1000 by 400 area with f = 4 is requested as 250 rows by 100 columns.
    const int f = PreviewReduction(fr.filterRect.bottom - fr.filterRect.top,
                                   fr.filterRect.right - fr.filterRect.left, client.Height(),
                                   client.Width());
    // A very long, thin image still shows one row or column.
    const HostRect shown{0, 0, static_cast<int16_t>(std::max((fr.filterRect.bottom - fr.filterRect.top) / f, 1)),
                         static_cast<int16_t>(std::max((fr.filterRect.right - fr.filterRect.left) / f, 1))};

    fr.inRect = fr.outRect = fr.maskRect = shown;
    fr.inLoPlane = fr.outLoPlane = 0;
    // Requests planes 0 through planes-1, so every plane of the image is present in both the input
    // and the output copies.
    fr.inHiPlane = fr.outHiPlane = static_cast<int16_t>(fr.planes - 1);
    // The sampling rate is the same factor f as a fixed-point value, matching the division used
    // for the shown rectangle.
    fr.inputRate = fr.maskRate = f * kFixedOne;
    fr.inputPadding = fr.outputPadding = fr.maskPadding = 255;
    // A missing callback is treated like a failing one. Both throw before any buffer is used.
    if (!fr.advanceState || fr.advanceState() != 0) throw Error("advanceState no go!");

    const bool throughTag = PassesThroughTag(layer);
    PixelMap map{};
    map.version = 1;
    map.bounds = fr.outRect;
    map.imageMode = fr.imageMode;
    // Each buffer is described with its own row bytes.
    map.rowBytes = throughTag ? fr.outRowBytes : fr.inRowBytes;
    // Interleaved pixels: one pixel spans one byte per plane, and consecutive planes are one byte
    // apart.
    map.colBytes = fr.inHiPlane - fr.inLoPlane + 1;
    map.planeBytes = 1;
    // The Input layer draws the host's input copy directly. The other layers draw the pass's
    // output.
    map.baseAddr = throughTag ? fr.outData : fr.inData;

    if (throughTag) {
        // Only layers that pass through the tag require it, which is why the Input layer may pass
        // null.
        if (!tag) throw Error("DisplayImageInWnd: No LutTag");
        const PreviewRows rows{static_cast<const uint8_t*>(fr.inData), fr.inRowBytes,
                               static_cast<uint8_t*>(fr.outData), fr.outRowBytes,
                               shown.bottom - shown.top, shown.right - shown.left, fr.planes};
        RenderPreviewLayer(rows, fr.imageMode, static_cast<PreviewLayer>(layer), *tag,
                           fr.colorServices, proof);
    }

    window.Invalidate(true);
    CPaintDC dc(&window);
    CDC* context = &dc;
    // The host draws the map at the shown rectangle's origin. A missing or failing draw callback
    // throws.
    if (!fr.displayPixels || fr.displayPixels(&map, &map.bounds, shown.top, shown.left, context) != 0)
        throw Error("DisplayPixels error.");
}

// Draws the notice for refused image modes over the cleared client area, left-aligned on a
// transparent background.
void ShowRefusal(CWnd& window) {
    window.Invalidate(true);
    CPaintDC dc(&window);
    CRect client;
    window.GetClientRect(&client);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(kRefusedModeText, &client, DT_LEFT);
}

}  // namespace

bool DisplayImageInWnd(FilterRecord* filterRecord, CWnd* window, int32_t layer, const LutTag* tag,
                       bool quiet, const SoftProof* proof) {
    if (!window) throw Error("AdobeDisplayImageInWnd: No pWnd");
    // An image mode that FindImageMode does not know gets the notice instead of a host request.
    const bool accepted = FindImageMode(filterRecord->imageMode) != nullptr;
    if (accepted)
        ShowReducedCopy(*filterRecord, *window, layer, tag, proof);
    else
        ShowRefusal(*window);
    SetCursor(LoadStandardCursor(IDC_ARROW));
    // The beep sounds for refusals as well, unless quiet is set.
    if (!quiet) MessageBeep(MB_OK);
    return accepted;
}

bool SampleImageColor(FilterRecord* filterRecord, int16_t resultSpace, double* out, CPoint point) {
    // Without colour services nothing can be converted, so the pixel is not read.
    if (!filterRecord->colorServices) return false;
    const ImageModeInfo* mode = FindImageMode(filterRecord->imageMode);
    if (!mode) {
        MessageBox("Image must be in Grayscale, RGB, CMYK, or Lab Color mode.", "Invalid Image Mode",
                   MB_ICONEXCLAMATION | MB_OK);
        return false;
    }
    // Only pixels of the reduced copy are read.
    const HostRect& r = filterRecord->inRect;
    // A point outside the reduced copy, or a missing input copy, returns false and leaves out as
    // it was.
    if (!filterRecord->inData || point.y < 0 || point.x < 0 || point.y >= r.bottom - r.top ||
        point.x >= r.right - r.left)
        return false;
    // At most four components are copied, while the pixel offset still steps by the full plane
    // count.
    const int planes = std::clamp<int>(filterRecord->planes, 0, 4);
    const uint8_t* pixel = static_cast<const uint8_t*>(filterRecord->inData) +
                           std::ptrdiff_t(point.y) * filterRecord->inRowBytes +
                           std::ptrdiff_t(point.x) * filterRecord->planes;
    ColorComponents components = {};
    for (int i = 0; i < planes; ++i) components[i] = pixel[i];
    // Components become doubles and back unchanged in every accepted space,
    // so the conversion can go through the doubles' interface.
    double color[4] = {};
    CSGetColor(color, mode->space, components);
    CSConvertColor(filterRecord->colorServices, resultSpace, out, mode->space, color);
    return true;
}
