/*
 * Turns evdev key events into the characters they type on a US layout. Shift and Caps Lock are
 * remembered between events, so feed events in order.
 */
#include "common/us_typist.h"

#include "common/us_keyboard.h"

namespace stripe::tester {
namespace {

constexpr std::uint16_t kLeftShift = 42;
constexpr std::uint16_t kRightShift = 54;
constexpr std::uint16_t kCapsLock = 58;
constexpr std::uint32_t kXkbOffset = 8;

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::optional<char> UsTypist::KeyEvent(std::uint16_t evdevCode, std::int32_t value) {
  // Value 0 is a release, 1 a press and 2 an automatic repeat.
  const bool down = value != 0;
  if (evdevCode == kLeftShift) leftShift_ = down;
  if (evdevCode == kRightShift) rightShift_ = down;
  if (value != 1 && value != 2) return std::nullopt;
  if (evdevCode == kCapsLock) {
    // Repeats are ignored, so holding the key toggles once.
    if (value == 1) capsLock_ = !capsLock_;
    return std::nullopt;
  }
  // Tracked separately, so releasing one Shift while the other is held keeps it on.
  const bool shift = leftShift_ || rightShift_;
  auto typed = UsCharacter(evdevCode + kXkbOffset, shift);
  // Caps Lock inverts Shift for letters only, as on a US layout.
  if (typed && capsLock_ && IsLetter(*typed)) typed = UsCharacter(evdevCode + kXkbOffset, !shift);
  return typed;
}

}  // namespace stripe::tester
