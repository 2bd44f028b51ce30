#pragma once
// The numeric spot colour editor's template (1007) and its controls.

enum SpotColourEditId : int {
    kSpotColourEditTemplate = 1007,

    // Input: a readout and a scroll bar per R, G, B, L, a, b.
    kIdSpotEditInputGroup = 1070,
    kIdSpotEditRed = 1002,
    kIdSpotEditGreen = 1003,
    kIdSpotEditBlue = 1004,
    kIdSpotEditLabL = 1005,
    kIdSpotEditLabA = 1006,
    kIdSpotEditLabB = 1007,
    kIdSpotEditRedBar = 1028,
    kIdSpotEditGreenBar = 1029,
    kIdSpotEditBlueBar = 1030,
    kIdSpotEditLBar = 1031,
    kIdSpotEditABar = 1032,
    kIdSpotEditBBar = 1033,
    kIdSpotEditInputSwatch = 1009,
    kIdSpotEditSample = 1113,
    kIdSpotEditUndo = 1077,
    kIdSpotEditInit = 1075,

    // Where the input lands in the table, and the steps that move it.
    kIdSpotEditValueL = 1021,
    kIdSpotEditValueA = 1022,
    kIdSpotEditValueB = 1023,
    kIdSpotEditCalPointL = 1013,
    kIdSpotEditCalPointA = 1014,
    kIdSpotEditCalPointB = 1015,
    kIdSpotEditLDown = 1064,
    kIdSpotEditLUp = 1065,
    kIdSpotEditADown = 1066,
    kIdSpotEditAUp = 1067,
    kIdSpotEditBDown = 1068,
    kIdSpotEditBUp = 1069,
    kIdSpotEditSnap = 1086,
    kIdSpotEditLPointDown = 1071,
    kIdSpotEditLPointUp = 1072,

    // The table's output: a bar and a readout per channel, and its swatch.
    kIdSpotEditLutSwatch = 1017,
    kIdSpotEditLutRedBar = 1059,
    kIdSpotEditLutGreenBar = 1060,
    kIdSpotEditLutBlueBar = 1061,
    kIdSpotEditLutRed = 1018,
    kIdSpotEditLutGreen = 1019,
    kIdSpotEditLutBlue = 1020,

    // Final output and its difference from the input.
    kIdSpotEditOutputSwatch = 1010,
    kIdSpotEditOutputRed = 1008,
    kIdSpotEditOutputGreen = 1011,
    kIdSpotEditOutputBlue = 1012,
    kIdSpotEditDifferenceSwatch = 1016,
    kIdSpotEditDifferenceRed = 1024,
    kIdSpotEditDifferenceGreen = 1025,
    kIdSpotEditDifferenceBlue = 1026,
};
