/*
 * Puts the host's name into message texts, with "the host" for a null record, a null name or an
 * empty name.
 */
#include "hostapi/host_name.h"

std::string_view HostName(const FilterRecord* record) {
    return record && record->hostName && *record->hostName ? std::string_view(record->hostName) : "the host";
}

std::string WithHostName(std::string_view text, const FilterRecord* record) {
    const std::string_view name = HostName(record);
    std::string named;
    for (std::size_t at = 0;;) {
        const std::size_t place = text.find(kHostNamePlace, at);
        // Once no place is left, place is npos, so substr takes the rest of the text.
        named += text.substr(at, place - at);
        if (place == std::string_view::npos) return named;
        named += name;
        at = place + kHostNamePlace.size();
    }
}
