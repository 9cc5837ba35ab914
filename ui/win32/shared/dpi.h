#pragma once

#include <windows.h>

#include <functional>

#include "app/control_box.h"

namespace stripe::win32 {

// The tables' places and the fonts' heights are pixels at 96 dpi (100 %); a window draws them
// at the DPI of the monitor it is on.
inline constexpr int kTableDpi = 96;

// What Windows answers about scale: the system's DPI (the main monitor's when the user
// signed in), the DPI of the monitor a window is on, which differs from it after the scale
// is changed without signing out or on a second monitor, and the frame Windows draws around
// a client rectangle at a DPI. The system's answers, or a test's.
struct DpiAnswers {
  std::function<int()> SystemDpi;
  std::function<int(HWND window)> WindowDpi;
  std::function<void(RECT& frame, DWORD style, bool menu, DWORD extendedStyle, int dpi)>
      FrameAround;
};

// GetDeviceCaps' LOGPIXELSY, GetDpiForWindow and AdjustWindowRectExForDpi (from Windows 10
// 1607; before it the system's DPI for every window, and the frame at that DPI).
DpiAnswers SystemDpiAnswers();

// A length of the tables at `dpi`, rounded to the nearest pixel.
inline int Scaled(int pixels, int dpi) {
  return ::MulDiv(pixels, dpi, kTableDpi);
}

// A place of the tables at `dpi`: each edge scaled and rounded once, so that controls that
// meet or line up at 96 dpi still do.
inline Box ScaledBox(const Box& box, int dpi) {
  const int left = Scaled(box.Left, dpi);
  const int top = Scaled(box.Top, dpi);
  return {left, top, Scaled(box.Left + box.Width, dpi) - left,
          Scaled(box.Top + box.Height, dpi) - top};
}

}  // namespace stripe::win32
