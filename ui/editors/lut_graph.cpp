/*
 * Implements the graph engine. Init stores the tag, the colour and the services, then sets the
 * kind. DrawLUTGraph evaluates the engine at the 256 samples through EvaluateSample, maps each
 * result to pixels with graph_pixels, and draws the reference line, the three curves and the
 * marker. DrawMarker inverts a one-pixel column and remembers it in lastMarkerX, so a later call
 * can invert it back. PointToValue reverses the column mapping. An Init must succeed first: while
 * kind stays -1, drawing, marking and picking all throw.
 */
#include "ui/editors/lut_graph.h"

#include <cmath>

#include "colour/color_conversions.h"
#include "colour/lut_editing.h"
#include "colour/lut_evaluation.h"
#include "colour/table_units.h"
#include "hostapi/error.h"
#include "ui/kit/device_context.h"
#include "ui/kit/wnd.h"

namespace {

// Maps L 0..100 onto the axis 0..255. For example, L 50 gives 127.5.
constexpr double kLToAxis = 2.55;
// For example, 127.5 becomes 128.000001 and is truncated to step 128.
constexpr double kMarkerOffset = 0.500001;  // rounds the axis value to the nearest step
constexpr int kCurves = 3;                  // a fourth (K) output channel is not drawn

const COLORREF kGridColour = RGB(128, 128, 192);
const COLORREF kCurveColours[kCurves] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};

bool IsLightnessGraph(int32_t kind) { return kind == LutGraph || kind == ProfileGraph; }
bool IsKnownGraph(int32_t kind) { return IsLightnessGraph(kind) || kind == OutTableGraph; }

// base - trunc(offset), kept on the plot; an offset that is not a number
// lands on the top edge like any value below the range.
int RowAt(int base, double offset, int height) {
    // Truncating the offset before subtracting moves every value toward base. A value between base
    // - 1 and base lands on base.
    const double y = base - std::trunc(offset);
    return static_cast<int>(ClampTo(y, height));
}

}  // namespace

namespace graph_pixels {

int MarkerColumn(double axisValue, int width) {
    // The clamp keeps the truncated value inside int before the cast. For example, axis 127.5 on a
    // 300-pixel graph gives step 128, and 128 x 300 / 255 = 150.58 truncates to column 150.
    const int step = static_cast<int>(ClampTo(std::trunc(axisValue + kMarkerOffset), 1 << 20));
    return step * width / kHighestSample;
}

// For example, output 128 on a 200-pixel plot gives 100.39, which truncates to 100, so the point
// is drawn at row 100.
int OutputRow(double output, int height) { return RowAt(height, height * output * kInv255, height); }

int DifferenceRow(double difference, int height, int range) {
    // For example, height 200 and range 50 give mid 100. A difference of +25 gives an offset of
    // 50, so row 50. A difference of -60 gives row 220, which is clamped to 200.
    const int mid = height / 2;
    return RowAt(mid, difference * mid / range, height);
}

int GreyRow(const double* rgb, int height) {
    // Divided rather than scaled by a rounded 1/765, which would put white
    // one pixel below the top.
    return RowAt(height, (rgb[0] + rgb[1] + rgb[2]) * height / 765.0, height);
}

int ColumnToStep(int x, int width) {
    // Widths of zero or less give step 0 rather than dividing by zero.
    if (width <= 0) return 0;
    // Done in long long so that x x 255 cannot overflow. For example, x 150 on a width of 300
    // gives step 127. A point past the right edge is clamped to 255.
    const long long v = static_cast<long long>(x) * kHighestSample / width;
    return v < 0 ? 0 : v > kHighestSample ? kHighestSample : static_cast<int>(v);
}

}  // namespace graph_pixels

using namespace graph_pixels;

void CLutGraph::Init(ColorServicesProc services, LutTag* tag, double* colour, int halfRange,
                     GraphKind graphKind, const char* missingServices) {
    colorServices = services;
    lutTag = tag;
    color = colour;
    range = halfRange;
    xDivisions = 10;
    // Half range 50 gives 10 horizontal bands. A half range below 5 gives 0, so DrawGrid draws no
    // horizontal lines.
    yDivisions = 2 * range / 10;
    samples = kHighestSample;
    // The values above are already stored when this throws, and kind keeps its earlier value.
    if (!colorServices) throw Error(missingServices);
    kind = graphKind;
}

void CLutGraph::InitLutGraph(ColorServicesProc services, LutTag* tag, double* colour, int r) {
    Init(services, tag, colour, r, LutGraph, "InitLutGraph: No Color Svcs.");
}

void CLutGraph::InitOutTableGraph(ColorServicesProc services, LutTag* tag, double* colour, int r) {
    Init(services, tag, colour, r, OutTableGraph, "InitOutTableGraph: No Color Svcs.");
}

void CLutGraph::InitProfileGraph(ColorServicesProc services, LutTag* tag, double* colour, int r) {
    Init(services, tag, colour, r, ProfileGraph, "InitProfileGraph: No Color Svcs.");
}

void CLutGraph::FillBackground(CDC& dc, const CRect& rect) {
    CBrush brush;
    brush.CreateSysColorBrush(COLOR_BTNFACE);
    dc.FillRect(rect, &brush);
}

