#include "app/window_fonts.h"

namespace stripe {

const FontLook& LookOf(ControlFont font) {
  // The dialog font is MS Sans Serif at 8 points (11 pixels at 96 dpi). Liberation Sans has
  // Arial's widths: "Habilitar Trilha 1" would need 99 px of its 97, so it is narrowed a
  // little and every caption fits. Liberation Sans and Mono also stand in for Arial and
  // Courier New with their metrics.
  static const FontLook dialog{
      .Families = {"MS Sans Serif", "Liberation Sans", "DejaVu Sans Condensed"},
      .PixelHeight = 11,
      .StandInStretch = 92};
  static const FontLook emphasis{.Families = {"Arial", "Liberation Sans"}, .PixelHeight = 20};
  // Lines of keys in columns, every character as wide as the next.
  static const FontLook fixed{.Families = {"Courier New", "Liberation Mono", "DejaVu Sans Mono"},
                              .PixelHeight = 13,
                              .Monospace = true};
  switch (font) {
    case ControlFont::Emphasis:
      return emphasis;
    case ControlFont::Fixed:
      return fixed;
    case ControlFont::Dialog:
      break;
  }
  return dialog;
}

}  // namespace stripe
