#include "ui/win32/shared/fonts.h"

#include "ui/win32/shared/dpi.h"

namespace stripe::win32 {

HFONT FontOfHeight(const wchar_t* face, int pixels, int dpi) {
  // A negative height asks for the character height, as the layout gives it.
  return ::CreateFontW(-Scaled(pixels, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, face);
}

HFONT DialogFont(int dpi) {
  return FontOfHeight(L"MS Sans Serif", 11, dpi);
}

}  // namespace stripe::win32
