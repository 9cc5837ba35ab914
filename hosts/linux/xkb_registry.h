#pragma once

#include <string>
#include <vector>

// The layouts' names as xkeyboard-config gives them: its registry (evdev.xml), read once a
// run and handed to what names or opens a layout, and its translations of their descriptions.
namespace stripe {

// A layout xkeyboard-config lists, as its registry describes it.
struct RegistryLayout {
  std::string Name;         // "br(nativo)"
  std::string Description;  // "Portuguese (Brazil, Nativo)", in English, as keymaps carry it
};
// Every layout xkeyboard-config lists, in its order.
using LayoutRegistry = std::vector<RegistryLayout>;

// The registry, read from the same folders as the keymap compiler's; empty when it cannot be
// read.
LayoutRegistry ReadLayoutRegistry();

// A layout's description in the desktop's language, as its settings show it (xkeyboard-config's
// translations, for LC_MESSAGES): "Português (Brasil)". The description itself where there is
// none.
std::string InDesktopLanguage(const std::string& description);

// The XKB name of the layout a keymap calls so ("Portuguese (Brazil)" → "br"): a keymap as a
// compositor or an X server hands it out keeps its layouts' descriptions, not their names.
// Empty for a layout of no xkeyboard-config's (a custom one).
std::string XkbNameOfDescription(const LayoutRegistry& registry, const std::string& described);

// Whether the registry lists a layout of that XKB name, or each of a list of them as setxkbmap
// takes it ("us,br": the first is the one typed on). Only such a name reaches the keymap
// compiler, which takes a name for a file under its folders ("../" included).
bool RegistryKnows(const LayoutRegistry& registry, const std::string& names);

}  // namespace stripe
