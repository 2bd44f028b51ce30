#pragma once
// The module-wide state the module hands its windows: shared by the
// phases, the main window and the editors.
#include <cstdint>

#include "hostapi/host_interface.h"
#include "hostapi/settings_record.h"
#include "ui/kit/cursor.h"

class ProfileDocument;

struct AppState {
    ProfileDocument* document;   // the open profile, its file and its tables
    uint8_t imageReady;          // the last preview paint succeeded
    FilterRecord* filterRecord;  // the host's block of the current call
    intptr_t* hostData;          // the host's word holding the parameter handle
    uint8_t* paramBytes;         // the handle's memory while locked
    uint8_t gradientRequested;   // Make Gradient chosen: Start and Continue draw the card
    uint8_t descriptionChanged;  // description edited since last marked saved
    HCURSOR pickCursor;          // cursor 1013
};

// What Start hands the main window. The window returns 1 (OK) or 2 (Cancel)
// and, on OK, the parameter value it carried.
struct MainWindowArgs {
    SettingsRecord* settings;
    AppState* state;
    int32_t filterParam;
};
