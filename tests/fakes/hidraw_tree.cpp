/*
 * Builds a kernel-like /sys and /dev out of plain files, so that a search for hidraw devices can
 * run without hardware. The descriptor and uevent functions make only bytes and text, which a
 * caller puts into an entry; Add then writes that entry as a device folder, a class link to it and
 * a node. Entries may share a USB device folder, and a counter kept in the tree numbers them, so
 * the order of the Add calls shows in the generated paths.
 */
#include "tests/fakes/hidraw_tree.h"

#include <cstdio>

namespace stripe::testing {

std::vector<std::uint8_t> DescriptorWithOutputLength(std::uint16_t length) {
  // The length includes the report ID byte, which the descriptor's count leaves out. The count
  // goes in low byte first: 9 gives 8, stored as 08 00, and 257 gives 256, stored as 00 01. A
  // length of 0 would wrap to 65535.
  const std::uint16_t count = static_cast<std::uint16_t>(length - 1);
  return {
      0x06,
      0x00,
      0xFF,  // Usage Page (vendor)
      0x09,
      0x01,  // Usage
      0xA1,
      0x01,  // Collection (Application)
      0x75,
      0x08,  //   Report Size 8
      0x95,
      0x08,  //   Report Count 8
      0x81,
      0x02,  //   Input
      0x96,
      static_cast<std::uint8_t>(count & 0xFF),
      static_cast<std::uint8_t>(count >> 8),
      0x91,
      0x02,  //   Output
      0xC0,  // End Collection
  };
}

std::vector<std::uint8_t> BootKeyboardDescriptor() {
  // One item group per line, as a descriptor is read.
  // clang-format off
  return {
      0x05, 0x01,  // Usage Page (Generic Desktop)
      0x09, 0x06,  // Usage (Keyboard)
      0xA1, 0x01,  // Collection (Application)
      0x05, 0x07,  //   Usage Page (Keyboard/Keypad)
      0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00, 0x25, 0x01,
      0x75, 0x01, 0x95, 0x08, 0x81, 0x02,  //   Input: 8 modifier bits
      0x95, 0x01, 0x75, 0x08, 0x81, 0x01,  //   Input: reserved byte
      0x95, 0x05, 0x75, 0x01, 0x05, 0x08,  //   Usage Page (LEDs)
      0x19, 0x01, 0x29, 0x05, 0x91, 0x02,  //   Output: 5 LED bits
      0x95, 0x01, 0x75, 0x03, 0x91, 0x01,  //   Output: 3 bits padding
      0x95, 0x06, 0x75, 0x08, 0x15, 0x00, 0x25, 0x65,
      0x05, 0x07, 0x19, 0x00, 0x29, 0x65, 0x81, 0x00,  //   Input: 6 key codes
      0xC0,  // End Collection
  };
  // clang-format on
}

std::string HidUevent(std::uint16_t vendor, std::uint16_t product) {
  char line[64];
  // Bus 0003 is USB, and each ID is padded to eight hex digits: 0x046D and 0xC31C give
  // 0003:0000046D:0000C31C.
  std::snprintf(line, sizeof line, "HID_ID=0003:%08X:%08X\n", vendor, product);
  return "DRIVER=hid-generic\n" + std::string(line) + "HID_NAME=Test Device\n";
}

std::string VirtualReaderUevent(const std::string& unique, const std::string& physical) {
  return HidUevent(ReaderVendorId, ReaderProductId) + "HID_PHYS=" + physical +
         "\nHID_UNIQ=" + unique + "\n";
}

std::filesystem::path HidrawTree::UsbDevicePath(const std::string& usbDevice) const {
  return dir_.path() / "sys" / "devices" / "pci0000:00" / "0000:00:14.0" / "usb1" / usbDevice;
}

void HidrawTree::Add(const HidrawEntry& entry) {
  namespace fs = std::filesystem;
  // Counted up before use, so the first entry is 1. The number keeps the HID folders of two
  // interfaces on one USB device apart.
  const int number = ++hidDevices_;
  char hidName[32];
  std::snprintf(hidName, sizeof hidName, "0003:0000:0000.%04X", static_cast<unsigned>(number));
  fs::path hid;
  if (entry.Virtual) {
    hid = dir_.path() / "sys" / "devices" / "virtual" / "misc" / "uhid" / hidName;
  } else {
    const std::string usbDevice =
        entry.UsbDevice.empty() ? "1-" + std::to_string(number) : entry.UsbDevice;
    const fs::path usb = UsbDevicePath(usbDevice);
    fs::create_directories(usb);
    // Interfaces of one USB device share this folder: the first writes its files, so DEVNAME keeps
    // that entry's number, while a later one can still bring the serial.
    if (!fs::exists(usb / "idVendor")) {
      WriteFile(usb / "idVendor", "1209\n");
      WriteFile(usb / "uevent",
                "DEVTYPE=usb_device\nDEVNAME=bus/usb/001/00" + std::to_string(number) + "\n");
    }
    if (entry.Serial) WriteFile(usb / "serial", *entry.Serial + "\n");
    const fs::path usbInterface = usb / (usbDevice + ":1." + std::to_string(entry.InterfaceNumber));
    fs::create_directories(usbInterface);
    WriteFile(usbInterface / "bInterfaceNumber",
              "0" + std::to_string(entry.InterfaceNumber) + "\n");
    hid = usbInterface / hidName;
  }
  const fs::path hidraw = hid / "hidraw" / entry.Name;
  fs::create_directories(hidraw);
  // Resolved from the folder holding the link, so two steps up is the HID device's own folder.
  fs::create_directory_symlink("../..", hidraw / "device");
  WriteFile(hidraw / "uevent", "MAJOR=243\nMINOR=0\nDEVNAME=" + entry.Name + "\n");
  if (entry.DeviceUevent) WriteFile(hid / "uevent", *entry.DeviceUevent);
  if (entry.Descriptor) {
    WriteFile(hid / "report_descriptor",
              std::string(entry.Descriptor->begin(), entry.Descriptor->end()));
  }
  if (entry.EventNode) {
    const fs::path input = hid / "input" / ("input" + std::to_string(number));
    fs::create_directories(input / *entry.EventNode);
    WriteFile(input / *entry.EventNode / "uevent",
              "MAJOR=13\nMINOR=64\nDEVNAME=input/" + *entry.EventNode + "\n");
    // Just the folder is made here; the event node file itself is left to the caller.
    fs::create_directories(Dev() / "input");
  }
  fs::create_directories(Sys());
  // The link needs its folder to exist first, and adding the same name twice throws here.
  fs::create_directory_symlink(fs::relative(hidraw, Sys()), Sys() / entry.Name);
  std::filesystem::create_directories(Dev());
  switch (entry.Node) {
    case NodeKind::kRegularFile:
      WriteFile(Node(entry.Name), "");
      break;
    case NodeKind::kDevFull:
      // Opens normally, but every write to it fails with ENOSPC.
      std::filesystem::create_symlink("/dev/full", Node(entry.Name));
      break;
    case NodeKind::kFolder:
      std::filesystem::create_directories(Node(entry.Name));
      break;
    case NodeKind::kMissing:
      break;
  }
}

void AddReaderBehindOthers(HidrawTree& tree, std::uint16_t length) {
  tree.Add({"hidraw0", kOtherUevent, DescriptorWithOutputLength(2)});
  tree.Add({"hidraw1", kReaderUevent, DescriptorWithOutputLength(8), NodeKind::kFolder});
  tree.Add({"hidraw2", kReaderUevent, DescriptorWithOutputLength(8), NodeKind::kMissing});
  tree.Add({"hidraw3", kReaderUevent, DescriptorWithOutputLength(length)});
}

}  // namespace stripe::testing
