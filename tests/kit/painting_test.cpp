// What pens, brushes, inversion and text leave in a window's pixels.
#include <gtest/gtest.h>

#include "tests/kit/recording_dialog.h"
#include "ui/kit/device_context.h"
#include "ui/kit/headless.h"

using namespace kit_test;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGrid = RGB(128, 128, 192);

// The framed canvas: 100 x 40 dialog units, a one-pixel frame around its client area.
constexpr int kW = 148, kH = 63;

// Paints into the canvas during a run, over white.
void PaintCanvas(std::function<void(CWnd& canvas, CDC& dc)> paint) {
    // The device context sits in its own block, so it is gone before Click(kOk) ends the run,
    // which is also when the canvas's controls stop existing.
    HeadlessUser user;
    RecordingDlg dialog;
    user.OnDialog(9001, [&](DialogDriver& d) {
        CWnd& canvas = d.Item(kCanvas);
        {
            CClientDC dc(&canvas);
            dc.FillSolidRect({0, 0, kW, kH}, kWhite);
            paint(canvas, dc);
        }
        d.Click(kOk);
    });
    dialog.DoModal();
}

// The canvas surface is exactly its client size, 148 x 63, filled with the button face colour;
// reading at x = kW is outside and gives CLR_INVALID.
TEST(Painting, CanvasStartsAsButtonFaceOfItsClientSize) {
    HeadlessUser user;
    RecordingDlg dialog;
    user.OnDialog(9001, [](DialogDriver& d) {
        PixelSurface& s = d.Item(kCanvas).Surface();
        EXPECT_EQ(s.Width(), kW);
        EXPECT_EQ(s.Height(), kH);
        EXPECT_EQ(s.GetPixel(10, 10), kButtonFaceColor);
        EXPECT_EQ(s.GetPixel(kW, 0), CLR_INVALID);
        d.Click(kOk);
    });
    dialog.DoModal();
}

// From (10,5) to (10,20), rows 5 through 19 are drawn; the diagonal from (0,30) to (4,34) sets
// four pixels. The old pen is selected back in before the local pen goes out of scope.
TEST(Painting, SolidLinesLeaveOutTheirEndPoint) {
    PaintCanvas([](CWnd&, CDC& dc) {
        CPen pen(PS_SOLID, 1, kGrid);
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(10, 5);
        dc.LineTo(10, 20);  // vertical
        dc.MoveTo(0, 30);
        dc.LineTo(4, 34);   // diagonal
        dc.SelectObject(old);
        EXPECT_EQ(dc.GetPixel(10, 5), kGrid);
        EXPECT_EQ(dc.GetPixel(10, 19), kGrid);
        EXPECT_EQ(dc.GetPixel(10, 20), kWhite);
        EXPECT_EQ(dc.GetPixel(11, 12), kWhite);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(dc.GetPixel(i, 30 + i), kGrid) << i;
        EXPECT_EQ(dc.GetPixel(4, 34), kWhite);
    });
}

// The middle segment runs to y = 80, but only rows up to kH - 1 = 62 exist. A polyline with a
// single point draws nothing and reports false.
TEST(Painting, PolylineRunsThroughEveryPointAndClipsAtTheEdges) {
    PaintCanvas([](CWnd&, CDC& dc) {
        CPen pen(PS_SOLID, 1, kRed);
        dc.SelectObject(&pen);
        const CPoint points[] = {{0, 10}, {20, 10}, {20, 80}, {200, 80}};
        EXPECT_TRUE(dc.Polyline(points, 4));
        EXPECT_EQ(dc.GetPixel(0, 10), kRed);
        EXPECT_EQ(dc.GetPixel(20, 10), kRed);  // joint: drawn by the next segment
        EXPECT_EQ(dc.GetPixel(20, kH - 1), kRed);  // last row inside; the rest is clipped
        EXPECT_FALSE(dc.Polyline(points, 1));
    });
}

// Starting at x = 0, the dotted pen draws two pixels, skips two, and repeats.
TEST(Painting, DottedPensAlternateRunsOfTwoPixels) {
    PaintCanvas([](CWnd&, CDC& dc) {
        CPen dotted(PS_DOT, 1, kBlack);
        dc.SelectObject(&dotted);
        dc.MoveTo(0, 25);
        dc.LineTo(12, 25);
        const COLORREF expected[] = {kBlack, kBlack, kWhite, kWhite, kBlack, kBlack,
                                     kWhite, kWhite, kBlack, kBlack, kWhite, kWhite};
        for (int x = 0; x < 12; ++x) EXPECT_EQ(dc.GetPixel(x, 25), expected[x]) << x;
    });
}

// Rectangle(10, 10, 20, 16) frames x 10 to 19 and y 10 to 15 with the default black pen and fills
// the inside with the selected brush. FillRect uses only the brush, with no frame, and likewise
// leaves out its right and bottom edges.
TEST(Painting, RectangleFramesWithThePenAndFillsWithTheBrush) {
    PaintCanvas([](CWnd&, CDC& dc) {
        CBrush red(kRed);
        dc.SelectObject(&red);
        dc.Rectangle(10, 10, 20, 16);
        EXPECT_EQ(dc.GetPixel(10, 10), kBlack);  // default pen: black, one pixel
        EXPECT_EQ(dc.GetPixel(19, 15), kBlack);
        EXPECT_EQ(dc.GetPixel(20, 15), kWhite);  // right and bottom lie outside
        EXPECT_EQ(dc.GetPixel(19, 16), kWhite);
        EXPECT_EQ(dc.GetPixel(11, 11), kRed);
        EXPECT_EQ(dc.GetPixel(18, 14), kRed);

        CBrush face;
        face.CreateSysColorBrush(COLOR_BTNFACE);
        dc.FillRect({30, 30, 33, 32}, &face);
        EXPECT_EQ(dc.GetPixel(30, 30), kButtonFaceColor);
        EXPECT_EQ(dc.GetPixel(32, 31), kButtonFaceColor);
        EXPECT_EQ(dc.GetPixel(33, 31), kWhite);
    });
}

