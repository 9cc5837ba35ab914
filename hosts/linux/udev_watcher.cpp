/*
 * Turns udev's hidraw announcements into device events. Create sets up a filtered monitor, and
 * each Wait polls its socket once and takes at most one announcement from it.
 */
#include "hosts/linux/udev_watcher.h"

#include <libudev.h>
#include <poll.h>

#include <cerrno>
#include <cstring>

namespace stripe {

std::unique_ptr<UdevWatcher> UdevWatcher::Create() {
  udev* context = udev_new();
  if (!context) return nullptr;
  udev_monitor* monitor = udev_monitor_new_from_netlink(context, "udev");
  // The filter goes in before receiving starts, so that no other subsystem's events get queued.
  if (!monitor || udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0 ||
      udev_monitor_enable_receiving(monitor) < 0) {
    if (monitor) udev_monitor_unref(monitor);
    udev_unref(context);
    return nullptr;
  }
  return std::unique_ptr<UdevWatcher>(new UdevWatcher(context, monitor));
}

UdevWatcher::~UdevWatcher() {
  udev_monitor_unref(monitor_);
  udev_unref(context_);
}

std::optional<DeviceEvent> UdevWatcher::Wait(std::chrono::milliseconds timeout) {
  pollfd watch{udev_monitor_get_fd(monitor_), POLLIN, 0};
  const int ready = ::poll(&watch, 1, static_cast<int>(timeout.count()));
  // Nothing can thus come back before the timeout has passed.
  if (ready <= 0) return std::nullopt;  // timeout, or a signal that the caller looks at
  udev_device* device = udev_monitor_receive_device(monitor_);
  if (!device) return std::nullopt;
  std::optional<DeviceEvent> event;
  const char* action = udev_device_get_action(device);
  const char* name = udev_device_get_sysname(device);
  // Other actions, such as "change", leave the event empty. The strings belong to the device
  // record, so they are read before it is released.
  if (action && name) {
    if (std::strcmp(action, "add") == 0) event = DeviceEvent{DeviceEvent::Kind::kAdded, name};
    if (std::strcmp(action, "remove") == 0) event = DeviceEvent{DeviceEvent::Kind::kRemoved, name};
  }
  udev_device_unref(device);
  return event;
}

}  // namespace stripe
