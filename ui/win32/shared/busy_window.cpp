#include "ui/win32/shared/busy_window.h"

namespace stripe::win32 {

void ShowBusy(HWND window, bool busy) {
  if (!busy) {
    // Clicks and keys given while the window was busy were not for it: they are dropped
    // rather than handled late.
    MSG dropped;
    while (::PeekMessageW(&dropped, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    while (::PeekMessageW(&dropped, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
  }
  ::EnableWindow(window, busy ? FALSE : TRUE);
  ::SetCursor(::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(busy ? IDC_WAIT : IDC_ARROW)));
}

}  // namespace stripe::win32
