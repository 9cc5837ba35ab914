#pragma once

#include <windows.h>

#include "app/control_box.h"

namespace stripe::win32 {

// The tables' places and the fonts' heights are pixels at 96 dpi (100 %); a window draws them
// at the DPI of the monitor it is on.
inline constexpr int kTableDpi = 96;

// The DPI of the monitor the window is on (GetDpiForWindow, from Windows 10 1607), or the
// system's on older Windows.
int WindowDpi(HWND window);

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
