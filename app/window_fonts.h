#pragma once

#include <string>
#include <vector>

#include "app/window_table.h"

// How each font a table names looks, the same in every kit.
namespace stripe {

struct FontLook {
  // The first of these the system has. The windows' places were measured with the first.
  std::vector<std::string> Families;
  int PixelHeight = 0;  // the characters' height at 96 dpi
  bool Monospace = false;
  // The width, in percent, of any family but the first: the dialog font's stand-ins are
  // wider than the bitmap font the boxes were sized for.
  int StandInStretch = 100;
};

const FontLook& LookOf(ControlFont font);

}  // namespace stripe
