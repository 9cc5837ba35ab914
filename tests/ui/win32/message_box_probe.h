#pragma once

#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/ui/win32/window_probe.h"
#include "ui/win32/shared/reader_memo.h"

// Answers the message boxes an action shows, as a user would, and tells what each showed.
namespace stripe::testing {

struct ShownBox {
  std::string Title;
  std::string Text;
  bool Icon = false;
  bool ArrowCursor = false;  // the cursor the box showed with
  friend bool operator==(const ShownBox&, const ShownBox&) = default;
  friend void PrintTo(const ShownBox& box, std::ostream* out) {
    *out << "{" << box.Title << " | " << box.Text << " | " << (box.Icon ? "icon" : "no icon")
         << " | " << (box.ArrowCursor ? "arrow" : "other cursor") << "}";
  }
};

namespace detail {
inline std::vector<ShownBox> shownBoxes;
inline HHOOK boxHook = nullptr;

inline bool HasIcon(HWND box) {
  // The icon is a static of the icon kind, shown only when the box has one (its ID differs
  // between Windows and Wine).
  for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const LONG style = ::GetWindowLongW(child, GWL_STYLE);
    if (ClassOf(child) == "Static" && (style & SS_TYPEMASK) == SS_ICON &&
        (style & WS_VISIBLE) != 0 && ::SendMessageW(child, STM_GETICON, 0, 0) != 0) {
      return true;
    }
  }
  return false;
}

inline LRESULT CALLBACK AnswerBox(int code, WPARAM wParam, LPARAM lParam) {
  HWND box = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_ACTIVATE && ClassOf(box) == "#32770") {
    constexpr int kTextId = 0xFFFF;
    shownBoxes.push_back(
        {win32::WindowText(box), win32::WindowText(::GetDlgItem(box, kTextId)), HasIcon(box),
         ::GetCursor() == ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW))});
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
  return ::CallNextHookEx(boxHook, code, wParam, lParam);
}
}  // namespace detail

inline std::vector<ShownBox> AnswerMessageBoxes(const std::function<void()>& action) {
  detail::shownBoxes.clear();
  detail::boxHook =
      ::SetWindowsHookExW(WH_CBT, &detail::AnswerBox, nullptr, ::GetCurrentThreadId());
  action();
  ::UnhookWindowsHookEx(detail::boxHook);
  return detail::shownBoxes;
}

}  // namespace stripe::testing
