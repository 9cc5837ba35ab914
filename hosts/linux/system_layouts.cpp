#include <cstdlib>
#include <cstring>

#include <optional>

#include "core/layout_catalogue.h"
#include "core/layout_names.h"
#include "core/system_layouts.h"
#include "hosts/linux/wayland_keyboard_watch.h"
#include "hosts/linux/x11_layout_switch.h"
#include "hosts/linux/xkb_layout.h"
#include "hosts/linux/xkb_registry.h"

namespace stripe {
namespace {

// Whether the environment gives the variable a value.
bool InEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// The layouts xkeyboard-config lists, through one reading of its registry.
class XkbLayoutBook final : public SystemLayoutBook {
 public:
  explicit XkbLayoutBook(const DesktopSession& session) : session_(session) {}

  const LayoutCatalogue& Known() override {
    if (known_) return *known_;
    const LayoutRegistry& registry = Registry();
    LayoutCatalogue known;
    // Offered as both systems offer them, by the names the desktop shows.
    for (const OfferedLayout& offered : OfferedLayouts()) {
      AddLayout(known, {ShownName(offered.Xkb), offered.Xkb, offered.Xkb});
    }
    // Every other by its name and by its description, in the desktop's language and in
    // English as keymaps carry it.
    for (const RegistryLayout& layout : registry) {
      const std::string shown = InDesktopLanguage(layout.Description);
      known.push_back({shown, layout.Name, layout.Name, false, false});
      if (shown != layout.Description) {
        known.push_back({layout.Description, layout.Name, layout.Name, false, false});
      }
    }
    known_ = std::move(known);
    return *known_;
  }

  CurrentLayout OpenCurrent(std::string& error) override {
    auto desktop = OpenDesktopLayout(session_, Registry(), DesktopCharacterLocale(), error);
    if (desktop) {
      return {{ShownName(desktop->Name()), "", desktop->RecordedName(), true}, std::move(desktop)};
    }
    // No desktop to ask (a console, a service): the US layout, as a keyboard without a
    // desktop types.
    std::string unused;
    return {{ShownName("us"), "us", "us", true},
            OpenXkbLayout("us", Registry(), DesktopCharacterLocale(), unused)};
  }

  std::unique_ptr<KeyboardLayout> Open(const std::string& key, std::string& error) override {
    if (key.empty()) return OpenCurrent(error).Layout;
    return OpenXkbLayout(key, Registry(), DesktopCharacterLocale(), error);
  }

 private:
  const LayoutRegistry& Registry() {
    if (!registry_) registry_ = ReadLayoutRegistry();
    return *registry_;
  }

  // The name a person reads for a layout known by its XKB name or its description: the
  // description, in the desktop's language; the name itself for a layout the registry does
  // not list (a custom keymap's).
  std::string ShownName(const std::string& name) {
    for (const RegistryLayout& layout : Registry()) {
      if (layout.Name == name || layout.Description == name) {
        return InDesktopLanguage(layout.Description);
      }
    }
    return name;
  }

  DesktopSession session_;
  std::optional<LayoutRegistry> registry_;
  std::optional<LayoutCatalogue> known_;
};

}  // namespace

DesktopSession CurrentDesktopSession() {
  DesktopSession session;
  session.Compositor = InEnvironment("WAYLAND_DISPLAY");
  session.XServer = InEnvironment("DISPLAY");
  const char* type = std::getenv("XDG_SESSION_TYPE");
  session.Wayland = session.Compositor || (type != nullptr && std::strcmp(type, "wayland") == 0);
  return session;
}

std::unique_ptr<SystemLayoutBook> OpenSystemLayouts(const DesktopSession& session) {
  return std::make_unique<XkbLayoutBook>(session);
}

std::unique_ptr<LayoutSwitchWatch> WatchKeyboardLayoutSwitch(const DesktopSession& session) {
  return session.XServer ? WatchX11LayoutSwitch() : nullptr;
}

std::unique_ptr<LayoutSwitchWatch> WatchWindowKeyboardLayoutSwitch(void* waylandDisplay) {
  return WatchWaylandKeyboard(static_cast<wl_display*>(waylandDisplay));
}

}  // namespace stripe
