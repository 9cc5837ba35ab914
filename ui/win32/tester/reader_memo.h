#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "core/swipe_check.h"

namespace stripe::win32::tester {

// The multi-line box the reader types into. Each typed character is read as the US layout
// gives it, from the physical key's scan code whatever the Windows layout, shown to the
// key-press handler first and then inserted; Enter breaks the line and Tab moves on to the
// next control.
class ReaderMemo final : public SwipeMemo {
 public:
  // Takes over an edit control for the rest of its life.
  void Attach(HWND edit, std::function<void(char)> keyPress);
  HWND Window() const { return edit_; }

  // The memo's text with its lines broken by '\n'.
  std::string Text() const;
  void SetText(const std::string& text);

  std::string LastLine() const override;
  void AppendLine(const std::string& line) override;
  void Disable() override { ::EnableWindow(edit_, FALSE); }

 private:
  static LRESULT CALLBACK Proc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT TypedCharacter(UINT message, WPARAM wParam, LPARAM lParam);
  // In place of the selection, as typing does; lines broken by "\r\n".
  void Insert(const std::wstring& text);

  HWND edit_ = nullptr;
  WNDPROC editProc_ = nullptr;
  std::function<void(char)> keyPress_;
};

}  // namespace stripe::win32::tester
