#pragma once
// Message texts that send the user back to the host name it as the host
// names itself.
#include <string>
#include <string_view>

#include "hostapi/host_interface.h"

// Where a text names the host.
inline constexpr std::string_view kHostNamePlace = "{host}";

// The host's own name, or "the host" when it gives none.
std::string_view HostName(const FilterRecord* record);

// `text` with every kHostNamePlace replaced by HostName(record).
std::string WithHostName(std::string_view text, const FilterRecord* record);
