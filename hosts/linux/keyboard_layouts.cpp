#include <algorithm>
#include <cstdlib>

#include "core/layout_names.h"
#include "core/system_host.h"
#include "hosts/linux/wayland_keyboard_watch.h"
#include "hosts/linux/xkb_layout.h"

namespace stripe {
namespace {

// Besides the desktop's own: the layouts of the machines the readers go to (Brazil's first),
// and the US one every reader is made for.
constexpr const char* kOfferedLayouts[] = {"br",    "br(nativo)", "us", "us(intl)", "pt",
                                           "latam", "es",         "fr", "de",       "gb"};

}  // namespace

std::vector<std::string> SystemKeyboardLayouts() {
  std::string error;
  const auto desktop = OpenDesktopLayout(DesktopCharacterLocale(), error);
  std::vector<std::string> layouts{desktop ? desktop->Name() : "us"};
  for (const char* name : kOfferedLayouts) {
    if (std::find(layouts.begin(), layouts.end(), name) == layouts.end()) layouts.push_back(name);
  }
  return layouts;
}

std::unique_ptr<KeyboardLayout> OpenSystemKeyboardLayout(const std::string& name,
                                                         std::string& error) {
  // The desktop's own by its keymap's name, as the list offers it first; any other by its
  // XKB name.
  if (name.empty()) return OpenDesktopLayout(DesktopCharacterLocale(), error);
  if (auto layout = OpenXkbLayout(name, DesktopCharacterLocale(), error)) return layout;
  // Windows' name or identifier of one of the layouts both systems have.
  if (const auto xkb = XkbLayoutName(name)) {
    std::string unused;
    if (auto layout = OpenXkbLayout(*xkb, DesktopCharacterLocale(), unused)) return layout;
  }
  std::string desktopError;
  auto desktop = OpenDesktopLayout(DesktopCharacterLocale(), desktopError);
  if (desktop && desktop->Name() == name) {
    error.clear();
    return desktop;
  }
  std::string offered;
  for (const char* each : kOfferedLayouts) offered += std::string(each) + ", ";
  error += " (names that work: " + offered +
           "another of xkeyboard-config's, or Windows' name or identifier of one, such as "
           "00010416" +
           (desktop ? ", or this computer's: " + desktop->Name() : std::string()) + ")";
  return nullptr;
}

std::unique_ptr<LayoutSwitchWatch> WatchWindowKeyboardLayoutSwitch(void* waylandDisplay) {
  return WatchWaylandKeyboard(static_cast<wl_display*>(waylandDisplay));
}

}  // namespace stripe
