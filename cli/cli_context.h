#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/keyboard_layouts.h"
#include "core/device_watcher.h"
#include "core/file_io.h"
#include "core/file_system.h"
#include "core/hid_host.h"
#include "core/keyboard_layout.h"
#include "core/reader_device_side.h"
#include "core/sleeper.h"
#include "core/system_files.h"
#include "core/system_layouts.h"
#include "core/system_readers.h"
#include "core/system_service.h"
#include "core/system_translation.h"
#include "core/system_typist.h"

namespace stripe::cli {

// Everything stripectl takes from its surroundings, so that tests can run it in-process
// against fake device trees and read what it printed.
struct CliContext {
  std::ostream& Out;
  std::ostream& Err;
  std::istream& In;
  bool ErrIsTerminal = false;
  bool InIsTerminal = false;
  // The HID interfaces to work with: the system's, or a test's.
  std::function<std::unique_ptr<HidHost>()> MakeHost = MakeSystemHost;
  // The files commands read and write: the system's, or a test's.
  std::function<std::unique_ptr<FileSystem>()> MakeFileSystem = MakeSystemFileSystem;
  // The site's settings file and the readers' records: the system's places, or a test's.
  FleetPlaces Fleet = SystemFleetPlaces();
  // The configurator's page as the package installs it beside the program (<prefix>/bin and
  // <prefix>/share/cartavox-stripe/web), for `web`.
  std::filesystem::path PagesFolder =
      ExecutableFolder().parent_path() / "share" / "cartavox-stripe" / "web";
  // One pacer per reader programmed, since readers may be programmed at once.
  std::function<std::unique_ptr<Sleeper>()> MakeSleeper = [] {
    return std::make_unique<ThreadSleeper>();
  };
  // A keyboard layout by name (the current one for an empty name): the system's, or a test's.
  std::function<std::unique_ptr<KeyboardLayout>(const std::string&, std::string&)> OpenLayout =
      SystemLayouts(CurrentDesktopSession(), Tr).Open;
  // Hot-plug for `station`, which is offered only with it; the system's where it has one.
  std::function<std::unique_ptr<DeviceWatcher>()> MakeWatcher;
  // A reader made on this machine for `virtual`, which is offered only with it.
  std::function<std::unique_ptr<ReaderDeviceSide>(const std::string& serial, std::string& error)>
      MakeVirtualReader;
  // Runs `service` as the system's service, which is offered only with it.
  std::function<std::optional<int>(const ServiceBody&, std::string& error)> RunAsService;
  // A keyboard of this machine's own for `swipe`.
  std::function<std::unique_ptr<KeyboardTypist>(std::string&)> MakeTypist = MakeSystemTypist;
  // Standard input read as it comes, without waiting past a patience (ReadSomeInput), where
  // the system gives it so; without it, In is read, which a test's stream never blocks.
  std::function<std::optional<std::string>(std::chrono::milliseconds)> ReadSomeInput;
  // Set by SIGINT or SIGTERM: a station finishes its readers and stops.
  const std::atomic<bool>* Stop = nullptr;
  std::function<void()> CatchStopSignals;
};

// The longest serial a virtual reader takes.
inline constexpr std::size_t kLongestVirtualSerial = 32;

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
// preview: the application would receive something other than what the US layout gives.
inline constexpr int kExitDiffers = 3;
// sync: readers were programmed (or, with --check, would be), for a configuration manager to
// report a change; a second run then exits 0.
inline constexpr int kExitChanged = 4;

// Runs one stripectl command line (without the program name) and gives its exit code.
int RunStripectl(const std::vector<std::string>& args, CliContext& context);

}  // namespace stripe::cli
