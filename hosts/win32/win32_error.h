#pragma once

#include <cstdint>

#include "core/hid_host.h"

namespace stripe {

// A GetLastError() code as the programs see it: its kind and Windows' own words for it.
HostError Win32Error(std::uint32_t code);

}  // namespace stripe
