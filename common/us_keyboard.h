#pragma once

#include <cstdint>
#include <optional>

namespace stripe::tester {

// The character that a physical key gives on the US English layout, from its XKB keycode
// (the Linux evdev code plus 8, as X11 and Wayland report it). Enter gives '\r'. Nothing
// for keys that type no character.
std::optional<char> UsCharacter(std::uint32_t xkbKeycode, bool shift);

}  // namespace stripe::tester
