#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace stripe {

// The input event nodes (/dev/input/eventN) of the USB device that a hidraw interface
// belongs to. A reader's programming interface has no input device of its own: the
// keyboard that types the card is a sibling interface of the same USB device. A reader with
// no USB device (a virtual one) has its keyboard in the HID device beside the interface's
// with the same HID_ID and HID_UNIQ and HID_PHYS up to "/inputN". Nothing when the device
// has no keyboard.
std::vector<std::filesystem::path> SiblingEventNodes(const std::filesystem::path& sysClassHidraw,
                                                     const std::filesystem::path& devRoot,
                                                     const std::string& hid_interface);

// The HID device folder in sysfs that a hidraw interface hangs off; empty when none.
std::filesystem::path HidDeviceOf(const std::filesystem::path& sysClassHidraw,
                                  const std::string& hid_interface);

// The HID device's unique name (HID_UNIQ: a USB device's serial number, a virtual reader's
// own); empty when it has none.
std::string HidUniqueName(const std::filesystem::path& sysClassHidraw,
                          const std::string& hid_interface);

// The USB device folder in sysfs that a hidraw interface belongs to; empty when none.
std::filesystem::path UsbDeviceOf(const std::filesystem::path& sysClassHidraw,
                                  const std::string& hid_interface);

}  // namespace stripe
