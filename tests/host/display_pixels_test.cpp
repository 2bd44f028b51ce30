/*
 * Tests drawing of host pixel maps into a window's pixel surface through DisplayPixels, and the
 * preview path through DisplayImageInWnd. Each drawing test builds a PixelMap over a test-owned
 * byte vector with Map, draws into the 6 x 4 Target window through a CDC, and reads single pixels
 * back with Target::At. The checks cover clipping and placement, conversion of each mode to RGB,
 * refusal of null or undrawable arguments, and long thin images in the preview.
 */
#include "host/app/display_pixels.h"

#include <gtest/gtest.h>

#include <vector>

#include "colour/image_preview.h"
#include "host/app/filter_session.h"
#include "host/services/color_services.h"
#include "hostapi/error.h"
#include "ui/preview/preview_window.h"
#include "ui/kit/device_context.h"
#include "ui/kit/pixel_surface.h"
#include "ui/kit/wnd.h"
#include "ui/preview/preview_window.h"

namespace {

// A window of 6 x 4 pixels to draw into.
struct Target {
    Target() { wnd.SetPlaceInDialog(CRect{0, 0, 6, 4}); }
    COLORREF At(int x, int y) { return wnd.Surface().GetPixel(x, y); }
    CWnd wnd;
};

// Builds an interleaved map: planeBytes 1 and colBytes bytes per pixel, so rowBytes is colBytes
// times the width. Bounds are top, left, bottom, right, so {10, 20, 12, 23} is 2 rows by 3 columns
// with 4 x 3 = 12 bytes a row. The map only points into bytes, which must outlive it.
PixelMap Map(int32_t mode, HostRect bounds, int colBytes, std::vector<uint8_t>& bytes) {
    PixelMap map{};
    map.version = 1;
    map.bounds = bounds;
    map.imageMode = mode;
    map.colBytes = colBytes;
    map.rowBytes = colBytes * (bounds.right - bounds.left);
    map.planeBytes = 1;
    map.baseAddr = bytes.data();
    return map;
}

void ExpectNear(COLORREF c, int r, int g, int b, int tolerance) {
    EXPECT_NEAR(GetRValue(c), r, tolerance);
    EXPECT_NEAR(GetGValue(c), g, tolerance);
    EXPECT_NEAR(GetBValue(c), b, tolerance);
}

}  // namespace

TEST(DisplayPixels, DrawsTheSourceRectangleAtTheDestination) {
    Target t;
    CDC dc(&t.wnd);
    // 3 x 2 RGB pixels with a spare byte each, at image position (10, 20).
    std::vector<uint8_t> bytes = {
        1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0,
        10, 11, 12, 0, 13, 14, 15, 0, 16, 17, 18, 0,
    };
    const PixelMap map = Map(kModeRGB, {10, 20, 12, 23}, 4, bytes);
    const HostRect source = {11, 21, 14, 25};  // clipped to the map's last row, columns 21..22
    const COLORREF before = t.At(0, 0);
    // The two numbers after the source are the destination row, then column: map row 11 lands on
    // window row 2, and map columns 21 and 22 on window columns 3 and 4, so (3, 2) reads the
    // second pixel of that row, 13, 14, 15.
    ASSERT_EQ(DisplayPixels(&map, &source, 2, 3, &dc), 0);
    EXPECT_EQ(t.At(3, 2), RGB(13, 14, 15));
    EXPECT_EQ(t.At(4, 2), RGB(16, 17, 18));
    EXPECT_EQ(t.At(5, 2), before);  // nothing beyond the map
    EXPECT_EQ(t.At(3, 3), before);
}

TEST(DisplayPixels, EveryModeReachesTheScreenAsRgb) {
    struct Case {
        int32_t mode;
        int planes;
        std::vector<uint8_t> pixel;
        int r, g, b;
    };
    const Case cases[] = {
        {kModeGrayScale, 1, {255}, 255, 255, 255},
        {kModeGrayScale, 1, {0}, 0, 0, 0},
        {kModeLab, 3, {255, 128, 128}, 255, 255, 255},
        {kModeLab, 3, {0, 128, 128}, 0, 0, 0},
        {kModeCMYK, 4, {0, 0, 0, 0}, 255, 255, 255},
        {kModeRGB, 3, {200, 100, 50}, 200, 100, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Target t;
        CDC dc(&t.wnd);
        std::vector<uint8_t> bytes = c.pixel;
        const PixelMap map = Map(c.mode, {0, 0, 1, 1}, c.planes, bytes);
        // The tolerance of 6 allows for rounding when Gray, Lab and CMYK are converted to screen
        // RGB.
        ASSERT_EQ(DisplayPixels(&map, &map.bounds, 0, 0, &dc), 0);
        ExpectNear(t.At(0, 0), c.r, c.g, c.b, 6);
    }
}

TEST(DisplayPixels, RefusesWhatItCannotDraw) {
    Target t;
    CDC dc(&t.wnd);
    std::vector<uint8_t> bytes(4);
    // Mode 2 is not among the drawn modes, so the call must return nonzero; each later call passes
    // one null argument and must also fail.
    const PixelMap indexed = Map(2, {0, 0, 1, 1}, 1, bytes);
    const PixelMap rgb = Map(kModeRGB, {0, 0, 1, 1}, 3, bytes);
    EXPECT_NE(DisplayPixels(&indexed, &indexed.bounds, 0, 0, &dc), 0);
    EXPECT_NE(DisplayPixels(nullptr, &rgb.bounds, 0, 0, &dc), 0);
    EXPECT_NE(DisplayPixels(&rgb, nullptr, 0, 0, &dc), 0);
    EXPECT_NE(DisplayPixels(&rgb, &rgb.bounds, 0, 0, nullptr), 0);
}

TEST(DisplayPixels, LongThinImagesPreviewInAtLeastOneRowAndColumn) {
    // The preview asks the host for a reduced copy; at these shapes the
    // reduction leaves less than a row or column of whole blocks.
    for (auto [w, h] : {std::pair{3000, 1}, {1, 3000}, {1, 734}, {16384, 23}}) {
        HostImage image;
        image.width = w;
        image.height = h;
        image.mode = kModeRGB;
        image.planes = 3;
        image.pixels.assign(image.RowBytes() * std::size_t(h), 90);
        FilterSession session(image, HostColorServices);
        FilterSession::Calling calling(session);
        CWnd preview;
        preview.SetPlaceInDialog(CRect{0, 0, 148, 128});
        try {
            // An Error thrown while the preview builds its request becomes a failure naming the
            // shape, so the remaining shapes still run.
            EXPECT_TRUE(DisplayImageInWnd(&session.Record(), &preview, kLayerInput, nullptr, true));
        } catch (const Error& error) {
            ADD_FAILURE() << w << " x " << h << ": " << error.what();
        }
        // inRect is the last area the preview asked for; each side must stay at least one pixel
        // even when 3000 x 1 is reduced to fit 148 x 128.
        const HostRect& shown = session.Record().inRect;
        EXPECT_GE(shown.bottom - shown.top, 1) << w << " x " << h;
        EXPECT_GE(shown.right - shown.left, 1) << w << " x " << h;
    }
}
