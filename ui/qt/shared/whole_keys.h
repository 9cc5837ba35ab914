#pragma once

#include "core/desktop_session.h"

namespace stripe::qt {

// Every key reaches the program's widgets whole, dead keys of the desktop's layout included,
// for a program whose typing is the reader's, read by position (the tester's memo). On X11
// the memo turns its input method off; on Wayland Qt composes dead keys in the client itself,
// from the locale's compose table and before any widget sees them. So on a Wayland session the
// program starts with an empty compose table of its own, which is in no folder. Before the
// application is made.
void TakeKeysWhole(const DesktopSession& session);

}  // namespace stripe::qt
