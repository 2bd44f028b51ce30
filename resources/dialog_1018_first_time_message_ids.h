#pragma once
// The first-time message's template (1018) and its controls.

enum FirstTimeMessageId : int {
    kFirstTimeTemplate = 1018,

    kIdFirstTimeMessage = 1062,
    kIdFirstTimeDontShowAgain = 1063,
};
