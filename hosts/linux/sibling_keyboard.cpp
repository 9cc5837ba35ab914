/*
 * Finds the keyboard that belongs to a hidraw interface by walking the sysfs tree. UsbDeviceOf
 * climbs from the interface to its USB device, and SiblingEventNodes descends from there through
 * the device's interfaces to the event folders, whose uevent files name the nodes. A missing
 * folder or file on the way shortens the result and is not reported as an error.
 */
#include "hosts/linux/sibling_keyboard.h"

#include <algorithm>
#include <system_error>

#include "core/file_io.h"
#include "hosts/linux/hidraw_host.h"
#include "hosts/linux/uevent.h"

namespace stripe {
namespace fs = std::filesystem;

namespace {

std::vector<fs::path> Children(const fs::path& folder) {
  std::vector<fs::path> children;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // Links are left out because sysfs links, such as "subsystem", lead out of the device's own
    // subtree.
    if (it->is_directory(error) && !it->is_symlink(error)) children.push_back(it->path());
  }
  std::sort(children.begin(), children.end(), [](const fs::path& a, const fs::path& b) {
    // Numeric order puts input9 before input10, which keeps the first node found the same from
    // call to call.
    return HidrawNameLess(a.filename().string(), b.filename().string());
  });
  return children;
}

bool StartsWith(const fs::path& path, std::string_view prefix) {
  return path.filename().string().rfind(prefix, 0) == 0;
}

}  // namespace

fs::path UsbDeviceOf(const fs::path& sysClassHidraw, const std::string& hid_interface) {
  std::error_code error;
  // The HID device the hidraw node hangs off, then up to the first folder that is a USB
  // device: the one with idVendor (an interface folder has bInterfaceNumber instead).
  fs::path at = fs::canonical(sysClassHidraw / hid_interface / "device", error);
  if (error) return {};
  // The climb works on the path's text, so it needs the links resolved above; it ends at "/",
  // which has no relative part.
  while (at.has_relative_path()) {
    if (fs::exists(at / "idVendor", error)) return at;
    at = at.parent_path();
  }
  return {};
}

std::vector<fs::path> SiblingEventNodes(const fs::path& sysClassHidraw, const fs::path& devRoot,
                                        const std::string& hid_interface) {
  std::vector<fs::path> nodes;
  const fs::path usb = UsbDeviceOf(sysClassHidraw, hid_interface);
  if (usb.empty()) return nodes;
  // <usb device>/<interface>/<hid device>/input/inputN/eventM
  for (const fs::path& usbInterface : Children(usb)) {
    // Interface folders look like "1-2:1.0"; a device plugged into a hub, like "1-2.3", has no
    // colon and is not a sibling.
    if (usbInterface.filename().string().find(':') == std::string::npos) continue;
    for (const fs::path& hid : Children(usbInterface)) {
      for (const fs::path& input : Children(hid / "input")) {
        if (!StartsWith(input, "input")) continue;
        for (const fs::path& event : Children(input)) {
          if (!StartsWith(event, "event")) continue;
          const auto uevent = ReadWholeFile(event / "uevent");
          if (const auto node = uevent ? DeviceNodeOf(*uevent, devRoot) : std::nullopt) {
            nodes.push_back(*node);
          }
        }
      }
    }
  }
  return nodes;
}

}  // namespace stripe
