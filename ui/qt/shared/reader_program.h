#pragma once

#include <memory>

#include "core/reader_link.h"
#include "core/settings_location.h"
#include "core/sleeper.h"
#include "core/system_host.h"
#include "ui/qt/shared/application.h"
#include "ui/qt/shared/message_box_notifier.h"

namespace stripe::gui {

// Runs a program whose main window programs the reader: the system's HID host, message
// boxes, real pauses, and settings files beside the executable (or the user's copies).
template <typename MainWindow>
int RunReaderProgram(int& argc, char** argv) {
  const std::unique_ptr<HidHost> host = MakeSystemHost();
  MessageBoxNotifier notifier;
  ThreadSleeper sleeper;
  ReaderLink link(*host, notifier);
  return RunApplication(argc, argv, [&]() -> std::unique_ptr<QWidget> {
    return std::make_unique<MainWindow>(link, sleeper, notifier, ProgramSettingsPlaces());
  });
}

}  // namespace stripe::gui
