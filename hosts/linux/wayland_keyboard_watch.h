#pragma once

#include <memory>

#include "core/layout_switch_watch.h"

struct wl_display;

namespace stripe {

// The user's layout and its switches as the compositor tells them to a window program's own
// connection (`display`, the kit's): its keyboard is told the active layout while one of the
// program's windows has the keyboard focus, and at each switch then. Nothing where the
// connection offers no seat.
std::unique_ptr<LayoutSwitchWatch> WatchWaylandKeyboard(wl_display* display);

}  // namespace stripe
