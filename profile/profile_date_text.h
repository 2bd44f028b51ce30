#pragma once
// The header's date and time as the info panel shows it:
// month/day/year, hours:minutes:seconds, without leading zeros.
#include <cstdio>

#include "profile/icc_profile.h"

inline void FormatProfileDate(const icDateTimeNumber& d, char* text, std::size_t size) {
    std::snprintf(text, size, "%d/%d/%d, %d:%d:%d", d.month, d.day, d.year, d.hours, d.minutes, d.seconds);
}
