#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where a HID interface's USB device sits, as Windows names the devices' nodes: the pure part
// of walking from a HID collection up to its USB device, apart from the calls that read them.
namespace stripe {

// Whether a device instance ID ("USB\VID_1209&PID_0501\CVX0001") is a USB device's, rather
// than a HID collection's ("HID\…"), a composite device's interface ("USB\VID_…&MI_01\…"), a
// hub's port or another bus's device: the node whose place on the bus a reader is kept by.
bool IsUsbDeviceInstance(std::wstring_view instance);

// The device's place among the system's USB controllers and hubs, from its location paths
// (a list of strings, "PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(3)#USB(2)", the first one what
// Windows names it by): that first one where it ends at a USB port; nothing otherwise.
std::optional<std::string> UsbPortPath(const std::vector<std::wstring>& locationPaths);

}  // namespace stripe
