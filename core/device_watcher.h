#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace stripe {

// A HID interface that appeared or went away, named as the host enumerates it ("hidraw3").
struct DeviceEvent {
  enum class Kind { kAdded, kRemoved };
  Kind What = Kind::kAdded;
  std::string Interface;
  friend bool operator==(const DeviceEvent&, const DeviceEvent&) = default;
};

// Follows hot-plug of HID interfaces; tests feed it their own events.
class DeviceWatcher {
 public:
  virtual ~DeviceWatcher() = default;
  // The next event, or nothing when none came within the timeout.
  virtual std::optional<DeviceEvent> Wait(std::chrono::milliseconds timeout) = 0;
};

}  // namespace stripe
