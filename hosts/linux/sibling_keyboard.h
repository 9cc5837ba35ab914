#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace stripe {

// The input event nodes (/dev/input/eventN) of the USB device that a hidraw interface
// belongs to. A reader's programming interface has no input device of its own: the
// keyboard that types the card is a sibling interface of the same USB device. Nothing when
// the interface is not on USB or its device has no keyboard.
std::vector<std::filesystem::path> SiblingEventNodes(const std::filesystem::path& sysClassHidraw,
                                                     const std::filesystem::path& devRoot,
                                                     const std::string& hid_interface);

// The USB device folder in sysfs that a hidraw interface belongs to; empty when none.
std::filesystem::path UsbDeviceOf(const std::filesystem::path& sysClassHidraw,
                                  const std::string& hid_interface);

}  // namespace stripe
