#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/desktop_session.h"
#include "core/keyboard_layout.h"
#include "hosts/linux/xkb_handles.h"

namespace stripe {

// A layout by its XKB name, as setxkbmap takes it: "br", "us(intl)", "br(nativo)". Dead keys
// compose as the locale's compose table says (the locale given, e.g. "pt_BR.UTF-8").
// Nothing, with the reason in `error`, for a name xkeyboard-config does not know.
std::unique_ptr<KeyboardLayout> OpenXkbLayout(const std::string& name, const std::string& locale,
                                              std::string& error);

// A keymap compiled (the compositor's or the X server's; null for one that did not compile,
// which is said in `error`), typing on its layout
// `active`, named by the keymap's own name for it ("Portuguese (Brazil)"), and said to come
// from `origin`. Every option of the keymap counts: it types through the keymap itself. Where
// the active layout is not known, the first, and where there are others, the origin says so.
std::unique_ptr<KeyboardLayout> OpenXkbKeymap(XkbKeymap keymap, std::optional<unsigned> active,
                                              LayoutOrigin origin, const std::string& locale,
                                              std::string& error);

// A layout xkeyboard-config lists, as its registry describes it.
struct RegistryLayout {
  std::string Name;         // "br(nativo)"
  std::string Description;  // "Portuguese (Brazil, Nativo)", in English, as keymaps carry it
};
// Every layout xkeyboard-config lists, in its order; none when its registry cannot be read.
std::vector<RegistryLayout> RegistryLayouts();

// A layout's description in the desktop's language, as its settings show it (xkeyboard-config's
// translations, for LC_MESSAGES): "Português (Brasil)". The description itself where there is
// none.
std::string InDesktopLanguage(const std::string& description);

// The locale whose compose table turns dead keys into characters, as the desktop's
// applications take it (LC_ALL, LC_CTYPE, LANG).
std::string DesktopCharacterLocale();

// The layout the user types on (see ReadDesktopKeymap).
std::unique_ptr<KeyboardLayout> OpenDesktopLayout(const DesktopSession& session,
                                                  const std::string& locale, std::string& error);

}  // namespace stripe
