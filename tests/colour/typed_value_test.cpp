// Reading what a user types into a colour field.
#include "colour/typed_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// Each case gives the text, the value expected after reading it into this range, and whether the
// value had to be pulled into the range. A missing value means the text is refused. For example,
// "127.5" lies just past the top and comes back as 127 with clamped set. "1,5", "0x10", "nan" and
// "inf" are all refused.
TEST(TypedValue, NumbersAreTakenIntoTheFieldsRangeAndOthersRefused) {
    const ValueRange a = kLabRanges[1];
    const struct {
        const char* text;
        std::optional<double> value;
        bool clamped;
    } cases[] = {
        {"40", 40, false},          {"  -12.5 ", -12.5, false}, {"+20", 20, false},
        {"1e1", 10, false},         {"127", 127, false},        {"-128", -128, false},
        {"127.5", 127, true},       {"200", 127, true},         {"-300", -128, true},
        {"-0", 0, false},           {"", std::nullopt, false},  {"   ", std::nullopt, false},
        {"abc", std::nullopt, false}, {"5x", std::nullopt, false}, {"1,5", std::nullopt, false},
        {"nan", std::nullopt, false}, {"inf", std::nullopt, false}, {"+-3", std::nullopt, false},
        {"0x10", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<TypedValue> typed = ReadTypedValue(c.text, a);
        ASSERT_EQ(typed.has_value(), c.value.has_value());
        // Refused texts need no more checks; the presence check above already matched them.
        if (!typed) continue;
        EXPECT_EQ(typed->value, *c.value);
        // Reading "-0" must give positive zero, so the field never shows a minus sign on zero.
        EXPECT_FALSE(std::signbit(typed->value) && typed->value == 0);  // no "-0" shown
        EXPECT_EQ(typed->clamped, c.clamped);
    }
}

// Out-of-range text is clamped to the range it is read with: 0 to 100 for the first Lab range and
// 0 to 255 for the device range.
TEST(TypedValue, LightnessAndDeviceRangesAreTheEditorsOnes) {
    EXPECT_EQ(ReadTypedValue("101", kLabRanges[0])->value, 100);
    EXPECT_EQ(ReadTypedValue("-1", kLabRanges[0])->value, 0);
    EXPECT_EQ(ReadTypedValue("256", kDeviceRange)->value, 255);
}

}  // namespace
