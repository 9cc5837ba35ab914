#include <cstdlib>
#include <cstring>

#include "core/layout_catalogue.h"

#include "core/layout_names.h"
#include "core/system_layouts.h"
#include "core/system_translation.h"
#include "core/translation.h"
#include "hosts/linux/wayland_keyboard_watch.h"
#include "hosts/linux/x11_layout_switch.h"
#include "hosts/linux/xkb_layout.h"

namespace stripe {
namespace {

// The name a person reads for a layout known by its XKB name or its description: the
// description, in the desktop's language; the name itself for a layout the registry does not
// list (a custom keymap's).
std::string ShownName(const std::string& name, const std::vector<RegistryLayout>& registry) {
  for (const RegistryLayout& layout : registry) {
    if (layout.Name == name || layout.Description == name) {
      return InDesktopLanguage(layout.Description);
    }
  }
  return name;
}

// The XKB name of the layout a person calls so, in English or in the desktop's language.
std::string NameOfShown(const std::string& shown, const std::vector<RegistryLayout>& registry) {
  for (const RegistryLayout& layout : registry) {
    if (SameLayoutName(layout.Description, shown) ||
        SameLayoutName(InDesktopLanguage(layout.Description), shown)) {
      return layout.Name;
    }
  }
  return {};
}

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

DesktopSession CurrentDesktopSession() {
  DesktopSession session;
  session.Compositor = Set("WAYLAND_DISPLAY");
  session.XServer = Set("DISPLAY");
  const char* type = std::getenv("XDG_SESSION_TYPE");
  session.Wayland = session.Compositor || (type != nullptr && std::strcmp(type, "wayland") == 0);
  return session;
}

LayoutCatalogue SystemKeyboardLayouts(const DesktopSession& session) {
  const std::vector<RegistryLayout> registry = RegistryLayouts();
  std::string error;
  const auto desktop = OpenDesktopLayout(session, DesktopCharacterLocale(), error);
  LayoutCatalogue catalogue;
  if (desktop) {
    catalogue.push_back({ShownName(desktop->Name(), registry), "", desktop->RecordedName(), true});
  } else {
    catalogue.push_back({ShownName("us", registry), "us", "us", true});
  }
  for (const OfferedLayout& offered : OfferedLayouts()) {
    if (offered.Xkb == catalogue.front().Recorded) continue;
    catalogue.push_back({ShownName(offered.Xkb, registry), offered.Xkb, offered.Xkb, false});
  }
  return catalogue;
}

std::unique_ptr<KeyboardLayout> OpenSystemKeyboardLayout(const DesktopSession& session,
                                                         const std::string& name,
                                                         std::string& error) {
  // The desktop's own for the list's first entry, which opens by no name.
  if (name.empty()) return OpenDesktopLayout(session, DesktopCharacterLocale(), error);
  if (auto layout = OpenXkbLayout(name, DesktopCharacterLocale(), error)) return layout;
  // Windows' name or identifier of one of the layouts both systems have, or the name the
  // list shows, in English or the desktop's language.
  std::string xkb = XkbLayoutName(name).value_or(std::string());
  if (xkb.empty()) xkb = NameOfShown(name, RegistryLayouts());
  if (!xkb.empty()) {
    std::string unused;
    if (auto layout = OpenXkbLayout(xkb, DesktopCharacterLocale(), unused)) return layout;
  }
  std::string desktopError;
  auto desktop = OpenDesktopLayout(session, DesktopCharacterLocale(), desktopError);
  if (desktop && desktop->Name() == name) {
    error.clear();
    return desktop;
  }
  error += " " + (desktop ? Fill(Tr("(names that work: {1}, another of xkeyboard-config's by "
                                    "its name or description, a Windows layout identifier such "
                                    "as 00010416, or this computer's: {2})"),
                                 {OfferedLayoutNames(), desktop->Name()})
                          : Fill(Tr("(names that work: {1}, another of xkeyboard-config's by "
                                    "its name or description, or a Windows layout identifier "
                                    "such as 00010416)"),
                                 {OfferedLayoutNames()}));
  return nullptr;
}

std::unique_ptr<LayoutSwitchWatch> WatchKeyboardLayoutSwitch(const DesktopSession& session) {
  return session.XServer ? WatchX11LayoutSwitch() : nullptr;
}

std::unique_ptr<LayoutSwitchWatch> WatchWindowKeyboardLayoutSwitch(void* waylandDisplay) {
  return WatchWaylandKeyboard(static_cast<wl_display*>(waylandDisplay));
}

}  // namespace stripe
