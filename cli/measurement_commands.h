#pragma once
// velmora chart, verify, correct and diff: print a chart, hold the
// measurements of the print against the profile, correct the profile's
// device table from them, and show what an edit changed.
#include <span>
#include <string_view>

int RunChart(std::span<const std::string_view> args);
int RunVerify(std::span<const std::string_view> args);
int RunCorrect(std::span<const std::string_view> args);
int RunDiff(std::span<const std::string_view> args);
