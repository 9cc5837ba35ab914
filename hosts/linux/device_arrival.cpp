/*
 * Listens to the kernel's device announcements through a libudev monitor and returns the node of
 * the first added device that the caller's test accepts. Watch sets up the monitor, WaitFor takes
 * announcements from it until one fits or time runs out, and the destructor releases it. A
 * separate function words the reason why a device node could not be opened.
 */
#include "hosts/linux/device_arrival.h"

#include <libudev.h>
#include <poll.h>

#include <cerrno>
#include <cstring>

#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe {
namespace {

using Clock = std::chrono::steady_clock;

// libudev returns null for a missing value, from which a std::string must not be built.
std::string Text(const char* value) {
  return value != nullptr ? value : "";
}

ArrivedDevice Described(udev_device* device) {
  ArrivedDevice arrived{Text(udev_device_get_sysname(device)),
                        Text(udev_device_get_devnode(device))};
  // The parent belongs to the child device and is released with it, so it gets no unref of its
  // own.
  if (udev_device* hid = udev_device_get_parent_with_subsystem_devtype(device, "hid", nullptr)) {
    arrived.HidUniq = Text(udev_device_get_property_value(hid, "HID_UNIQ"));
    arrived.HidPhys = Text(udev_device_get_property_value(hid, "HID_PHYS"));
  }
  if (udev_device* input =
          udev_device_get_parent_with_subsystem_devtype(device, "input", nullptr)) {
    arrived.InputName = Text(udev_device_get_sysname(input));
  }
  return arrived;
}

}  // namespace

std::unique_ptr<DeviceArrival> DeviceArrival::Watch(const char* subsystem) {
  udev* context = udev_new();
  if (!context) return nullptr;
  udev_monitor* monitor = udev_monitor_new_from_netlink(context, "kernel");
  if (!monitor ||
      udev_monitor_filter_add_match_subsystem_devtype(monitor, subsystem, nullptr) < 0 ||
      udev_monitor_enable_receiving(monitor) < 0) {
    // The clean-up calls may change errno, which the caller reads for the reason.
    const int code = errno;
    if (monitor) udev_monitor_unref(monitor);
    udev_unref(context);
    errno = code;
    return nullptr;
  }
  return std::unique_ptr<DeviceArrival>(new DeviceArrival(context, monitor));
}

DeviceArrival::~DeviceArrival() {
  udev_monitor_unref(monitor_);
  udev_unref(context_);
}

std::string DeviceArrival::WaitFor(const std::function<bool(const ArrivedDevice&)>& mine,
                                   std::chrono::milliseconds patience) {
  const auto deadline = Clock::now() + patience;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Zero milliseconds left still allows one poll that does not wait, so an announcement already
    // queued is found.
    if (left.count() < 0) return {};
    pollfd watch{udev_monitor_get_fd(monitor_), POLLIN, 0};
    const int ready = ::poll(&watch, 1, static_cast<int>(left.count()));
    // After a signal the loop goes on with only the time that remains.
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return {};
    udev_device* device = udev_monitor_receive_device(monitor_);
    if (!device) continue;
    const char* action = udev_device_get_action(device);
    const bool added = action != nullptr && std::strcmp(action, "add") == 0;
    // The strings are copied here because libudev's pointers end with the device's unref below.
    const ArrivedDevice arrived = added ? Described(device) : ArrivedDevice{};
    udev_device_unref(device);
    // Devices announced without a node are passed over before the caller's test sees them.
    if (added && !arrived.Node.empty() && mine(arrived)) return arrived.Node;
  }
}

std::string DeviceNodeRefusal(const std::string& node, int code, const std::string& forRoot) {
  if (code == EACCES || code == EPERM) {
    return Fill(Tr("cannot open {1}: {2}; {3}"), {node, std::strerror(code), forRoot});
  }
  // "/dev/uhid" is made by the module of its name.
  const std::string module = node.substr(node.rfind('/') + 1);
  // For "/dev/uhid" the module is "uhid"; a missing node suggests that it is not loaded.
  if (code == ENOENT) {
    return Fill(Tr("cannot open {1}: {2}; the kernel's {3} module makes it (sudo modprobe {3})"),
                {node, std::strerror(code), module});
  }
  return Fill(Tr("cannot open {1}: {2}"), {node, std::strerror(code)});
}

}  // namespace stripe
