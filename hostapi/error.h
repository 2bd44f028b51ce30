#pragma once
// The one error the module, its libraries and its programs raise: a message
// text (as a rule "Operation: what went wrong"), or a bare host result code
// that the entry point hands back without a message (a run the user
// cancelled). Windows catch it and show what(); the entry point translates
// what escapes into the host's error string or result code.
#include <cstdint>
#include <stdexcept>
#include <string>

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    explicit Error(const char* message) : std::runtime_error(message) {}

    // printf-style message text.
    [[nodiscard]] static Error Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // A host result code and no message.
    [[nodiscard]] static Error HostResult(int16_t code);

    bool HasHostResult() const { return m_hasHostResult; }
    int16_t HostResultCode() const { return m_hostResult; }

private:
    bool m_hasHostResult = false;
    int16_t m_hostResult = 0;
};
