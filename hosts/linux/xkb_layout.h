#pragma once

#include <memory>
#include <string>

#include "core/keyboard_layout.h"

namespace stripe {

// A layout by its XKB name, as setxkbmap takes it: "br", "us(intl)", "br(nativo)". Dead keys
// compose as the locale's compose table says (the locale given, e.g. "pt_BR.UTF-8").
// Nothing, with the reason in `error`, for a name xkeyboard-config does not know.
std::unique_ptr<KeyboardLayout> OpenXkbLayout(const std::string& name, const std::string& locale,
                                              std::string& error);

// The desktop's layout: the X server's first layout (its _XKB_RULES_NAMES) where there is a
// display, else the system's keyboard configuration (/etc/default/keyboard), else "us".
std::string CurrentXkbLayoutName();

}  // namespace stripe
