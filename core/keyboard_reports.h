#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/reader_settings.h"

namespace stripe {

// A boot keyboard's input report, as the reader's keyboard interface sends it: the modifier
// byte (Ctrl 1, Shift 2, as a keystroke holds them), a reserved 0, then up to six keys.
using KeyboardReport = std::array<std::uint8_t, 8>;

// The reports a reader's keyboard sends to type the keystrokes: for each, one pressing it
// (its modifiers held with it) and one with nothing pressed, so that the same key twice is
// two presses. A keystroke with no key types nothing.
std::vector<KeyboardReport> KeyboardReports(const std::vector<Keystroke>& keys);

}  // namespace stripe
