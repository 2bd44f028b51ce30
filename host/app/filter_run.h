#pragma once
// Running a filter's phases in the host's order.
#include <string>

#include "host/app/filter_session.h"
#include "host/app/plugin_module.h"

struct FilterRunResult {
    int16_t code = 0;     // 0 finished; else the filter's result code
    std::string message;  // the filter's error string for kResultErrorString
};

// Parameters (when the module has no stored parameter yet), Prepare, Start,
// Continue while the filter requests an area, Finish. The filter's output
// is in session.Destination() when the code is 0.
FilterRunResult RunFilter(PluginModule& module, FilterSession& session);

// The About selector.
FilterRunResult RunAbout(PluginModule& module);
