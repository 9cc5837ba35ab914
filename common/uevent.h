#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/hid_host.h"

namespace stripe {

// The value of KEY=value in the text of a sysfs uevent file, blanks around both trimmed.
std::optional<std::string> UeventValue(std::string_view uevent, std::string_view key);

// The vendor and product ID of a HID_ID value, "bus:vendor:product" in hexadecimal.
std::optional<HidIds> ParseHidId(std::string_view value);

}  // namespace stripe
