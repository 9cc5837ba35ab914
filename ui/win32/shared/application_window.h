#pragma once

#include <windows.h>

namespace stripe::win32 {

// The application's own window, titled with the application's title: the taskbar shows it
// ("Cartavox Brenmoor", the program's icon) in place of the main window, whose caption says
// something else. It has no size of its own; it owns the main window, so that minimizing
// either hides both, and it hands activation and closing on to the main window.
class ApplicationWindow {
 public:
  ApplicationWindow();
  ~ApplicationWindow();
  ApplicationWindow(const ApplicationWindow&) = delete;
  ApplicationWindow& operator=(const ApplicationWindow&) = delete;

  HWND Window() const { return window_; }
  // Makes `mainWindow` the one the taskbar entry stands for, and shows the entry.
  void Own(HWND mainWindow);

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  HWND main_ = nullptr;
};

// For a main window's WM_SYSCOMMAND: minimizing goes to the window that owns it, which takes
// the main window with it. True when the command was handled so.
bool MinimizeThroughOwner(HWND window, WPARAM command);

}  // namespace stripe::win32
