#pragma once

#include <memory>

#include "common/hidraw_host.h"
#include "common/reader_link.h"
#include "common/settings_location.h"
#include "common/sleeper.h"
#include "gui/application.h"
#include "gui/message_box_notifier.h"

namespace stripe::gui {

// Runs a program whose main window programs the reader: the real hidraw host, message
// boxes, real pauses, and settings files beside the executable (or the user's copies).
template <typename MainWindow>
int RunReaderProgram(int& argc, char** argv) {
  HidrawHost host;
  MessageBoxNotifier notifier;
  ThreadSleeper sleeper;
  ReaderLink link(host, notifier);
  return RunApplication(argc, argv, [&]() -> std::unique_ptr<QWidget> {
    return std::make_unique<MainWindow>(link, sleeper, notifier, ProgramSettingsPlaces());
  });
}

}  // namespace stripe::gui
