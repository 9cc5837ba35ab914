#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "app/control_box.h"
#include "hosts/win32/wide_text.h"

// What a test reads back from real Win32 controls.
namespace stripe::testing {

inline std::string ClassOf(HWND control) {
  wchar_t name[64] = {};
  ::GetClassNameW(control, name, 64);
  return Narrow(name);
}

// Where a control stands within `parent`'s client area.
inline Box BoxWithin(HWND control, HWND parent) {
  RECT rect{};
  ::GetWindowRect(control, &rect);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// Text typed into a key box, as its window hears of it: the box's text changes and it tells
// its parent (a pick from the list ends the same way).
inline void TypeInto(HWND box, const std::string& text) {
  ::SetWindowTextW(box, Wide(text).c_str());
  ::SendMessageW(::GetParent(box), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(box), CBN_EDITCHANGE),
                 reinterpret_cast<LPARAM>(box));
}

// A message as the loop of the programs hands it on: to the dialog's navigation first.
inline void Deliver(HWND form, MSG message) {
  if (!::IsDialogMessageW(form, &message)) ::DispatchMessageW(&message);
}

// A key pressed and released as real input, by its set-1 scan code, with Shift around it
// when asked.
inline void AddKeyStroke(std::vector<INPUT>& inputs, WORD scanCode, bool shift) {
  constexpr WORD kLeftShift = 0x2A;
  const auto key = [&](WORD scan, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = scan;
    // Windows goes by the scan code alone; Wine needs the virtual key too.
    input.ki.wVk = static_cast<WORD>(::MapVirtualKeyW(scan, MAPVK_VSC_TO_VK));
    input.ki.dwFlags = KEYEVENTF_SCANCODE | (up ? KEYEVENTF_KEYUP : 0);
    inputs.push_back(input);
  };
  if (shift) key(kLeftShift, false);
  key(scanCode, false);
  key(scanCode, true);
  if (shift) key(kLeftShift, true);
}

}  // namespace stripe::testing
