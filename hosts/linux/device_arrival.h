#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

struct udev;
struct udev_monitor;

// A device the kernel makes for this program (a uhid reader's hidraw node, a uinput
// keyboard's event node), found by the kernel's own announcement of it, as hid-tools finds the
// devices it makes: the watch is set up before the device is asked for, so that its
// announcement cannot be missed, and nothing looks through sysfs for it.
namespace stripe {

// What the kernel announced of a device that appeared.
struct ArrivedDevice {
  std::string SysName;  // "hidraw3", "event7"
  std::string Node;     // "/dev/hidraw3"
  std::string HidUniq;  // its HID device's HID_UNIQ and HID_PHYS, for a hidraw node
  std::string HidPhys;
  std::string InputName;  // its input device's name in sysfs ("input12"), for an event node
};

class DeviceArrival {
 public:
  // Heard from the kernel itself, not from udev, which a machine without udevd (a bench's
  // initramfs) lacks. Nothing, with errno set, when its announcements cannot be heard.
  static std::unique_ptr<DeviceArrival> Watch(const char* subsystem);
  ~DeviceArrival();
  DeviceArrival(const DeviceArrival&) = delete;
  DeviceArrival& operator=(const DeviceArrival&) = delete;

  // The node of the first device announced that `mine` accepts, within `patience`; empty when
  // none came.
  std::string WaitFor(const std::function<bool(const ArrivedDevice&)>& mine,
                      std::chrono::milliseconds patience);

 private:
  DeviceArrival(udev* context, udev_monitor* monitor) : context_(context), monitor_(monitor) {}
  udev* context_;
  udev_monitor* monitor_;
};

// Why a node that makes devices (/dev/uhid, /dev/uinput) cannot be opened, in one line the
// user can act on: for a refusal, `forRoot` (who may make the device, and how), or the module
// that makes the node.
std::string DeviceNodeRefusal(const std::string& node, int code, const std::string& forRoot);

}  // namespace stripe
