#pragma once

#include <windows.h>

namespace stripe::win32 {

// The layout's dialog font: "MS Sans Serif", 8 points at 96 dpi, a character height of 11
// pixels.
HFONT DialogFont();
// A font of the given face and character height in pixels.
HFONT FontOfHeight(const wchar_t* face, int pixels);

}  // namespace stripe::win32
