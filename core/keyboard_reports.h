#pragma once

#include <array>
#include <cstddef>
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

// A key going down or up, by its PC scan code (set 1), which Linux's evdev codes equal for the
// keys a reader types and Windows' SendInput takes.
struct KeyChange {
  std::uint16_t ScanCode = 0;
  bool Down = false;
};

// The keys a keyboard holds from report to report, for a system that takes key presses rather
// than reports: what goes up and what goes down for each report, the modifiers (left Ctrl,
// left Shift) before the keys.
class HeldKeys {
 public:
  std::vector<KeyChange> Changes(const KeyboardReport& report);

 private:
  std::vector<std::uint16_t> held_;
};

}  // namespace stripe
