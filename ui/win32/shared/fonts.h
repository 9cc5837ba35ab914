#pragma once

#include <windows.h>

#include "app/window_table.h"

namespace stripe::win32 {

// A font of the tables, made for `dpi`; the caller deletes it.
HFONT FontOf(ControlFont which, int dpi = 96);

}  // namespace stripe::win32
