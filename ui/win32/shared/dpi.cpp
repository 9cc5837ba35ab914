/*
 * Builds the answers about scale as callables that keep the looked-up user32 pointers by value, so
 * they can be copied and outlive the call that made them, and that use older functions where a
 * pointer is null.
 */
#include "ui/win32/shared/dpi.h"

#include "hosts/win32/dll_function.h"

namespace stripe::win32 {
namespace {

int SystemDpi() {
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  // With the fallback of 96, Scaled(20, 96) stays 20: the tables keep their own size.
  return dpi > 0 ? dpi : kTableDpi;
}

}  // namespace

DpiAnswers SystemDpiAnswers() {
  using GetDpi = UINT(WINAPI*)(HWND);
  using Adjust = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  // Looked up rather than imported: a program that imports them does not start on Windows 7.
  const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  const auto getDpiForWindow = DllFunction<GetDpi>(user32, "GetDpiForWindow");
  const auto adjustForDpi = DllFunction<Adjust>(user32, "AdjustWindowRectExForDpi");
  return {&SystemDpi,
          [getDpiForWindow](HWND window) {
            if (getDpiForWindow && window) {
              // GetDpiForWindow gives 0 for an invalid handle; the system's DPI then stands in, as
              // it does for a null window.
              if (const UINT dpi = getDpiForWindow(window); dpi > 0) return static_cast<int>(dpi);
            }
            return SystemDpi();
          },
          [adjustForDpi](RECT& frame, DWORD style, bool menu, DWORD extendedStyle, int dpi) {
            // Both calls grow `frame` in place from client rectangle to window rectangle; the
            // older one takes no DPI.
            if (adjustForDpi) {
              adjustForDpi(&frame, style, menu ? TRUE : FALSE, extendedStyle,
                           static_cast<UINT>(dpi));
            } else {
              ::AdjustWindowRectEx(&frame, style, menu ? TRUE : FALSE, extendedStyle);
            }
          }};
}

}  // namespace stripe::win32
