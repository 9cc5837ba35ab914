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

// The keyboard layouts this machine offers for showing what the reader's typing becomes in an
// application, each once: the current one first.
LayoutCatalogue SystemKeyboardLayouts(const DesktopSession& session);
// The user's switches of the layout they type on, where the system tells them to a program
// that asks (the X server); nothing where it does not, or tells the window itself (Windows).
std::unique_ptr<LayoutSwitchWatch> WatchKeyboardLayoutSwitch(const DesktopSession& session);
// The same as a window program's own connection to a Wayland compositor (the kit's
// wl_display) is told them: the compositor tells the active layout only to the client whose
// window has the keyboard. Nothing where the system has no such connection.
std::unique_ptr<LayoutSwitchWatch> WatchWindowKeyboardLayoutSwitch(void* waylandDisplay);
// One of them by its key (the current one for an empty name), its recorded name or the name it
// is shown by, or another the system knows by that name.
// Nothing, with the reason in `error`, when there is no such layout.
std::unique_ptr<KeyboardLayout> OpenSystemKeyboardLayout(const DesktopSession& session,
                                                         const std::string& name,
                                                         std::string& error);

}  // namespace stripe
