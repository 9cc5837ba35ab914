#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/hid_host.h"

namespace stripe {

// The value of KEY=value in the text of a sysfs uevent file, blanks around both trimmed.
std::optional<std::string> UeventValue(std::string_view uevent, std::string_view key);

// The device node that a uevent's DEVNAME names below devRoot; nothing without one, or when
// the name would lead out of devRoot (absolute, or with "." or ".." in it).
std::optional<std::filesystem::path> DeviceNodeOf(std::string_view uevent,
                                                  const std::filesystem::path& devRoot);

// The vendor and product ID of a HID_ID value, "bus:vendor:product" in hexadecimal.
std::optional<HidIds> ParseHidId(std::string_view value);

}  // namespace stripe
