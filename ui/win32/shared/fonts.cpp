#include "ui/win32/shared/fonts.h"

#include "app/window_fonts.h"
#include "hosts/win32/wide_text.h"
#include "ui/win32/shared/dpi.h"

namespace stripe::win32 {

HFONT FontOf(ControlFont which, int dpi) {
  // Windows has the first family of each: its stand-ins are for other systems.
  const FontLook& look = LookOf(which);
  // A negative height asks for the character height, as the table gives it.
  return ::CreateFontW(-Scaled(look.PixelHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       look.Monospace ? FIXED_PITCH | FF_MODERN : DEFAULT_PITCH | FF_SWISS,
                       Wide(look.Families.front()).c_str());
}

}  // namespace stripe::win32
