#include "ui/editors/lut_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "colour/color_conversions.h"
#include "colour/lut_evaluation.h"
#include "colour/table_units.h"
#include "host/services/color_services.h"
#include "tests/colour/test_tags.h"
#include "tests/editors/graph_window.h"
#include "ui/kit/colors.h"
#include "ui/kit/pixel_surface.h"

namespace {

using namespace graph_pixels;

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
constexpr COLORREF kInvertedFace = RGB(15, 15, 15);  // the button face, inverted

// 495 x 345 pixels: the sizes the graph's arithmetic is checked on.
constexpr int kCx = 330, kCy = 212, kW = 495, kH = 345;

// CLUT red follows L, green and blue stay flat, so the three curves stay
// apart over most of the axis.
struct RisingRedTag : TestTag {
    RisingRedTag()
        : TestTag(8, 256, 17, 3, [](int i, int, int, int c) -> uint32_t {
              return c == 0 ? uint32_t(i * 255 / 16) : c == 1 ? 200u : 40u;
          }) {}
};

COLORREF Pixel(CWnd& wnd, int x, int y) { return wnd.Surface().GetPixel(x, y); }

TEST(GraphPixels, ColumnsRowsAndStepsFollowTheTruncatingArithmetic) {
    EXPECT_EQ(SampleColumn(128, 495), 248);
    EXPECT_EQ(SampleColumn(255, 495), 495);  // the last sample lands on x = W
    EXPECT_EQ(MarkerColumn(50 * 2.55, 495), 248);  // 127.5 taken as 128
    EXPECT_EQ(MarkerColumn(0, 495), 0);
    EXPECT_EQ(MarkerColumn(255, 495), 495);

    struct Row { double value; int expected; };
    for (Row r : {Row{255, 0}, Row{0, kH}, Row{300, 0}, Row{-5, kH}, Row{127.5, 173}})
        EXPECT_EQ(OutputRow(r.value, kH), r.expected) << r.value;
    for (Row r : {Row{10, 138}, Row{0, 172}, Row{-60, kH}, Row{60, 0}, Row{-10, 206}})
        EXPECT_EQ(DifferenceRow(r.value, kH, 50), r.expected) << r.value;
    const double white[3] = {255, 255, 255}, black[3] = {0, 0, 0};
    EXPECT_EQ(GreyRow(white, kH), 0);
    EXPECT_EQ(GreyRow(black, kH), kH);

    struct Step { int x; int expected; };
    for (Step s : {Step{495, 255}, Step{494, 254}, Step{0, 0}, Step{-7, 0}, Step{2000, 255},
                   Step{248, 127}})
        EXPECT_EQ(ColumnToStep(s.x, 495), s.expected) << s.x;
}

TEST(CLutGraph, SetUpStoresItsValuesAndGridDivisions) {
    LabColor lab{50, 0, 0};
    RisingRedTag t;
    CLutGraph graph;
    EXPECT_EQ(graph.kind, -1);
    EXPECT_EQ(graph.lastMarkerX, -1);
    graph.InitLutGraph(&HostColorServices, &t.tag, lab, 50);
    EXPECT_EQ(graph.kind, LutGraph);
    EXPECT_EQ(graph.xDivisions, 10);
    EXPECT_EQ(graph.yDivisions, 10);
    EXPECT_EQ(graph.samples, 255);
    EXPECT_EQ(graph.color, lab);
    EXPECT_EQ(graph.lutTag, &t.tag);
    graph.InitProfileGraph(&HostColorServices, &t.tag, lab, 25);
    EXPECT_EQ(graph.kind, ProfileGraph);
    EXPECT_EQ(graph.yDivisions, 5);
}

TEST(CLutGraph, SetUpWithoutColourServicesRaisesAndLeavesTheKindUnset) {
    using Init = void (CLutGraph::*)(ColorServicesProc, LutTag*, double*, int);
    struct Case { Init init; const char* message; };
    const Case cases[] = {
        {&CLutGraph::InitLutGraph, "InitLutGraph: No Color Svcs."},
        {&CLutGraph::InitOutTableGraph, "InitOutTableGraph: No Color Svcs."},
        {&CLutGraph::InitProfileGraph, "InitProfileGraph: No Color Svcs."},
    };
    RisingRedTag t;
    LabColor lab{50, 0, 0};
    for (const Case& c : cases) {
        CLutGraph graph;
        EXPECT_EQ(RaisedText([&] { (graph.*c.init)(nullptr, &t.tag, lab, 50); }), c.message);
        EXPECT_EQ(graph.kind, -1);
        EXPECT_EQ(graph.lutTag, &t.tag);  // stored before the check
        EXPECT_EQ(graph.yDivisions, 10);
    }
}

TEST(CLutGraph, DrawingWithoutWindowOrSetUpRaises) {
    WithGraphWindow(kCx, kCy, [](CDialog&, CWnd& wnd) {
        LabColor lab{50, 0, 0};
        CLutGraph graph;
        graph.color = lab;
        EXPECT_EQ(RaisedText([&] { graph.DrawLUTGraph(&wnd, false, true); }), "Graph mode invalid.");
        EXPECT_EQ(RaisedText([&] { graph.DrawLUTGraph(&wnd, true, true); }), "Graph mode invalid.");
        CPoint p{0, 0};
        EXPECT_EQ(RaisedText([&] { graph.PointToValue(&wnd, p); }), "Graph mode invalid.");
        RisingRedTag t;
        graph.InitLutGraph(&HostColorServices, &t.tag, lab, 50);
        EXPECT_EQ(RaisedText([&] { graph.DrawLUTGraph(nullptr, false, true); }),
                  "DrawLUTGraph: pWnd is NULL");
        EXPECT_EQ(RaisedText([&] { graph.DrawMarker(50, nullptr, true, nullptr); }),
                  "DrawMarker: pWnd is NULL");
    });
}

// The curves read back from the painted surface: each channel's pen lies on
// the row its CLUT output gives, at the column of its sample.
TEST(CLutGraph, OutputModePaintsEachCurveWhereTheClutSays) {
    WithGraphWindow(kCx, kCy, [](CDialog&, CWnd& wnd) {
        RisingRedTag t;
        LabColor lab{50, 10, -20};
        CLutGraph graph;
        graph.InitLutGraph(&HostColorServices, &t.tag, lab, 50);
        graph.DrawLUTGraph(&wnd, false, true);
        int checked = 0;
        for (int i = 5; i < 250; i += 7) {
            const LabColor at{i * kTableToLightness, lab[1], lab[2]};  // L of sample i
            DeviceColor clut{};
            ProcessLutTag(nullptr, at, t.tag, nullptr, nullptr, clut);
            int rows[3];
            for (int c = 0; c < 3; ++c)
                rows[c] = kH - static_cast<int>(std::trunc(kH * clut[c] / 255));
            const int x = i * kW / 255;
            if (x == graph.lastMarkerX) continue;
            EXPECT_EQ(Pixel(wnd, x, rows[2]), kBlue) << i;  // drawn last, always on top
            if (std::abs(rows[0] - rows[2]) > 1 && std::abs(rows[0] - rows[1]) > 1) {
                EXPECT_EQ(Pixel(wnd, x, rows[0]), kRed) << i;
                ++checked;
            }
        }
        EXPECT_GT(checked, 20);
    });
}

TEST(CLutGraph, DifferenceModePaintsOutputMinusInputAroundTheMiddle) {
    WithGraphWindow(kCx, kCy, [](CDialog&, CWnd& wnd) {
        // Output tables: red ten units above its input, green as the input.
        RisingRedTag t;
        for (int e = 0; e < 256; ++e) t.Set(t.tag.outputTable.data, e, std::min(e + 10, 255));
        double grey[3] = {128, 128, 128};
        CLutGraph graph;
        graph.InitOutTableGraph(&HostColorServices, &t.tag, grey, 50);
        graph.DrawLUTGraph(&wnd, true, true);
        for (int i : {20, 60, 100, 200, 240}) {
            EXPECT_EQ(Pixel(wnd, i * kW / 255, 138), kRed) << i;
            EXPECT_NE(Pixel(wnd, i * kW / 255, 172), kRed) << i;
        }
        // Green and blue lie on the middle line and cover the dotted reference.
        EXPECT_EQ(Pixel(wnd, 20 * kW / 255, 172), kBlue);
    });
}

TEST(CLutGraph, OutputTableGraphDrawsTheDottedDiagonal) {
    WithGraphWindow(kCx, kCy, [](CDialog&, CWnd& wnd) {
        RisingRedTag t;
        // Curves far from the diagonal so the reference stays visible.
        for (int c = 0; c < 3; ++c)
            for (int e = 0; e < 256; ++e) t.Set(t.tag.outputTable.data, c * 256 + e, 255);
        double grey[3] = {0, 0, 0};
        CLutGraph graph;
        graph.InitOutTableGraph(&HostColorServices, &t.tag, grey, 50);
        graph.DrawLUTGraph(&wnd, false, true);
        int black = 0, face = 0;
        for (int x = 60; x < 90; ++x) {
            const int y = kH - x * kH / kW;
            const COLORREF p = Pixel(wnd, x, y) == RGB(0, 0, 0) ? RGB(0, 0, 0)
                             : Pixel(wnd, x, y - 1) == RGB(0, 0, 0) ? RGB(0, 0, 0)
                             : Pixel(wnd, x, y + 1);
            (p == RGB(0, 0, 0) ? black : face)++;
        }
        EXPECT_GT(black, 10);  // dotted: some pixels on, some off
        EXPECT_GT(face, 5);
        EXPECT_EQ(Pixel(wnd, 60, 0), kBlue);  // every output 255: the top row
    });
}

// The marker is an inverted column: the first one after construction
// inverts column -1, outside the control, so only the new one shows.
TEST(CLutGraph, MarkerInvertsOneColumnAndTheOldOneBack) {
    WithGraphWindow(kCx, kCy, [](CDialog&, CWnd& wnd) {
        RisingRedTag t;
        LabColor lab{50, 0, 0};
        CLutGraph graph;
        graph.InitLutGraph(&HostColorServices, &t.tag, lab, 50);
        graph.DrawLUTGraph(&wnd, false, false);  // the paint path
        constexpr int kFreeRow = 20;
        EXPECT_EQ(graph.lastMarkerX, 248);
        EXPECT_EQ(Pixel(wnd, 248, kFreeRow), kInvertedFace);
        EXPECT_EQ(Pixel(wnd, 0, kFreeRow), RGB(128, 128, 192));  // grid line, not inverted

        graph.DrawMarker(30, &wnd, true, nullptr);  // a pick
        const int x30 = 77 * kW / 255;              // L 30 is step 76.5, taken as 77
        EXPECT_EQ(graph.lastMarkerX, x30);
        EXPECT_EQ(Pixel(wnd, 248, kFreeRow), kButtonFaceColor);
        EXPECT_EQ(Pixel(wnd, x30, kFreeRow), kInvertedFace);

        // A redraw after a change fills the background: only the new column shows.
        graph.DrawLUTGraph(&wnd, false, true);
        EXPECT_EQ(graph.lastMarkerX, 248);
        EXPECT_EQ(Pixel(wnd, x30, kFreeRow), kButtonFaceColor);
        EXPECT_EQ(Pixel(wnd, 248, kFreeRow), kInvertedFace);
    });
}

TEST(CLutGraph, PointToValueTurnsScreenPointsIntoAxisValues) {
    WithGraphWindow(kCx, kCy, [](CDialog&, CWnd& wnd) {
        RisingRedTag t;
        LabColor lab{50, 0, 0};
        CLutGraph graph;
        graph.InitLutGraph(&HostColorServices, &t.tag, lab, 50);
        CPoint origin{0, 0};
        wnd.ClientToScreen(&origin);
        struct Case { int x; double expected; };
        for (Case c : {Case{kW, 100.0}, Case{kW - 1, 254 * 100.0 / 255}, Case{-4, 0.0},
                       Case{kW + 30, 100.0}, Case{0, 0.0}}) {
            CPoint p{origin.x + c.x, origin.y + 17};
            EXPECT_NEAR(graph.PointToValue(&wnd, p), c.expected, 1e-12) << c.x;
            EXPECT_EQ(p, (CPoint{c.x, 17}));  // now in the control's client coordinates
        }
        double grey[3] = {0, 0, 0};
        graph.InitOutTableGraph(&HostColorServices, &t.tag, grey, 50);
        CPoint p{origin.x + kW - 1, origin.y};
        EXPECT_EQ(graph.PointToValue(&wnd, p), 254.0);
    });
}

}  // namespace
