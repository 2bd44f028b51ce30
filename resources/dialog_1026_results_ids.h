#pragma once
// The results viewer's template (1026); its controls are the graph frame's.
#include "resources/graph_frame_ids.h"

enum ResultsId : int {
    kResultsTemplate = 1026,
};
