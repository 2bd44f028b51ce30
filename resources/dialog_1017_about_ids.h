#pragma once
// The About box's template (1017) and its controls.

enum AboutId : int {
    kAboutTemplate = 1017,

    kIdAboutName = 1055,
    kIdAboutVersion = 1056,
    kIdAboutDescription = 1060,
    kIdAboutNotice = 1061,
};
