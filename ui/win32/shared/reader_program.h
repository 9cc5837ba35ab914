#pragma once

#include <windows.h>

#include <memory>

#include "core/reader_link.h"
#include "core/settings_location.h"
#include "core/sleeper.h"
#include "core/system_host.h"
#include "ui/win32/shared/application_window.h"
#include "ui/win32/shared/message_box_notifier.h"

namespace stripe::win32 {

// Runs the message loop of a main window until it is closed, with Tab, the arrow keys and
// the "&" access keys working as in a dialog.
int RunMessageLoop(HWND window);
// One message of that loop.
void HandleMessage(HWND window, MSG& message);

// Runs a program whose main window programs the reader: the system's HID host, message
// boxes, real pauses, and settings files beside the executable (or the user's copies).
template <typename MainWindow>
int RunReaderProgram(int show) {
  const std::unique_ptr<HidHost> host = MakeSystemHost();
  MessageBoxNotifier notifier;
  ThreadSleeper sleeper;
  ReaderLink link(*host, notifier);
  ApplicationWindow application;
  MainWindow form(link, sleeper, notifier, ProgramSettingsPlaces());
  application.Own(form.Window());
  ::ShowWindow(form.Window(), show);
  return RunMessageLoop(form.Window());
}

}  // namespace stripe::win32
