#pragma once

#include <memory>

#include "core/layout_switch_watch.h"

namespace stripe {

// The user's switches of layout as the session's X server tells them, on a connection of its
// own; nothing when there is no X server that answers within a second, or it has no XKB.
std::unique_ptr<LayoutSwitchWatch> WatchX11LayoutSwitch();

}  // namespace stripe
