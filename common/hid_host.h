#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/report_descriptor.h"

namespace stripe {

struct HidIds {
  std::uint16_t VendorId = 0;
  std::uint16_t ProductId = 0;
  friend bool operator==(const HidIds&, const HidIds&) = default;
};

using DeviceHandle = int;

struct OpenOutcome {
  std::optional<DeviceHandle> Handle;  // nothing when the system refused the open
  int Error = 0;                       // the system error code then
};

struct WriteOutcome {
  long Written = -1;  // bytes the system took, or -1 when it refused the write
  int Error = 0;      // the system error code when Written is -1
};

// The host's HID interfaces, as the reader link needs them. On Linux these are hidraw
// entries; the identity and the report length can be learnt without opening a device.
class HidHost {
 public:
  virtual ~HidHost() = default;
  // The present HID interfaces, in the system's order.
  virtual std::vector<std::string> EnumerateInterfaces() = 0;
  virtual std::optional<HidIds> ReadIds(const std::string& interface) = 0;
  // The interface's top-level collections with their output report lengths; nothing when
  // its description cannot be read or makes no sense.
  virtual std::optional<std::vector<ReportCollection>> ReadCollections(
      const std::string& interface) = 0;
  // Where the user finds the interface: its device node.
  virtual std::string NodePath(const std::string& interface) = 0;
  // Opens the interface for reading and writing.
  virtual OpenOutcome Open(const std::string& interface) = 0;
  virtual WriteOutcome Write(DeviceHandle handle, const std::uint8_t* data, std::size_t size) = 0;
  virtual void Close(DeviceHandle handle) = 0;
};

}  // namespace stripe
