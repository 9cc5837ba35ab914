#pragma once

#include <optional>
#include <string>

namespace stripe {

// A key pressed in the tester's memo, as the window kit read it.
struct MemoKey {
  // What its physical key types on the US layout, which the reader's keystrokes mean,
  // whatever the system's layout; nothing when the kit cannot tell the physical key.
  std::optional<char> UsCharacter;
  // What the system's layout typed, if anything.
  std::u32string Text;
  bool Enter = false;
  // Held with Ctrl or Alt: a shortcut, not typing.
  bool CtrlOrAlt = false;
};

}  // namespace stripe
