#pragma once
// A chart to print and measure: target colours inside the printer's gamut
// and the device values that the profile prints them with.
#include <cstdint>
#include <string>

#include "measurement/measurement_file.h"

struct ChartOptions {
    int patches = 400;  // in all, the fixed ones included
    uint64_t seed = 1;
};

// The fewest patches a chart holds: the cube's eight corners and the
// neutral ramp's nine inner steps, and a few spread ones.
inline constexpr int kMinChartPatches = 20;
inline constexpr int kMaxChartPatches = 20000;

// Device values spread over the RGB cube (a Halton sequence shifted by the
// seed), an 11-step neutral ramp R = G = B and the cube's corners; each
// patch's target is the profile's own A2B of those device values, and its
// device values to print are the profile's B2A of the target, both through
// LittleCMS. Ids run from 1. Raises Error naming the profile when it lacks
// an A2B or B2A tag or cannot be read.
PatchSet MakeChart(const std::string& profilePath, const ChartOptions& options);

// A chart of MakeChart as CGATS CTI1: SAMPLE_ID, RGB_R/G/B (percent),
// LAB_L/A/B and XYZ_X/Y/Z (the targets, D50, relative), followed by the
// two tables ArgyllCMS's targen adds (extreme densities and device
// combinations), so its printtarg and chartread read it as their own.
std::string ChartText(const PatchSet& chart, const std::string& description);
