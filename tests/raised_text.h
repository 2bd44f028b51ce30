#pragma once
// The message text an action raises, for tests of failure messages.
#include <functional>
#include <string>

#include "hostapi/error.h"

// The text `action` raises, or "(nothing raised)".
inline std::string RaisedText(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "(nothing raised)";
}
