#pragma once

#include <string>

#include "core/reader_settings.h"

// What a sequence that waits for an accent gets when it is adapted to Brazil's ABNT2 layout,
// the same on Linux (xkeyboard-config's br, with its compose table) and on Windows (user32's
// Portuguese (Brazil ABNT2)): the dead key, then Space, which gives the accent alone on both.
// Never the dead key twice, which Linux's compose table makes one accent of and Windows types
// as two. HID usages: 0x34 the US '\'' key (dead tilde, Shift: dead circumflex on ABNT2),
// 0x2F the US '[' key (dead acute, Shift: dead grave), 0x2C Space, 0x04 A.
namespace stripe::testing {

struct Abnt2Accent {
  std::string Wanted;  // what the application waits for, as the US layout types it
  KeySequence Keys;    // the ABNT2 keys that type it on both systems
};

inline const Abnt2Accent kAbnt2Accents[] = {
    {"^", {Keystroke{kShift, 0x34}, Keystroke{0, 0x2C}, {}}},
    {"~", {Keystroke{0, 0x34}, Keystroke{0, 0x2C}, {}}},
    {"`", {Keystroke{kShift, 0x2F}, Keystroke{0, 0x2C}, {}}},
    {"~a", {Keystroke{0, 0x34}, Keystroke{0, 0x2C}, Keystroke{0, 0x04}}},
    {"^\r", {Keystroke{kShift, 0x34}, Keystroke{0, 0x2C}, Keystroke{0, 0x28}}},
};

// Settings whose track-1 separator waits for `wanted`, typed with its US keys.
inline ReaderSettings SeparatorWaitingFor(const KeySequence& usKeys) {
  ReaderSettings settings;
  settings.EnableFlags = kTrack1On;
  for (int position = 1; position <= kPositionsPerSlot; ++position) {
    settings.At(2, position) = usKeys[static_cast<std::size_t>(position - 1)];
  }
  return settings;
}

}  // namespace stripe::testing
