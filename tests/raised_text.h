#pragma once
// The message text an action raises, for tests of failure messages.
#include <functional>
#include <string>

// The text `action` raises, or "(nothing raised)".
inline std::string RaisedText(const std::function<void()>& action) {
    try {
        action();
    } catch (const char* text) {
        return text;
    }
    return "(nothing raised)";
}
