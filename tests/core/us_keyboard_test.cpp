#include "core/us_keyboard.h"

#include "core/us_typist.h"

#include <gtest/gtest.h>

namespace stripe {
namespace {

TEST(UsKeyboardTest, PhysicalKeysGiveUsCharacters) {
  struct Case {
    std::uint32_t Evdev;
    bool Shift;
    std::optional<char> Expected;
  };
  // Enter and keypad Enter (28 and 96) both give a carriage return; Escape, left Shift and the up
  // arrow (1, 42, 103) give no character.
  const Case cases[] = {
      {2, false, '1'},  {3, false, '2'},   {6, true, '%'},    {7, true, '^'},   {16, false, 'q'},
      {21, false, 'y'}, {44, true, 'Z'},   {30, false, 'a'},  {39, false, ';'}, {39, true, ':'},
      {13, false, '='}, {53, true, '?'},   {53, false, '/'},  {40, true, '"'},  {43, false, '\\'},
      {41, true, '~'},  {28, false, '\r'}, {96, false, '\r'}, {57, false, ' '}, {33, true, 'F'},
      {1, false, {}},   {42, false, {}},   {103, false, {}},
  };
  for (const Case& c : cases) {
    // XKB keycodes are evdev codes plus 8, so 'q', 16 in the table, is asked for as 24.
    EXPECT_EQ(UsCharacterOfXkbKeycode(c.Evdev + 8, c.Shift), c.Expected)
        << c.Evdev << " " << c.Shift;
  }
  // Keycodes below 8 have no evdev code; an unsigned subtraction of 8 would wrap here, so the
  // answer must be nothing.
  EXPECT_EQ(UsCharacterOfXkbKeycode(0, false), std::nullopt);
  EXPECT_EQ(UsCharacterOfXkbKeycode(5, false), std::nullopt);
}

// Windows' scan codes: the same keys, numbered as set 1, with the extended flag apart.
TEST(UsKeyboardTest, ScanCodesGiveUsCharacters) {
  struct Case {
    std::uint32_t Scan;
    bool Extended;
    bool Shift;
    bool CapsLock;
    std::optional<char> Expected;
  };
  // Shift and Caps Lock cancel out for a letter: 0x21 gives 'F' with Caps Lock alone and 'f' with
  // both, while 0x03 stays '2'. The extended flag selects another key: 0x35 with Shift is '?', but
  // the keypad's '/' when extended.
  const Case cases[] = {
      {0x27, false, false, false, ';'},  {0x35, false, true, false, '?'},
      {0x0D, false, false, false, '='},  {0x06, false, true, false, '%'},
      {0x07, false, true, false, '^'},   {0x21, false, false, false, 'f'},
      {0x21, false, false, true, 'F'},   {0x21, false, true, true, 'f'},
      {0x03, false, false, true, '2'},   {0x15, false, false, false, 'y'},
      {0x1C, false, false, false, '\r'}, {0x1C, true, false, false, '\r'},
      {0x35, true, true, false, '/'},    {0x48, true, false, false, {}},
      {0x2A, false, false, false, {}},   {0x00, false, false, false, {}},
      {0x1D, true, false, false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UsCharacterOfScanCode(c.Scan, c.Extended, c.Shift, c.CapsLock), c.Expected)
        << std::hex << c.Scan << " " << c.Extended << c.Shift << c.CapsLock;
  }
}

// A browser's key codes name the physical key by its US place: on ABNT2 the key right of L
// ("ç") is "Semicolon", and the one left of Right Shift ("/" and "?") is "IntlRo".
TEST(UsKeyboardTest, BrowserKeyCodesGiveUsCharacters) {
  struct Case {
    const char* Code;
    bool Shift;
    bool CapsLock;
    std::optional<char> Expected;
  };
  const Case cases[] = {
      {"Semicolon", false, false, ';'}, {"Slash", true, false, '?'},
      {"Digit5", true, false, '%'},     {"Equal", false, false, '='},
      {"KeyF", false, true, 'F'},       {"KeyF", true, true, 'f'},
      {"Digit2", false, true, '2'},     {"KeyY", false, false, 'y'},
      {"Enter", false, false, '\r'},    {"NumpadEnter", true, false, '\r'},
      {"Quote", true, false, '"'},      {"IntlRo", false, false, {}},
      {"ShiftLeft", false, false, {}},  {"", false, false, {}},
      {"keya", false, false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UsCharacterOfKeyCode(c.Code, c.Shift, c.CapsLock), c.Expected)
        << c.Code << " " << c.Shift << c.CapsLock;
  }
}

// Key events of a sequence, as (evdev code, value) pairs, typed into one typist.
std::string Typed(std::initializer_list<std::pair<std::uint16_t, std::int32_t>> events) {
  UsTypist typist;
  std::string text;
  for (const auto& [code, value] : events) {
    // Events that give no character must still reach the typist, because Shift and Caps Lock
    // change what later keys type.
    if (const auto c = typist.KeyEvent(code, value)) text += *c;
  }
  return text;
}

TEST(UsTypistTest, ShiftWhileHeldCapsLockForLettersOnly) {
  constexpr std::uint16_t kShift = 42, kRightShift = 54, kCaps = 58, kA = 30, kFive = 6;
  EXPECT_EQ(
      Typed({{kA, 1}, {kA, 0}, {kShift, 1}, {kA, 1}, {kA, 0}, {kFive, 1}, {kShift, 0}, {kA, 1}}),
      "aA%a");
  EXPECT_EQ(Typed({{kRightShift, 1}, {kFive, 1}, {kRightShift, 0}, {kFive, 1}}), "%5");
  // Caps Lock: letters upper-case, Shift turns them back; digits and signs are untouched.
  EXPECT_EQ(Typed({{kCaps, 1},
                   {kCaps, 0},
                   {kA, 1},
                   {kFive, 1},
                   {kShift, 1},
                   {kA, 1},
                   {kFive, 1},
                   {kShift, 0},
                   {kCaps, 1},
                   {kCaps, 0},
                   {kA, 1}}),
            "A5a%a");
  // Auto-repeat types again; releases type nothing.
  EXPECT_EQ(Typed({{kA, 1}, {kA, 2}, {kA, 2}, {kA, 0}}), "aaa");
}

}  // namespace
}  // namespace stripe
