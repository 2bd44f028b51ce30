#pragma once
// The spot colour graph editor's template (1025) and the controls it adds to
// the graph frame.
#include "resources/graph_frame_ids.h"

enum SpotColourGraphId : int {
    kSpotColourGraphTemplate = 1025,

    kIdSpotGraphLDown = 1064,
    kIdSpotGraphLUp = 1065,
    kIdSpotGraphADown = 1066,
    kIdSpotGraphAUp = 1067,
    kIdSpotGraphBDown = 1070,
    kIdSpotGraphBUp = 1071,
    kIdSpotGraphSnap = 1086,
    kIdSpotGraphInit = 1075,
};
