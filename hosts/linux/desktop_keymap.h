#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/desktop_session.h"
#include "core/layout_source.h"
#include "hosts/linux/xkb_handles.h"

namespace stripe {

// The keymap the session really uses: where WAYLAND_DISPLAY is set, the compositor's
// (wl_keyboard.keymap), whose active layout it does not tell; else, where DISPLAY is set, the X
// server's core keyboard and its active layout (the locked group; on a Wayland session, the
// Xwayland's, which does not know it); else the system's configured layout. A source that
// offers no keyboard, answers nothing within a second or gives a keymap that does not compile
// gives way to the next.
struct DesktopKeymap {
  LayoutOrigin Origin = LayoutOrigin::kAssumed;
  XkbKeymap Keymap;  // compiled, for the compositor and the X server
  std::string Name;  // the XKB name, for the system configuration and the assumption
  // Which of the keymap's layouts is active; not told to a program without a window (the
  // compositor tells it only to the client that has the keyboard).
  std::optional<unsigned> ActiveLayout;
};
DesktopKeymap ReadDesktopKeymap(const DesktopSession& session);

// The system's keyboard configuration under `root` ("/"), its first layout by its XKB name:
// Debian's /etc/default/keyboard, else the X server's configuration that systemd's localectl
// writes (etc/X11/xorg.conf.d/00-keyboard.conf). Empty where neither names one.
std::string ConfiguredLayoutName(const std::filesystem::path& root);

}  // namespace stripe
