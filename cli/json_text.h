#pragma once
// JSON string literals for the commands' --json output. Profile texts are
// bytes of no known encoding: control characters and bytes above 127 are
// written as \u00XX (read as Latin-1), so the output is always valid JSON.
#include <string>
#include <string_view>

std::string JsonString(std::string_view text);
