#include "ui/win32/shared/dpi.h"

#include "hosts/win32/dll_function.h"

namespace stripe::win32 {

int WindowDpi(HWND window) {
  using GetDpi = UINT(WINAPI*)(HWND);
  // Looked up rather than imported: a program that imports it does not start on Windows 7.
  static const auto getDpiForWindow =
      DllFunction<GetDpi>(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
  if (getDpiForWindow && window) {
    if (const UINT dpi = getDpiForWindow(window); dpi > 0) return static_cast<int>(dpi);
  }
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kTableDpi;
}

}  // namespace stripe::win32
