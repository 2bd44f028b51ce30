#pragma once
// The main window's menu (1001) and the commands of its items. The
// accelerators and the editors send some of the same commands.

enum MainMenuId : int {
    kMainWindowMenu = 1001,

    kCmdOpen = 57601,
    kCmdClose = 57602,
    kCmdSave = 57603,
    kCmdSaveAs = 32778,
    kCmdExit = 32774,
    kCmdUndo = 57643,
    kCmdRedo = 57644,
    kCmdRevert = 32799,
    kCmdCopyTable = 32800,
    kCmdSpotColorsEdit = 32784,
    kCmdSpotColorsGraph = 32789,
    kCmdCurves = 32792,
    kCmdResults = 32793,
    kCmdInitProfile = 32788,
    kCmdMakeGradient = 32790,
    kCmdShowFirstTimeMessages = 32798,
    kCmdVerifyMeasurements = 32801,
    kCmdCorrectMeasurements = 32802,
    kCmdAbout = 32785,
};
