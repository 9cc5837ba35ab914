#pragma once

#include <memory>
#include <type_traits>

#include "app/program_parts.h"
#include "ui/qt/shared/application.h"
#include "ui/qt/shared/message_box_notifier.h"
#include "ui/qt/shared/window_keyboard.h"

namespace stripe::qt {

// Runs a program whose main window programs the reader, over the system's parts, with
// message boxes, named after its menu entry (`desktopFile`). With no display to draw on, it
// says so in one line and ends with 1, where Qt would abort.
template <typename MainWindow>
int RunReaderProgram(int& argc, char** argv, const DesktopSession& session,
                     const char* desktopFile) {
  if (!CanShowWindows(session)) {
    SayNoDisplay(argc > 0 ? argv[0] : "");
    return 1;
  }
  MessageBoxNotifier notifier;
  ProgramParts parts(notifier, session);
  return RunApplication(argc, argv, desktopFile, [&]() -> std::unique_ptr<QWidget> {
    // The configurator also shows the reader's typing on the system's keyboard layouts.
    std::unique_ptr<MainWindow> window;
    if constexpr (std::is_constructible_v<MainWindow, ReaderLink&, Sleeper&, Notifier&,
                                          SettingsPlaces, KeyboardLayouts>) {
      window = std::make_unique<MainWindow>(parts.Link, parts.Sleeper, notifier, parts.Places,
                                            WithWindowKeyboard(parts.Layouts, session));
    } else {
      window = std::make_unique<MainWindow>(parts.Link, parts.Sleeper, notifier, parts.Places);
    }
    window->Controller().KeepRecords(parts.Records);
    return window;
  });
}

}  // namespace stripe::qt
