#pragma once

#include <windows.h>

#include <exception>
#include <memory>
#include <type_traits>

#include "app/program_parts.h"
#include "core/system_layouts.h"
#include "ui/win32/shared/application_window.h"
#include "ui/win32/shared/message_box_notifier.h"

namespace stripe::win32 {

// Runs the message loop of a main window until it is closed, with Tab, the arrow keys and
// the "&" access keys working as in a dialog.
int RunMessageLoop(HWND window);
// One message of that loop.
void HandleMessage(HWND window, MSG& message);

// Runs a program whose main window programs the reader, over the system's parts, with
// message boxes. An exception that escapes the window's making or its commands is shown in the
// error box, and the program still ends with 0.
template <typename MainWindow>
int RunReaderProgram(int show) {
  MessageBoxNotifier notifier;
  try {
    ProgramParts parts(notifier, CurrentDesktopSession());
    ApplicationWindow application;
    // The configurator also shows the reader's typing on the user's keyboard layouts.
    const auto run = [&](MainWindow& form) {
      if constexpr (requires { form.Controller().KeepRecords(parts.Records); }) {
        form.Controller().KeepRecords(parts.Records);
      }
      application.Own(form.Window());
      ::ShowWindow(form.Window(), show);
      RunMessageLoop(form.Window());
      if (const std::exception_ptr failure = form.TakeFailure()) std::rethrow_exception(failure);
    };
    if constexpr (std::is_constructible_v<MainWindow, ReaderLink&, Sleeper&, Notifier&,
                                          SettingsPlaces, KeyboardLayouts>) {
      MainWindow form(parts.Link, parts.Sleeper, notifier, parts.Places, parts.Layouts);
      run(form);
    } else {
      MainWindow form(parts.Link, parts.Sleeper, notifier, parts.Places);
      run(form);
    }
  } catch (const std::exception& error) {
    notifier.ShowError(error.what());
  }
  return 0;
}

}  // namespace stripe::win32
