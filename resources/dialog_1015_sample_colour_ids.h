/*
 * Gives the Sample Color template its number and its controls their ids. Several match the spot
 * colour editor's, such as 1002 to 1007 for the R, G, B, L, a, b readouts.
 */
#pragma once
// The Sample Color dialog's template (1015) and its controls.

enum SampleColourId : int {
    kSampleColourTemplate = 1015,

    kIdSampleImage = 1041,
    kIdSampleLayerLabel = 1080,
    kIdSampleInput = 1077,
    kIdSampleOutput = 1078,
    kIdSampleDifference = 1079,
    kIdSampleSwatch = 1042,
    kIdSampleRed = 1002,
    kIdSampleGreen = 1003,
    kIdSampleBlue = 1004,
    kIdSampleLabL = 1005,
    kIdSampleLabA = 1006,
    kIdSampleLabB = 1007,
    kIdSampleLutPointL = 1013,
    kIdSampleLutPointA = 1014,
    kIdSampleLutPointB = 1015,
    kIdSampleLMeter = 1071,
    kIdSampleAMeter = 1072,
    kIdSampleBMeter = 1073,
};
