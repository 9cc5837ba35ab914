/*
 * Tells what a US keyboard types for a key, whichever numbering names it: HID usage, evdev code,
 * XKB keycode, PC scan code or KeyboardEvent code. Printing keys are brought to an evdev code and
 * looked up in one table, so Shift and Caps Lock are settled in one place. Extended scan codes and
 * UsText's Escape, Backspace and Tab are answered before that lookup. UsageOfKeyCode goes the
 * other way, from a KeyboardEvent code to a HID usage, by searching the usages.
 */
#include "core/us_keyboard.h"

#include <array>

#include "core/key_positions.h"

namespace stripe {
namespace {

constexpr std::uint8_t kEscapeUsage = 0x29;
constexpr std::uint8_t kBackspaceUsage = 0x2A;
constexpr std::uint8_t kTabUsage = 0x2B;

}  // namespace

std::string UsText(Keystroke key) {
  // The character table has no rows for these keys; modifiers do not change them.
  switch (key.Usage) {
    case kEscapeUsage:
      return "\x1b";
    case kBackspaceUsage:
      return "\b";
    case kTabUsage:
      return "\t";
    default:
      break;
  }

  const auto scanCode = PcScanCode(key.Usage);
  if (!scanCode) return {};
  auto c = UsCharacterOfScanCode(*scanCode, false, (key.Modifiers & kShift) != 0);
  if (!c) return {};
  // Ctrl with a letter or symbol of the ASCII block from '@' to '~', or with the space bar,
  // gives that key's control character on every system; Enter stays Enter.
  if ((key.Modifiers & kCtrl) != 0 && ((*c >= '@' && *c <= '~') || *c == ' ')) {
    // Shift makes no difference to a letter here: 'm' (0x6D) and 'M' (0x4D) both give 0x0D, the
    // same text as Enter.
    c = static_cast<char>(*c & 0x1F);
  }
  return std::string(1, *c);
}

std::string UsText(std::span<const Keystroke> keys, bool* textless) {
  std::string text;
  for (const Keystroke& key : keys) {
    // Skipped before the check below, so a place with no key does not raise textless.
    if (key.Usage == 0) continue;
    const std::string typed = UsText(key);
    // Raised but never cleared here, so a caller must start it at false. Ctrl+Space gives a NUL,
    // which counts as text.
    if (textless && typed.empty()) *textless = true;
    text += typed;
  }
  return text;
}

namespace {

// The table of these has a fixed size: a new row needs the count raised, and a count too high
// leaves zeroed rows that would match code 0.
struct KeyCharacters {
  std::uint16_t Evdev;
  char Plain;
  char Shifted;
};

// XKB keycodes are evdev codes plus 8: keycode 38 is evdev 30, 'a'.
constexpr std::uint32_t kXkbOffset = 8;

// The printing keys of a US keyboard by evdev code (linux/input-event-codes.h numbering).
constexpr std::array<KeyCharacters, 50> kUsKeys{{
    {2, '1', '!'},    {3, '2', '@'},    {4, '3', '#'},  {5, '4', '$'},
    {6, '5', '%'},    {7, '6', '^'},    {8, '7', '&'},  {9, '8', '*'},
    {10, '9', '('},   {11, '0', ')'},   {12, '-', '_'}, {13, '=', '+'},
    {16, 'q', 'Q'},   {17, 'w', 'W'},   {18, 'e', 'E'}, {19, 'r', 'R'},
    {20, 't', 'T'},   {21, 'y', 'Y'},   {22, 'u', 'U'}, {23, 'i', 'I'},
    {24, 'o', 'O'},   {25, 'p', 'P'},   {26, '[', '{'}, {27, ']', '}'},
    {28, '\r', '\r'}, {30, 'a', 'A'},   {31, 's', 'S'}, {32, 'd', 'D'},
    {33, 'f', 'F'},   {34, 'g', 'G'},   {35, 'h', 'H'}, {36, 'j', 'J'},
    {37, 'k', 'K'},   {38, 'l', 'L'},   {39, ';', ':'}, {40, '\'', '"'},
    {41, '`', '~'},   {43, '\\', '|'},  {44, 'z', 'Z'}, {45, 'x', 'X'},
    {46, 'c', 'C'},   {47, 'v', 'V'},   {48, 'b', 'B'}, {49, 'n', 'N'},
    {50, 'm', 'M'},   {51, ',', '<'},   {52, '.', '>'}, {53, '/', '?'},
    {57, ' ', ' '},   {96, '\r', '\r'},  // keypad Enter
}};

}  // namespace

std::optional<char> UsCharacterOfEvdev(std::uint32_t evdevCode, bool shift, bool capsLock) {
  for (const KeyCharacters& key : kUsKeys) {
    if (key.Evdev != evdevCode) continue;
    const bool letter = (key.Plain >= 'a' && key.Plain <= 'z');
    // Caps Lock reverses Shift for letters only: with both, A gives 'a'; with Caps Lock alone, 1
    // stays '1'.
    return shift != (capsLock && letter) ? key.Shifted : key.Plain;
  }
  return std::nullopt;
}

std::optional<char> UsCharacterOfXkbKeycode(std::uint32_t xkbKeycode, bool shift, bool capsLock) {
  // The subtraction is unsigned, so a smaller keycode would wrap to a huge number.
  if (xkbKeycode < kXkbOffset) return std::nullopt;
  return UsCharacterOfEvdev(xkbKeycode - kXkbOffset, shift, capsLock);
}

std::optional<char> UsCharacterOfScanCode(std::uint32_t scanCode, bool extended, bool shift,
                                          bool capsLock) {
  // Linux numbers the keys of the main block by their set-1 scan codes. Of the extended keys
  // only the keypad's Enter and slash type anything, whatever Shift says.
  constexpr std::uint32_t kLastMainBlockScan = 0x58;
  if (extended) {
    if (scanCode == 0x1C) return '\r';
    if (scanCode == 0x35) return '/';
    return std::nullopt;
  }
  // The upper limit keeps scan code 0x60 (96) from matching the keypad Enter row, whose 96 is an
  // evdev code.
  if (scanCode == 0 || scanCode > kLastMainBlockScan) return std::nullopt;
  return UsCharacterOfEvdev(scanCode, shift, capsLock);
}

namespace {

// Joined to kUsKeys by Evdev: a number with no row there would give no character.
struct CodeKey {
  std::string_view Code;
  std::uint16_t Evdev;
};

// The UI Events KeyboardEvent code of each printing key, with its evdev code.
constexpr std::array<CodeKey, 50> kCodeKeys{{
    {"Digit1", 2},     {"Digit2", 3},       {"Digit3", 4},       {"Digit4", 5},
    {"Digit5", 6},     {"Digit6", 7},       {"Digit7", 8},       {"Digit8", 9},
    {"Digit9", 10},    {"Digit0", 11},      {"Minus", 12},       {"Equal", 13},
    {"KeyQ", 16},      {"KeyW", 17},        {"KeyE", 18},        {"KeyR", 19},
    {"KeyT", 20},      {"KeyY", 21},        {"KeyU", 22},        {"KeyI", 23},
    {"KeyO", 24},      {"KeyP", 25},        {"BracketLeft", 26}, {"BracketRight", 27},
    {"Enter", 28},     {"KeyA", 30},        {"KeyS", 31},        {"KeyD", 32},
    {"KeyF", 33},      {"KeyG", 34},        {"KeyH", 35},        {"KeyJ", 36},
    {"KeyK", 37},      {"KeyL", 38},        {"Semicolon", 39},   {"Quote", 40},
    {"Backquote", 41}, {"Backslash", 43},   {"KeyZ", 44},        {"KeyX", 45},
    {"KeyC", 46},      {"KeyV", 47},        {"KeyB", 48},        {"KeyN", 49},
    {"KeyM", 50},      {"Comma", 51},       {"Period", 52},      {"Slash", 53},
    {"Space", 57},     {"NumpadEnter", 96},
}};

}  // namespace

std::optional<char> UsCharacterOfKeyCode(std::string_view code, bool shift, bool capsLock) {
  for (const CodeKey& key : kCodeKeys) {
    // Codes are compared exactly, case included; one outside the table, such as "F1", gives
    // nothing.
    if (key.Code == code) return UsCharacterOfEvdev(key.Evdev, shift, capsLock);
  }
  return std::nullopt;
}

std::optional<std::uint8_t> UsageOfKeyCode(std::string_view code) {
  for (const CodeKey& key : kCodeKeys) {
    if (key.Code != code) continue;
    // An int counter, because a uint8_t could never pass 0xFF and the loop would not end.
    for (int usage = 0; usage <= 0xFF; ++usage) {
      // Main-block evdev codes equal scan codes, so "KeyA" (30) finds the usage whose scan code is
      // 30. A usage with no scan code never matches, and the lowest match wins.
      if (PcScanCode(static_cast<std::uint8_t>(usage)) == key.Evdev) {
        return static_cast<std::uint8_t>(usage);
      }
    }
  }
  return std::nullopt;
}

}  // namespace stripe
