#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/device_watcher.h"
#include "core/hid_host.h"

// The readers the system shows the programs, and its hot-plug. Declared here once, defined by each
// host (hosts/linux, hosts/win32) in a file of this name; the build links the one for its system.
namespace stripe {

// The system's HID interfaces, where the real readers are.
std::unique_ptr<HidHost> MakeSystemHost();

// A watcher of HID interfaces being plugged in and out (the bench station follows them),
// nothing when it cannot be had right now; the factory is null where the system tells of no
// hot-plug.
using WatcherFactory = std::unique_ptr<DeviceWatcher> (*)();
extern const WatcherFactory kSystemWatcher;

}  // namespace stripe
