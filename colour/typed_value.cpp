/*
 * Parses typed text as a finite decimal and clamps it into a range.
 */
#include "colour/typed_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::optional<double> ReadNumber(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    // Trims spaces and tabs at both ends.
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // from_chars takes a minus sign but no plus sign.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // Trailing characters, out-of-range text, and inf or nan are all refused.
    if (error != std::errc() || last != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<TypedValue> ReadTypedValue(std::string_view text, ValueRange range) {
    const std::optional<double> number = ReadNumber(text);
    if (!number) return std::nullopt;
    // + 0.0 turns a typed -0 into 0.
    const double value = std::clamp(*number, range.low, range.high) + 0.0;
    // -0 equals 0, so a typed -0 inside the range is not reported as clamped.
    return TypedValue{value, value != *number};
}
