#pragma once
// The curves editor's template (1027) and the controls it adds to the graph
// frame.
#include "resources/graph_frame_ids.h"

enum CurvesId : int {
    kCurvesTemplate = 1027,

    kIdCurvesInit = 1117,
    kIdCurvesQSlider = 1120,
    kIdCurvesQText = 1121,
};
