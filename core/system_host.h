#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/desktop_session.h"
#include "core/device_watcher.h"
#include "core/file_system.h"
#include "core/hid_host.h"
#include "core/keyboard_layout.h"
#include "core/layout_catalogue.h"
#include "core/layout_switch_watch.h"
#include "core/settings_location.h"

// What the system the programs run on gives them. Declared here once, defined once by each
// host (hosts/linux, hosts/win32); the build links the one for its system.
namespace stripe {

// The system's HID interfaces, where the real readers are.
std::unique_ptr<HidHost> MakeSystemHost();

// The system's files.
std::unique_ptr<FileSystem> MakeSystemFileSystem();

// Where this user's own copies of the settings files go when the program folder may not be
// written; each host decides (on Linux $XDG_CONFIG_HOME or ~/.config / the program folder's
// name). Empty when there is none.
std::filesystem::path UserSettingsFolder(const std::filesystem::path& programFolder);
// The running program's settings places: its executable's folder and its per-user folder.
SettingsPlaces ProgramSettingsPlaces(const FileSystem& files);

// Whether this system tells of HID interfaces being plugged in and out (the bench station
// follows them); and the watcher that does, nothing when it cannot be had right now.
bool SystemFollowsHotPlug();
std::unique_ptr<DeviceWatcher> MakeSystemWatcher();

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

// Whether a standard stream (0, 1, 2) is a terminal.
bool StreamIsTerminal(int stream);

// Makes the console show the programs' UTF-8 text as text: std::cout and std::cerr take
// UTF-8 whatever the system's code pages.
void PrepareConsole();

// The command line's arguments after the program's name, as UTF-8 text: on Windows the
// wide command line, which holds any folder name, not the ANSI code page's copy in argv.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace stripe
