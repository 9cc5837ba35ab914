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

namespace {

// The event nodes of a HID device: <hid device>/input/inputN/eventM.
void AddEventNodes(const fs::path& hid, const fs::path& devRoot, std::vector<fs::path>& nodes) {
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

// What tells a reader's interfaces apart from another reader's when there is no USB device
// to hold them (a virtual reader): the same HID_ID and HID_UNIQ, and HID_PHYS the same up to
// its "/inputN".
struct HidIdentity {
  std::string Id;
  std::string Unique;
  std::string Place;
};

std::optional<HidIdentity> IdentityOf(const fs::path& hid) {
  const auto uevent = ReadWholeFile(hid / "uevent");
  if (!uevent) return std::nullopt;
  HidIdentity identity{UeventValue(*uevent, "HID_ID").value_or(""),
                       UeventValue(*uevent, "HID_UNIQ").value_or(""),
                       UeventValue(*uevent, "HID_PHYS").value_or("")};
  if (const std::size_t input = identity.Place.rfind("/input"); input != std::string::npos) {
    identity.Place.erase(input);
  }
  // Without a unique name, two readers could not be told apart: no pairing by guess.
  if (identity.Id.empty() || identity.Unique.empty()) return std::nullopt;
  return identity;
}

}  // namespace

fs::path HidDeviceOf(const fs::path& sysClassHidraw, const std::string& hid_interface) {
  std::error_code error;
  fs::path hid = fs::canonical(sysClassHidraw / hid_interface / "device", error);
  return error ? fs::path() : hid;
}

std::vector<fs::path> SiblingEventNodes(const fs::path& sysClassHidraw, const fs::path& devRoot,
                                        const std::string& hid_interface) {
  std::vector<fs::path> nodes;
  const fs::path usb = UsbDeviceOf(sysClassHidraw, hid_interface);
  if (!usb.empty()) {
    // <usb device>/<interface>/<hid device>/input/inputN/eventM
    for (const fs::path& usbInterface : Children(usb)) {
      if (usbInterface.filename().string().find(':') == std::string::npos) continue;
      for (const fs::path& hid : Children(usbInterface)) AddEventNodes(hid, devRoot, nodes);
    }
    return nodes;
  }
  // No USB device (a virtual reader): the HID devices beside this one that are the same
  // reader's.
  const fs::path hid = HidDeviceOf(sysClassHidraw, hid_interface);
  const auto identity = hid.empty() ? std::nullopt : IdentityOf(hid);
  if (!identity) return nodes;
  for (const fs::path& other : Children(hid.parent_path())) {
    const auto its = IdentityOf(other);
    if (its && its->Id == identity->Id && its->Unique == identity->Unique &&
        its->Place == identity->Place) {
      AddEventNodes(other, devRoot, nodes);
    }
  }
  return nodes;
}

std::string HidUniqueName(const fs::path& sysClassHidraw, const std::string& hid_interface) {
  const fs::path hid = HidDeviceOf(sysClassHidraw, hid_interface);
  const auto uevent = hid.empty() ? std::nullopt : ReadWholeFile(hid / "uevent");
  return uevent ? UeventValue(*uevent, "HID_UNIQ").value_or("") : std::string();
}

}  // namespace stripe
