#pragma once

#include <memory>

#include "core/device_watcher.h"

struct udev;
struct udev_monitor;

namespace stripe {

// hidraw nodes as udev announces them: after its rules ran, so that a new reader's node
// already carries the access the udev rule gives.
class UdevWatcher final : public DeviceWatcher {
 public:
  // Nothing when the monitor cannot be set up (no netlink in a sandbox, say).
  static std::unique_ptr<UdevWatcher> Create();
  ~UdevWatcher() override;
  UdevWatcher(const UdevWatcher&) = delete;
  UdevWatcher& operator=(const UdevWatcher&) = delete;

  std::optional<DeviceEvent> Wait(std::chrono::milliseconds timeout) override;

 private:
  UdevWatcher(udev* context, udev_monitor* monitor) : context_(context), monitor_(monitor) {}
  udev* context_;
  udev_monitor* monitor_;
};

}  // namespace stripe
