#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace stripe::testing {

// A descriptor of a vendor device with one output report of `length` bytes, report ID
// byte included, and an input report beside it.
std::vector<std::uint8_t> DescriptorWithOutputLength(std::uint16_t length);

enum class NodeKind { kRegularFile, kDevFull, kMissing, kFolder };

// One hidraw entry of the fake tree, as a plain description.
struct HidrawEntry {
  std::string Name;                                     // "hidraw0"; also the DEVNAME of its node
  std::optional<std::string> DeviceUevent;              // nothing: no device/uevent file
  std::optional<std::vector<std::uint8_t>> Descriptor;  // nothing: no report_descriptor
  NodeKind Node = NodeKind::kRegularFile;
};

std::string HidUevent(std::uint16_t vendor, std::uint16_t product);

// A /sys/class/hidraw and a /dev in a temporary folder, laid out like the kernel's.
class HidrawTree {
 public:
  void Add(const HidrawEntry& entry);
  std::filesystem::path Sys() const { return dir_.path() / "sys" / "class" / "hidraw"; }
  std::filesystem::path Dev() const { return dir_.path() / "dev"; }
  std::filesystem::path Node(const std::string& name) const { return Dev() / name; }

 private:
  TempDir dir_;
};

}  // namespace stripe::testing
