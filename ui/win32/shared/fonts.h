#pragma once

#include <windows.h>

namespace stripe::win32 {

// The layout's dialog font: "MS Sans Serif", 8 points, a character height of 11 pixels at
// 96 dpi; at `dpi`, as high as 8 points are there.
HFONT DialogFont(int dpi = 96);
// A font of the given face and character height in pixels at 96 dpi, made for `dpi`.
HFONT FontOfHeight(const wchar_t* face, int pixels, int dpi = 96);

}  // namespace stripe::win32
