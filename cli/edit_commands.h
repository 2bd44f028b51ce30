#pragma once
// velmora lookup, adjust, curve and init: what the editors do to the device
// table of an RGB printer profile, as scriptable commands.
#include <span>
#include <string_view>

int RunLookup(std::span<const std::string_view> args);
int RunAdjust(std::span<const std::string_view> args);
int RunCurve(std::span<const std::string_view> args);
int RunInit(std::span<const std::string_view> args);
