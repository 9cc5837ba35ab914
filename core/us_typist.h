#pragma once

#include <cstdint>
#include <optional>

namespace stripe {

// Turns a keyboard's key events (Linux evdev codes) into the characters that the US English
// layout types, whatever layout the desktop uses: Shift while held, Caps Lock for letters.
class UsTypist {
 public:
  // value as the input layer gives it: 0 release, 1 press, 2 auto-repeat. The character
  // that a press or repeat types; nothing for releases and keys that type none.
  std::optional<char> KeyEvent(std::uint16_t evdevCode, std::int32_t value);
  // Takes the keyboard's state as the system reports it, after events were lost.
  void Resync(bool leftShift, bool rightShift, bool capsLock);

 private:
  bool leftShift_ = false;
  bool rightShift_ = false;
  bool capsLock_ = false;
};

}  // namespace stripe
