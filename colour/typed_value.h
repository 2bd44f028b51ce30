#pragma once
// Reading a number a user typed or passed: a decimal number (an optional
// sign, digits with an optional point, an optional exponent), spaces around
// it allowed, nothing else. Not-a-number and infinities are not numbers.
#include <optional>
#include <string_view>

#include "colour/colour_ranges.h"

std::optional<double> ReadNumber(std::string_view text);

// A typed value taken into a range: `clamped` says it lay outside.
struct TypedValue {
    double value;
    bool clamped;
};

// Empty when `text` is not a number.
std::optional<TypedValue> ReadTypedValue(std::string_view text, ValueRange range);
