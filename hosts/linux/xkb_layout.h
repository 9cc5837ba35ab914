#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/desktop_session.h"
#include "core/keyboard_layout.h"
#include "hosts/linux/xkb_handles.h"
#include "hosts/linux/xkb_registry.h"

namespace stripe {

// Typing through xkbcommon: what a layout's keymap makes of the keys the reader presses.

// A layout by its XKB name, as setxkbmap takes it: "br", "us(intl)", "br(nativo)". Dead keys
// compose as the locale's compose table says (the locale given, e.g. "pt_BR.UTF-8").
// Nothing, with the reason in `error`, for a name the registry does not list.
std::unique_ptr<KeyboardLayout> OpenXkbLayout(const std::string& name,
                                              const LayoutRegistry& registry,
                                              const std::string& locale, std::string& error);

// A keymap compiled (the compositor's or the X server's; null for one that did not compile,
// which is said in `error`), typing on its layout
// `active`, named by the keymap's own name for it ("Portuguese (Brazil)"), and said to come
// from `origin`; recorded by the XKB name the registry gives its description. Every option of
// the keymap counts: it types through the keymap itself. Where the active layout is not known,
// the first, and where there are others, the origin says so.
std::unique_ptr<KeyboardLayout> OpenXkbKeymap(XkbKeymap keymap, std::optional<unsigned> active,
                                              LayoutOrigin origin, const LayoutRegistry& registry,
                                              const std::string& locale, std::string& error);

// The locale whose compose table turns dead keys into characters, as the desktop's
// applications take it (LC_ALL, LC_CTYPE, LANG).
std::string DesktopCharacterLocale();

// The layout the user types on (see ReadDesktopKeymap).
std::unique_ptr<KeyboardLayout> OpenDesktopLayout(const DesktopSession& session,
                                                  const LayoutRegistry& registry,
                                                  const std::string& locale, std::string& error);

}  // namespace stripe
