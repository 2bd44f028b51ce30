#pragma once
// How far the editors move a table in one step, shared by the editor
// windows and the velmora edit commands.

#include "hostapi/settings_record.h"

// Moving the CLUT towards a target (AdjustLutToTarget): at most this many
// passes, until red, green and blue lie within these distances of it. The
// spot colour graph editor and velmora adjust use the graph's tolerances;
// the spot colour editor's output bars step by single units and ask for a
// closer green and blue.
inline constexpr int kAdjustPasses = 7;
inline constexpr double kGraphTolerance[3] = {0.49, 0.5, 0.5};
inline constexpr double kStepTolerance[3] = {0.49, 0.4, 0.4};

// The curves editor's Q, the spread of a curve change (SetIccTable): 0
// sets the point alone, up to this much lets the change fade along the
// curve. The settings file keeps the editor's Q within the same bound.
inline constexpr int kMaxSpread = kMaxCurveQ;
