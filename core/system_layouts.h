#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/desktop_session.h"
#include "core/keyboard_layout.h"
#include "core/layout_catalogue.h"
#include "core/layout_switch_watch.h"

// The system's desktop session and keyboard layouts. Declared here once, defined by each host
// (hosts/linux, hosts/win32) in a file of this name; the build links the one for its system.
namespace stripe {

// The desktop session this program runs in, from its environment: read once, at start, and
// passed to the functions below (none on Windows).
DesktopSession CurrentDesktopSession();

// The layout the user types on, read from the desktop: its entry (named as the system names
// it) and the layout opened, null when it could not be read (said in the error).
struct CurrentLayout {
  LayoutEntry Entry;
  std::unique_ptr<KeyboardLayout> Layout;
};

// The keyboard layouts of this system, each read once for as long as this lives: what the
// system lists is read when first asked for (one parse of xkeyboard-config's registry), the
// desktop each time the current layout is asked for.
class SystemLayoutBook {
 public:
  virtual ~SystemLayoutBook() = default;
  // Every layout the system knows by name, without asking the desktop: those both systems
  // offer and, on Windows, the user's installed ones (listed); on Linux every one of
  // xkeyboard-config's registry besides (not listed).
  virtual const LayoutCatalogue& Known() = 0;
  // The layout the user types on.
  virtual CurrentLayout OpenCurrent(std::string& error) = 0;
  // One by the key of an entry of Known() (see LayoutKey); the current one for an empty key.
  // Nothing, with the reason in `error`, when it cannot be opened.
  virtual std::unique_ptr<KeyboardLayout> Open(const std::string& key, std::string& error) = 0;
};

std::unique_ptr<SystemLayoutBook> OpenSystemLayouts(const DesktopSession& session);

// The user's switches of the layout they type on, where the system tells them to a program
// that asks (the X server); nothing where it does not, or tells the window itself (Windows).
std::unique_ptr<LayoutSwitchWatch> WatchKeyboardLayoutSwitch(const DesktopSession& session);
// The same as a window program's own connection to a Wayland compositor (the kit's
// wl_display) is told them: the compositor tells the active layout only to the client whose
// window has the keyboard. Nothing where the system has no such connection.
std::unique_ptr<LayoutSwitchWatch> WatchWindowKeyboardLayoutSwitch(void* waylandDisplay);
}  // namespace stripe
