#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/reader_settings.h"

namespace stripe {

inline constexpr std::size_t kKeyNameCount = 111;

// The 111 key names in list order: the unshifted characters, the shifted characters, then
// F1 to F12, BACKSPACE, ESCAPE, RETURN, SPACE and TAB.
const std::vector<std::string>& KeyNames();
// Where exactly that name (case and all) stands in the list; -1 for a text that is no name.
// A key box shows a loaded name picked in its list when it is one.
int KeyNameIndex(std::string_view name);

// The key a name stands for on the US layout, with Shift for a shifted name. A text that is
// no name (compared byte for byte, case and blanks included) gives the empty keystroke.
Keystroke KeystrokeFromName(std::string_view name);

// The name of a keystroke's key: the shifted name when Shift is held. Ctrl plays no part;
// a usage without a name gives the empty text.
std::string NameFromKeystroke(Keystroke keystroke);

}  // namespace stripe
