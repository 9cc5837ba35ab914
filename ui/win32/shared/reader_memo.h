#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "app/memo_key.h"
#include "core/swipe_check.h"

namespace stripe::win32 {

// The multi-line box the reader types into. Each key that types goes to the key handler as
// the kit reads it (the physical key's scan code, whatever the Windows layout); the handler
// inserts what it types, or leaves the key to the box. Tab moves on to the next control.
class ReaderMemo final : public SwipeMemo {
 public:
  // Takes over an edit control for the rest of its life; `handler` answers whether it took
  // the key.
  void Attach(HWND edit, std::function<bool(const MemoKey&)> handler);
  HWND Window() const { return edit_; }

  // The memo's text with its lines broken by '\n'.
  std::string Text() const;
  void SetText(const std::string& text);
  // A character at the caret; '\r' breaks the line.
  void InsertTyped(char32_t character);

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
  std::function<bool(const MemoKey&)> handler_;
};

// The text of a window or control.
std::string WindowText(HWND window);
// A text as an edit control holds it: its lines broken by "\r\n".
std::wstring EditText(const std::string& text);

}  // namespace stripe::win32
