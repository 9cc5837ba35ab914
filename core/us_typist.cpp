/*
 * Follows Shift and Caps Lock across key events and looks up the US character of each press or
 * repeat under that state.
 */
#include "core/us_typist.h"

#include "core/us_keyboard.h"

namespace stripe {
namespace {

constexpr std::uint16_t kLeftShift = 42;
constexpr std::uint16_t kRightShift = 54;
constexpr std::uint16_t kCapsLock = 58;

}  // namespace

std::optional<char> UsTypist::KeyEvent(std::uint16_t evdevCode, std::int32_t value) {
  const bool down = value != 0;
  if (evdevCode == kLeftShift) leftShift_ = down;
  if (evdevCode == kRightShift) rightShift_ = down;
  if (value != 1 && value != 2) return std::nullopt;
  if (evdevCode == kCapsLock) {
    // Auto-repeat (2) must not toggle again, or holding Caps Lock would keep flipping the state.
    if (value == 1) capsLock_ = !capsLock_;
    return std::nullopt;
  }
  return UsCharacterOfEvdev(evdevCode, leftShift_ || rightShift_, capsLock_);
}

void UsTypist::Resync(bool leftShift, bool rightShift, bool capsLock) {
  leftShift_ = leftShift;
  rightShift_ = rightShift;
  capsLock_ = capsLock;
}

}  // namespace stripe
