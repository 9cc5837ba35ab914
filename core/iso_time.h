#pragma once

#include <ctime>
#include <string>

namespace stripe {

// A moment in local time with its zone's offset, as ISO 8601 writes it:
// 2026-12-15T11:40:03-03:00. The offset is worked out from the broken-down times, since
// strftime's %z gives the zone's name on Windows.
std::string IsoLocalTime(std::time_t moment);

}  // namespace stripe
