#include "hidraw_tree.h"

#include <cstdio>

namespace stripe::testing {

std::vector<std::uint8_t> DescriptorWithOutputLength(std::uint16_t length) {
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

std::string HidUevent(std::uint16_t vendor, std::uint16_t product) {
  char line[64];
  std::snprintf(line, sizeof line, "HID_ID=0003:%08X:%08X\n", vendor, product);
  return "DRIVER=hid-generic\n" + std::string(line) + "HID_NAME=Test Device\n";
}

void HidrawTree::Add(const HidrawEntry& entry) {
  const auto sys = Sys() / entry.Name;
  std::filesystem::create_directories(sys / "device");
  WriteFile(sys / "uevent", "MAJOR=243\nMINOR=0\nDEVNAME=" + entry.Name + "\n");
  if (entry.DeviceUevent) WriteFile(sys / "device" / "uevent", *entry.DeviceUevent);
  if (entry.Descriptor) {
    WriteFile(sys / "device" / "report_descriptor",
              std::string(entry.Descriptor->begin(), entry.Descriptor->end()));
  }
  std::filesystem::create_directories(Dev());
  switch (entry.Node) {
    case NodeKind::kRegularFile:
      WriteFile(Node(entry.Name), "");
      break;
    case NodeKind::kDevFull:
      std::filesystem::create_symlink("/dev/full", Node(entry.Name));
      break;
    case NodeKind::kFolder:
      std::filesystem::create_directories(Node(entry.Name));
      break;
    case NodeKind::kMissing:
      break;
  }
}

}  // namespace stripe::testing
