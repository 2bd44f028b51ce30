#pragma once
// The graph engine: draws how a lut tag maps colours as red, green and blue
// curves over one input axis, with a grid, a dotted reference line and an
// inverted marker column, straight into a static control of an editor
// dialog. It also turns a mouse position over the graph into an axis value.
//
// One engine serves three graphs (GraphKind). Errors are thrown as const
// char* message texts; those of the colour engine pass through unchanged.
#include <cstdint>

#include "profile/lut_tag.h"
#include "hostapi/color_services_info.h"
#include "ui/kit/geometry.h"

class CDC;
class CWnd;

enum GraphKind : int32_t {
    LutGraph = 1,       // CLUT output along L
    OutTableGraph = 2,  // output tables along a grey RGB input
    ProfileGraph = 3,   // the whole tag's output along L
};

// The pixel arithmetic of the graph, shared by drawing, picking and tests.
// Every computed value is truncated toward zero on its way to a pixel.
namespace graph_pixels {

inline constexpr int kHighestSample = 255;  // samples 0..255, sample 255 at x = W

// Column of sample i on a graph `width` pixels wide.
constexpr int SampleColumn(int i, int width) { return i * width / kHighestSample; }

// Column of the marker for an axis value 0..255, taken to the nearest step.
int MarkerColumn(double axisValue, int width);

// Row of an output value 0..255 in Output mode, clamped to 0..height.
int OutputRow(double output, int height);

// Row of output - input in Difference mode, `range` units above and below
// the middle line; clamped to 0..height.
int DifferenceRow(double difference, int height, int range);

// Row of the reference curve: the grey level (R + G + B) / 3 of the input.
int GreyRow(const double* rgb, int height);

// Axis step (0..255) under column x of a graph `width` pixels wide.
int ColumnToStep(int x, int width);

}  // namespace graph_pixels

class CLutGraph {
public:
    CLutGraph() = default;
    virtual ~CLutGraph() = default;
    CLutGraph(const CLutGraph&) = delete;
    CLutGraph& operator=(const CLutGraph&) = delete;

    // Set-up: `color` is the owning dialog's current colour (Lab for the L
    // graphs, R, G, B for the output table graph); `range` the half range of
    // the Difference mode in 0..255 units. Without colour services each
    // raises its message after storing the values, leaving the kind unset.
    void InitLutGraph(ColorServicesProc colorServices, LutTag* lutTag, double* color, int range);
    void InitOutTableGraph(ColorServicesProc colorServices, LutTag* lutTag, double* color,
                           int range);
    void InitProfileGraph(ColorServicesProc colorServices, LutTag* lutTag, double* color,
                          int range);

    // Draws grid, reference line, the three curves and the marker at the
    // current colour. `eraseBackground` is false from a paint handler (the
    // old marker column is inverted back) and true for every redraw after
    // a change.
    void DrawLUTGraph(CWnd* graphWnd, bool differenceMode, bool eraseBackground);

    // Inverts the column of `value` (an L for the L graphs, 0..255 for the
    // output table graph); with `eraseOld` the column drawn last is inverted
    // back first. A null `dc` paints through a device context of its own.
    void DrawMarker(double value, CWnd* graphWnd, bool eraseOld, CDC* dc);

    // The axis value under `point` (screen coordinates; changed in place to
    // the control's client coordinates): an L in steps of 100/255 for the L
    // graphs, a whole RGB input for the output table graph.
    double PointToValue(CWnd* graphWnd, CPoint& point);

    void DrawGrid(CDC& dc, const CRect& rect);
    void FillBackground(CDC& dc, const CRect& rect);

    int32_t lastMarkerX = -1;
    double* color = nullptr;
    LutTag* lutTag = nullptr;
    ColorServicesProc colorServices = nullptr;
    int32_t kind = -1;
    int32_t xDivisions = 0;
    int32_t yDivisions = 0;
    int32_t samples = 0;
    int32_t range = 0;
    DeviceColor sampleIn{};
    DeviceColor sampleOut{};

private:
    void Init(ColorServicesProc services, LutTag* tag, double* colour, int halfRange,
              GraphKind graphKind, const char* missingServices);
    // Input and engine output of sample i into sampleIn and sampleOut.
    void EvaluateSample(int i);
    // The axis value of the current colour: L x 2.55, or the RGB input.
    double AxisValue(double value) const;
};
