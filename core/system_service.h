#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "core/device_watcher.h"

// A program run as a service of the system's own service manager. Declared here once, defined
// by each host (hosts/linux, hosts/win32) in a file of this name.
namespace stripe {

// What the service manager gives the program it runs: the HID interfaces that appear (named
// as the system's host enumerates them), its stop, and the system's log, an entry per line.
struct ServiceLink {
  DeviceWatcher& Arrivals;
  const std::atomic<bool>& Stop;
  std::ostream& Log;
};

using ServiceBody = std::function<int(ServiceLink&)>;
// Runs the body as the service and gives its exit code; nothing, with the reason in `error`,
// when this process was not started by the service manager.
using ServiceRunner = std::optional<int> (*)(const ServiceBody& body, std::string& error);

// Null where the system's own manager runs a command for each reader plugged in (Linux: the
// package's systemd unit runs `stripectl sync --plugged`); on Windows, the service the MSI
// installs.
extern const ServiceRunner kSystemService;

}  // namespace stripe
