#pragma once

#include <windows.h>

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "ui/win32/shared/dpi.h"

namespace stripe::win32 {

// Registers a window class of this program, with the program's icon, unless it already is.
// `kind` gives the name, the procedure, the cursor and the background.
void RegisterProgramClass(WNDCLASSEXW kind);

// The window class of a program's main window: the button-face background, the arrow, the
// program's icon. Registered once.
void RegisterFormClass(const wchar_t* name);

// A program's main window: a top-level window of the given client size, in the button
// face, with the program's icon. It hands its controls' commands to the derived window,
// goes down with the taskbar entry (see ApplicationWindow), and ends the message loop when
// it is closed.
class FormWindow {
 public:
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND Window() const { return window_; }
  // What a command threw, if one did: the window was closed then, and the program shows it
  // in its error box and ends, as its application object does with any exception.
  std::exception_ptr TakeFailure() { return std::exchange(failure_, nullptr); }

 protected:
  explicit FormWindow(DpiAnswers dpi) : dpiAnswers_(std::move(dpi)) {}
  virtual ~FormWindow();

  // What Windows answers this window about scale.
  const DpiAnswers& DpiSource() const { return dpiAnswers_; }

  // `place` is the frame's top left on the screen; nothing centres it on the work area.
  // With `menu`, the client size is what is left under a one-line menu bar. The frame is
  // drawn at `dpi`, in whose pixels the client size is given.
  // With `owner`, the window stays above that one and goes with it, and is not the program's
  // main window: closing it hides it.
  void CreateForm(const wchar_t* className, const std::string& caption, DWORD style, bool menu,
                  int clientWidth, int clientHeight, int dpi, std::optional<POINT> place,
                  HWND owner = nullptr);
  // The size of the window's frame, menu bar included, around a client area of that size as
  // Windows draws it at `dpi`.
  SIZE FrameSize(int clientWidth, int clientHeight, int dpi) const;
  // WM_DPICHANGED: the window is now on a monitor of `dpi`; Windows suggests its new frame.
  virtual void DpiChanged(int dpi, const RECT& suggested);
  // WM_INPUTLANGCHANGE: the user switched the layout they type on (the language bar,
  // Alt+Shift, Win+Space) while this window was in front.
  virtual void InputLanguageChanged() {}
  // WM_COMMAND: a menu command or a control's notification.
  virtual void Command(int id, int notification) = 0;
  // Enter (`enter`) or Escape where no control takes it, as the dialog navigation reports
  // them. As on the form the programs were drawn on: Enter clicks the focused push button,
  // Escape does nothing.
  virtual void EnterOrEscape(bool enter);
  // Clicks the push button that has the focus, if one has it; whether one did.
  bool ClickFocusedButton();
  void Close();
  // Destroys the window with its controls. A derived window calls it first thing in its
  // destructor, while the handlers its controls call are still alive.
  void DestroyForm();

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  DpiAnswers dpiAnswers_;
  HWND window_ = nullptr;
  DWORD style_ = 0;
  bool menu_ = false;
  bool owned_ = false;
  std::exception_ptr failure_;
};

}  // namespace stripe::win32
