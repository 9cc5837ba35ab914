#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/reader_link.h"
#include "tests/fakes/temp_dir.h"

namespace stripe::testing {

// A descriptor of a vendor device with one output report of `length` bytes, report ID
// byte included, and an input report beside it.
std::vector<std::uint8_t> DescriptorWithOutputLength(std::uint16_t length);

enum class NodeKind { kRegularFile, kDevFull, kMissing, kFolder };

// A boot keyboard's descriptor: 8 bytes in, the 5 LED bits (and 3 of padding) out, so
// Windows gives it an output report length of 2.
std::vector<std::uint8_t> BootKeyboardDescriptor();

// One hidraw entry of the fake tree, as a plain description.
struct HidrawEntry {
  std::string Name;                                     // "hidraw0"; also the DEVNAME of its node
  std::optional<std::string> DeviceUevent;              // nothing: no device/uevent file
  std::optional<std::vector<std::uint8_t>> Descriptor;  // nothing: no report_descriptor
  NodeKind Node = NodeKind::kRegularFile;
  // The USB device ("1-4") the interface belongs to; empty: a device of its own.
  std::string UsbDevice;
  int InterfaceNumber = 0;
  // "event7": the HID device has an input device with this event node (a keyboard).
  std::optional<std::string> EventNode;
  std::optional<std::string> Serial;  // the USB device's serial number file
  // A uhid device, as a virtual reader makes: under the devices' virtual/misc/uhid, with no
  // USB device above it.
  bool Virtual = false;
};

std::string HidUevent(std::uint16_t vendor, std::uint16_t product);
// The HID device uevents of an interface with the reader's IDs, and of another vendor's
// keyboard.
inline const std::string kReaderUevent = HidUevent(ReaderVendorId, ReaderProductId);
inline const std::string kOtherUevent = HidUevent(0x046D, 0xC31C);
// A virtual reader's interface: the reader's IDs on USB's bus, its unique name, and the
// physical place with its interface's "/inputN".
std::string VirtualReaderUevent(const std::string& unique, const std::string& physical);

// A /sys and a /dev in a temporary folder, laid out like the kernel's: each
// /sys/class/hidraw/hidrawN is a link into /sys/devices/.../<usb device>/<interface>/
// <hid device>/hidraw/hidrawN, and a keyboard's event node sits under its own HID device.
class HidrawTree {
 public:
  void Add(const HidrawEntry& entry);
  std::filesystem::path Sys() const { return dir_.path() / "sys" / "class" / "hidraw"; }
  std::filesystem::path Dev() const { return dir_.path() / "dev"; }
  std::filesystem::path Node(const std::string& name) const { return Dev() / name; }
  // Where an input event node of the tree lies ("event7" gives <dev>/input/event7).
  std::filesystem::path EventNode(const std::string& name) const { return Dev() / "input" / name; }
  // The USB device folder in the devices tree.
  std::filesystem::path UsbDevicePath(const std::string& usbDevice) const;

 private:
  TempDir dir_;
  int hidDevices_ = 0;
};

// The reader where a search must work for it: behind another vendor's keyboard (hidraw0)
// and two interfaces with the reader's IDs whose nodes cannot be opened (a folder, hidraw1;
// missing, hidraw2). The working reader is hidraw3, with the given report length.
void AddReaderBehindOthers(HidrawTree& tree, std::uint16_t length);

}  // namespace stripe::testing
