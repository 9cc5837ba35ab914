#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "common/device_watcher.h"
#include "common/sleeper.h"

namespace stripe::cli {

// Everything stripectl takes from its surroundings, so that tests can run it in-process
// against fake device trees and read what it printed.
struct CliContext {
  std::ostream& Out;
  std::ostream& Err;
  std::istream& In;
  bool ErrIsTerminal = false;
  bool InIsTerminal = false;
  std::filesystem::path SysClassHidraw = "/sys/class/hidraw";
  std::filesystem::path DevRoot = "/dev";
  // One pacer per reader programmed, since readers may be programmed at once.
  std::function<std::unique_ptr<Sleeper>()> MakeSleeper = [] {
    return std::make_unique<ThreadSleeper>();
  };
  // Hot-plug for `station`; nothing when it cannot be followed. The real one is udev's.
  std::function<std::unique_ptr<DeviceWatcher>()> MakeWatcher;
  // Set by SIGINT or SIGTERM: a station finishes its readers and stops.
  const std::atomic<bool>* Stop = nullptr;
  std::function<void()> CatchStopSignals;
};

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Runs one stripectl command line (without the program name) and gives its exit code.
int RunStripectl(const std::vector<std::string>& args, CliContext& context);

}  // namespace stripe::cli
