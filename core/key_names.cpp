/*
 * Translates between key names and keystrokes by scanning two constant tables, one for keys whose
 * name changes with Shift and one for keys with a single name. The name list is built from the
 * same tables, so a row added, removed or moved there changes the list, its indexes and both
 * translations together.
 */
#include "core/key_names.h"

#include <algorithm>
#include <array>

namespace stripe {
namespace {

struct CharacterKey {
  const char* Unshifted;
  const char* Shifted;
  std::uint8_t Usage;
};

// A key with one name whether or not Shift is held.
struct FurtherKey {
  const char* Name;
  std::uint8_t Usage;
};

// Key positions of a US keyboard, in list order.
constexpr std::array<CharacterKey, 47> kCharacterKeys{{
    {"a", "A", 0x04},  {"b", "B", 0x05}, {"c", "C", 0x06},  {"d", "D", 0x07}, {"e", "E", 0x08},
    {"f", "F", 0x09},  {"g", "G", 0x0A}, {"h", "H", 0x0B},  {"i", "I", 0x0C}, {"j", "J", 0x0D},
    {"k", "K", 0x0E},  {"l", "L", 0x0F}, {"m", "M", 0x10},  {"n", "N", 0x11}, {"o", "O", 0x12},
    {"p", "P", 0x13},  {"q", "Q", 0x14}, {"r", "R", 0x15},  {"s", "S", 0x16}, {"t", "T", 0x17},
    {"u", "U", 0x18},  {"v", "V", 0x19}, {"w", "W", 0x1A},  {"x", "X", 0x1B}, {"y", "Y", 0x1C},
    {"z", "Z", 0x1D},  {"1", "!", 0x1E}, {"2", "@", 0x1F},  {"3", "#", 0x20}, {"4", "$", 0x21},
    {"5", "%", 0x22},  {"6", "^", 0x23}, {"7", "&", 0x24},  {"8", "*", 0x25}, {"9", "(", 0x26},
    {"0", ")", 0x27},  {"-", "_", 0x2D}, {"=", "+", 0x2E},  {"[", "{", 0x2F}, {"]", "}", 0x30},
    {"\\", "|", 0x31}, {";", ":", 0x33}, {"'", "\"", 0x34}, {"`", "~", 0x35}, {",", "<", 0x36},
    {".", ">", 0x37},  {"/", "?", 0x38},
}};

// Row order sets list order and does not follow the usages: BACKSPACE (0x2A) stands before ESCAPE
// (0x29).
constexpr std::array<FurtherKey, 17> kFurtherKeys{{
    {"F1", 0x3A},
    {"F2", 0x3B},
    {"F3", 0x3C},
    {"F4", 0x3D},
    {"F5", 0x3E},
    {"F6", 0x3F},
    {"F7", 0x40},
    {"F8", 0x41},
    {"F9", 0x42},
    {"F10", 0x43},
    {"F11", 0x44},
    {"F12", 0x45},
    {"BACKSPACE", 0x2A},
    {"ESCAPE", 0x29},
    {"RETURN", 0x28},
    {"SPACE", 0x2C},
    {"TAB", 0x2B},
}};

}  // namespace

// Built once, on the first call; later calls return the same vector, so the reference stays valid.
const std::vector<std::string>& KeyNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const auto& key : kCharacterKeys) list.emplace_back(key.Unshifted);
    // A second pass keeps the shifted names together: "a" is at 0, "A" at 47, "F1" at 94 and "TAB"
    // at 110.
    for (const auto& key : kCharacterKeys) list.emplace_back(key.Shifted);
    for (const auto& key : kFurtherKeys) list.emplace_back(key.Name);
    return list;
  }();
  return names;
}

int KeyNameIndex(std::string_view name) {
  const auto& names = KeyNames();
  const auto found = std::find(names.begin(), names.end(), name);
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

Keystroke KeystrokeFromName(std::string_view name) {
  for (const auto& key : kCharacterKeys) {
    // "a" gives usage 0x04 without modifiers, "A" the same usage with kShift.
    if (name == key.Unshifted) return {0, key.Usage};
    if (name == key.Shifted) return {kShift, key.Usage};
  }
  for (const auto& key : kFurtherKeys) {
    if (name == key.Name) return {0, key.Usage};
  }
  return {};
}

std::string NameFromKeystroke(Keystroke keystroke) {
  for (const auto& key : kCharacterKeys) {
    if (key.Usage == keystroke.Usage) {
      return (keystroke.Modifiers & kShift) != 0 ? key.Shifted : key.Unshifted;
    }
  }
  // Modifiers are ignored here, so Shift with 0x3A gives "F1", and turning that name back into a
  // keystroke loses the Shift.
  for (const auto& key : kFurtherKeys) {
    if (key.Usage == keystroke.Usage) return key.Name;
  }
  return {};
}

}  // namespace stripe