// Lines fall at i x w / divisions. With w = 300 and 10 divisions they sit at 0, 30, ..., 300, so
// the last line lies on the edge.
void CLutGraph::DrawGrid(CDC& dc, const CRect& rect) {
    const int w = rect.Width(), h = rect.Height();
    CPen pen(PS_SOLID, 1, kGridColour);
    CPen* old = dc.SelectObject(&pen);
    // A graph not yet set up has no divisions.
    for (int i = 0; i <= xDivisions && xDivisions > 0; ++i) {
        const int x = i * w / xDivisions;
        dc.MoveTo(x, 0);
        dc.LineTo(x, h);
    }
    for (int j = 0; j <= yDivisions && yDivisions > 0; ++j) {
        const int y = j * h / yDivisions;
        dc.MoveTo(0, y);
        dc.LineTo(w, y);
    }
    dc.SelectObject(old);
}

void CLutGraph::EvaluateSample(int i) {
    if (kind == OutTableGraph) {
        // Output table graph: grey input i goes into every channel and through the tag's output
        // tables.
        for (double& v : sampleIn) v = i;
        ProcessIccTable(sampleOut, sampleIn, lutTag->outputTable);
        return;
    }
    // L graphs: L follows the sample and a, b come from the current colour. sampleIn is that Lab
    // as RGB and serves as the reference line.
    const LabColor lab = {i * kTableToLightness, color[1], color[2]};
    LabToRGB(sampleIn, lab, colorServices);
    if (kind == LutGraph)
        ProcessLutTag(nullptr, lab, *lutTag, nullptr, nullptr, sampleOut);
    else
        ProcessLutTag(sampleOut, lab, *lutTag);
}

void CLutGraph::DrawLUTGraph(CWnd* graphWnd, bool differenceMode, bool eraseBackground) {
    if (!graphWnd) throw Error("DrawLUTGraph: pWnd is NULL");
    CRect rect;
    graphWnd->GetClientRect(&rect);
    const int w = rect.Width(), h = rect.Height(), mid = h / 2;

    CPaintDC dc(graphWnd);
    if (eraseBackground) FillBackground(dc, rect);
    DrawGrid(dc, rect);
    // The background and grid are already drawn when an unset kind throws.
    if (!IsKnownGraph(kind)) throw Error("Graph mode invalid.");

    // Each sample is evaluated once and feeds the reference line and all
    // three curves, which are then drawn in order.
    CPoint reference[kHighestSample + 1];
    CPoint curves[kCurves][kHighestSample + 1];
    for (int i = 0; i <= kHighestSample; ++i) {
        EvaluateSample(i);
        const int x = SampleColumn(i, w);
        reference[i] = {x, GreyRow(sampleIn, h)};
        for (int c = 0; c < kCurves; ++c) {
            const int y = differenceMode ? DifferenceRow(sampleOut[c] - sampleIn[c], h, range)
                                         : OutputRow(sampleOut[c], h);
            curves[c][i] = {x, y};
        }
    }

    CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&dotted);
    // Reference: the zero line at mid-height in Difference mode, the identity diagonal from bottom
    // left to top right for the output tables, and the grey of each Lab sample for the L graphs.
    if (differenceMode) {
        dc.MoveTo(0, mid);
        dc.LineTo(w, mid);
    } else if (kind == OutTableGraph) {
        dc.MoveTo(0, h);
        dc.LineTo(w, 0);
    } else {
        dc.Polyline(reference, kHighestSample + 1);
    }
    // Drawn in red, green, blue order, so blue lies on top where the curves meet.
    for (int c = 0; c < kCurves; ++c) {
        CPen pen(PS_SOLID, 1, kCurveColours[c]);
        dc.SelectObject(&pen);
        dc.Polyline(curves[c], kHighestSample + 1);
    }
    dc.SelectObject(old);

    // color[0] is L for the L graphs and the red input for the output table graph. The old column
    // is inverted back only when the background was not erased.
    DrawMarker(color[0], graphWnd, !eraseBackground, &dc);
}

double CLutGraph::AxisValue(double value) const {
    if (IsLightnessGraph(kind)) return value * kLToAxis;
    if (kind == OutTableGraph) return value;
    throw Error("Graph mode invalid.");
}

void CLutGraph::DrawMarker(double value, CWnd* graphWnd, bool eraseOld, CDC* dc) {
    const double axisValue = AxisValue(value);
    if (!graphWnd) throw Error("DrawMarker: pWnd is NULL");
    CRect rect;
    graphWnd->GetClientRect(&rect);
    const int h = rect.Height();

    // Inverting a column twice restores it, so eraseOld needs the column at lastMarkerX to still
    // be shown. The first value, -1, is off the plot.
    auto invert = [&](CDC& target) {
        if (eraseOld) target.InvertRect({lastMarkerX, 0, lastMarkerX + 1, h});
        lastMarkerX = MarkerColumn(axisValue, rect.Width());
        target.InvertRect({lastMarkerX, 0, lastMarkerX + 1, h});
    };
    if (dc) {
        invert(*dc);
    } else {
        CPaintDC own(graphWnd);
        invert(own);
    }
}

double CLutGraph::PointToValue(CWnd* graphWnd, CPoint& point) {
    if (!graphWnd) throw Error("PointToValue: pWnd is NULL");
    CRect rect;
    graphWnd->GetClientRect(&rect);
    // The caller's point is changed to the control's client coordinates.
    graphWnd->ScreenToClient(&point);
    const int v = ColumnToStep(point.x, rect.Width());
    // For the L graphs, steps 0..255 map to L through kTableToLightness. The output table graph
    // returns the step as its input value.
    if (IsLightnessGraph(kind)) return v * kTableToLightness;
    if (kind == OutTableGraph) return v;
    throw Error("Graph mode invalid.");
}