TEST(Painting, InvertingTwiceRestoresThePixels) {
    PaintCanvas([](CWnd&, CDC& dc) {
        dc.FillSolidRect({0, 0, 10, kH}, kGrid);
        dc.InvertRect({5, 0, 6, kH});
        // Inversion takes each channel from 255: (128, 128, 192) becomes (127, 127, 63), and a
        // second inversion gives the original back.
        EXPECT_EQ(dc.GetPixel(5, 0), RGB(127, 127, 63));
        EXPECT_EQ(dc.GetPixel(5, kH - 1), RGB(127, 127, 63));
        EXPECT_EQ(dc.GetPixel(4, 0), kGrid);
        EXPECT_EQ(dc.GetPixel(6, 0), kGrid);
        dc.InvertRect({5, 0, 6, kH});
        EXPECT_EQ(dc.GetPixel(5, 20), kGrid);
        dc.InvertRect({-1, 0, 0, kH});  // wholly outside: nothing
        EXPECT_EQ(dc.GetPixel(0, 20), kGrid);
    });
}

// With a transparent background, the red fill survives between and around the glyphs: the test
// counts dark pixels (red channel below 64) and red ones, and expects more than half the canvas to
// stay red.
TEST(Painting, TransparentTextLeavesTheBackgroundBetweenGlyphs) {
    PaintCanvas([](CWnd&, CDC& dc) {
        dc.FillSolidRect({0, 0, kW, kH}, kRed);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(kBlack);
        CRect box{2, 2, kW, kH};
        const int height = dc.DrawText("Invalid\nMode", &box, DT_LEFT);
        EXPECT_GT(height, 20);  // two lines
        int dark = 0, red = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const COLORREF c = dc.GetPixel(x, y);
                if (c == kRed) ++red;
                else if (GetRValue(c) < 64) ++dark;
            }
        EXPECT_GT(dark, 20);
        EXPECT_GT(red, kW * kH / 2);
        EXPECT_EQ(dc.GetPixel(kW - 1, kH - 1), kRed);

        // In opaque mode, the glyph's cell is first filled with the background colour, so the
        // cell's top-left pixel turns white.
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(kWhite);
        dc.TextOut(2, 30, "W");
        EXPECT_EQ(dc.GetPixel(2, 30), kWhite);  // the glyph's cell is filled first
    });
}

TEST(Painting, InvalidatingWithEraseClearsAtTheNextPaintAndWithoutKeeps) {
    HeadlessUser user;
    RecordingDlg dialog;
    user.OnDialog(9001, [](DialogDriver& d) {
        CWnd& canvas = d.Item(kCanvas);
        {
            CClientDC dc(&canvas);
            dc.FillSolidRect({0, 0, 10, 10}, kRed);
        }
        // Invalidating without erase keeps the red square through the repaint; with erase, the
        // clearing happens when CPaintDC begins painting.
        canvas.Invalidate(false);
        d.Repaint();
        EXPECT_EQ(canvas.Surface().GetPixel(5, 5), kRed);
        canvas.Invalidate(true);
        {
            CPaintDC dc(&canvas);  // begins painting: the erase happens here
            EXPECT_EQ(dc.GetPixel(5, 5), kButtonFaceColor);
            dc.SetPixel(1, 1, kRed);
        }
        // Once the CPaintDC is gone, the canvas no longer needs paint, so the next Repaint keeps
        // the red pixel.
        EXPECT_FALSE(canvas.NeedsPaint());
        d.Repaint();
        EXPECT_EQ(canvas.Surface().GetPixel(1, 1), kRed);
        canvas.Invalidate(true);
        d.Repaint();  // painted by the kit when nobody else does
        EXPECT_EQ(canvas.Surface().GetPixel(1, 1), kButtonFaceColor);
        d.Click(kOk);
    });
    dialog.DoModal();
    EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "paint"), 4);
}

// The host pixels are 0xRRGGBB values with a zero top byte, yet they are drawn fully opaque; the
// last argument, 2, is the row length in pixels.
TEST(Painting, HostPixelsAreCopiedOpaqueAndClipped) {
    PaintCanvas([](CWnd&, CDC& dc) {
        const uint32_t pixels[] = {0x102030, 0x405060, 0x708090, 0xA0B0C0};
        dc.DrawPixels(kW - 2, kH - 2, 2, 2, pixels, 2);
        EXPECT_EQ(dc.GetPixel(kW - 2, kH - 2), RGB(0x10, 0x20, 0x30));
        EXPECT_EQ(dc.GetPixel(kW - 1, kH - 1), RGB(0xA0, 0xB0, 0xC0));
        // Placed at (kW - 1, kH - 1), only the first of the four pixels lands inside the canvas;
        // the other three are clipped.
        dc.DrawPixels(kW - 1, kH - 1, 2, 2, pixels, 2);  // three of four fall outside
        EXPECT_EQ(dc.GetPixel(kW - 1, kH - 1), RGB(0x10, 0x20, 0x30));
    });
}

}  // namespace
