#include <algorithm>
#include <cstdlib>

#include "core/layout_names.h"
#include "core/system_host.h"
#include "hosts/linux/xkb_layout.h"

namespace stripe {
namespace {

// Besides the desktop's own: the layouts of the machines the readers go to (Brazil's first),
// and the US one every reader is made for.
constexpr const char* kOfferedLayouts[] = {"br",    "br(nativo)", "us", "us(intl)", "pt",
                                           "latam", "es",         "fr", "de",       "gb"};

// The locale whose compose table turns dead keys into characters, as the desktop's
// applications take it.
std::string CharacterLocale() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

}  // namespace

std::vector<std::string> SystemKeyboardLayouts() {
  std::string error;
  const auto desktop = OpenDesktopLayout(CharacterLocale(), error);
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
  if (name.empty()) return OpenDesktopLayout(CharacterLocale(), error);
  if (auto layout = OpenXkbLayout(name, CharacterLocale(), error)) return layout;
  // Windows' name or identifier of one of the layouts both systems have.
  if (const auto xkb = XkbLayoutName(name)) {
    std::string unused;
    if (auto layout = OpenXkbLayout(*xkb, CharacterLocale(), unused)) return layout;
  }
  std::string desktopError;
  auto desktop = OpenDesktopLayout(CharacterLocale(), desktopError);
  if (desktop && desktop->Name() == name) {
    error.clear();
    return desktop;
  }
  return nullptr;
}

}  // namespace stripe
