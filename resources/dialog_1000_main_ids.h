/*
 * Gives the main window's template its number and each of its controls an id, which
 * dialog_1000_main.cpp uses by name; the values do not follow the rows' order, and a label's id
 * sits beside its field's.
 */
#pragma once
// The main window's template (1000) and its controls.

enum MainWindowId : int {
    kMainWindowTemplate = 1000,

    // Every control of the info panel names this id as its parent in the template.
    kIdInfoGroup = 1016,
    kIdFileName = 1024,
    kIdDescriptionLabel = 1025,
    kIdDescription = 1026,
    kIdDeviceClassLabel = 1048,
    kIdDeviceClass = 1044,
    kIdConnectionSpaceLabel = 1049,
    kIdConnectionSpace = 1045,
    kIdDataSpaceLabel = 1050,
    kIdDataSpace = 1046,
    kIdDateTimeLabel = 1051,
    kIdDateTime = 1047,
    kIdIntentLabel = 1053,
    kIdIntent = 1052,
    kIdSameData = 1054,
    kIdTableSizeLabel = 1056,
    kIdTableSize = 1087,
    kIdCopyrightLabel = 1055,
    kIdCopyright = 1057,
    kIdNotEditable = 1150,  // why the open profile cannot be edited
    kIdReadOnly = 1018,
    kIdOpenLastFile = 1017,
    kIdPreview = 1041,
    kIdLayerInput = 1082,
    kIdLayerOutput = 1083,
    kIdLayerDifference = 1084,
    kIdSpotColorsEdit = 1076,
    kIdSpotColorsGraph = 1037,
    kIdCurves = 1040,
    kIdResults = 1039,
    // Has the same value as the spot colour editor's Undo, kIdSpotEditUndo.
    kIdUndo = 1077,
    kIdMakeGradient = 1038,
};
