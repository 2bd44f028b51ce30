#pragma once
// Controls of the frame the three graph dialogs share (graph_frame.h).

enum GraphFrameId : int {
    // The graph, the values of its vertical axis from top to bottom, the
    // axis caption and the mode buttons.
    kIdGraph = 1088,
    kIdGraphFirstAxisValue = 1093,
    kIdGraphLastAxisValue = 1103,
    kIdGraphAxisCaption = 1106,
    kIdGraphOutputMode = 1104,
    kIdGraphDifferenceMode = 1105,

    // Input group: colour, Lab and LUT point, the Sample Color button.
    kIdGraphInputGroup = 1114,
    kIdGraphInputSwatch = 1090,
    kIdGraphInputRed = 1092,
    kIdGraphInputGreen = 1010,
    kIdGraphInputBlue = 1014,
    kIdGraphLabL = 1005,
    kIdGraphLabA = 1006,
    kIdGraphLabB = 1007,
    kIdGraphLutPointL = 1013,
    kIdGraphLutPointA = 1015,
    kIdGraphLutPointB = 1017,
    kIdGraphSample = 1113,

    // Output and difference groups.
    kIdGraphOutputSwatch = 1091,
    kIdGraphOutputRed = 1008,
    kIdGraphOutputGreen = 1011,
    kIdGraphOutputBlue = 1012,
    kIdGraphDifferenceSwatch = 1016,
    kIdGraphDifferenceRed = 1020,
    kIdGraphDifferenceGreen = 1021,
    kIdGraphDifferenceBlue = 1022,

    // Adj - and + and the channels they move; the editors' Reset button.
    kIdGraphAdjustDown = 1112,
    kIdGraphAdjustUp = 1115,
    kIdGraphRedBox = 1116,
    kIdGraphGreenBox = 1118,
    kIdGraphBlueBox = 1119,
    kIdGraphReset = 1077,
};
