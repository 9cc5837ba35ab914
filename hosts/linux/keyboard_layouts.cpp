#include <algorithm>
#include <cstdlib>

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
  std::vector<std::string> layouts{CurrentXkbLayoutName()};
  for (const char* name : kOfferedLayouts) {
    if (std::find(layouts.begin(), layouts.end(), name) == layouts.end()) layouts.push_back(name);
  }
  return layouts;
}

std::unique_ptr<KeyboardLayout> OpenSystemKeyboardLayout(const std::string& name,
                                                         std::string& error) {
  return OpenXkbLayout(name.empty() ? CurrentXkbLayoutName() : name, CharacterLocale(), error);
}

}  // namespace stripe
