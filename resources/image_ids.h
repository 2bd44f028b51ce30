#pragma once
// The module's icons and its cursor.

enum ImageId : int {
    kCursorPick = 1013,
    kIconUndo = 1023,
    kIconInitTable = 1024,
    kIconSample = 1025,
    kIconGraph = 1026,
    kIconTable = 1027,
    kIconGradient = 1028,
};
