/*
 * Checks the table that ties key names to keystrokes, in both directions and by position. A
 * keystroke is a modifier byte and a HID usage; a shifted character such as 'A' shares its usage
 * with 'a' and differs in the Shift bit. KeyNames fixes the order, KeystrokeFromName and
 * NameFromKeystroke must invert each other over it, and KeyNameIndex gives a name's place in it.
 */
#include "core/key_names.h"

#include <gtest/gtest.h>

#include <set>

namespace stripe {
namespace {

// The set drops duplicates, so equal sizes prove that no name occurs twice. The sampled positions
// pin where each group starts or ends, since an index into this list has to keep its meaning.
TEST(KeyNamesTest, ListHoldsTheNamesInOrder) {
  const auto& names = KeyNames();
  ASSERT_EQ(names.size(), kKeyNameCount);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), kKeyNameCount);
  EXPECT_EQ(names[0], "a");
  EXPECT_EQ(names[26], "1");
  EXPECT_EQ(names[35], "0");
  EXPECT_EQ(names[46], "/");
  EXPECT_EQ(names[47], "A");
  EXPECT_EQ(names[73], "!");
  EXPECT_EQ(names[93], "?");
  EXPECT_EQ(names[94], "F1");
  EXPECT_EQ(names[110], "TAB");
}

// Names match exactly, with no trimming or case folding: "f1" and " a" give the empty keystroke,
// as an unknown name does.
TEST(KeyNamesTest, NamesGiveTheirKeys) {
  struct Case {
    const char* Name;
    Keystroke Expected;
  };
  const Case cases[] = {
      {"a", {0, 0x04}},
      {"A", {2, 0x04}},
      {"!", {2, 0x1E}},
      {"0", {0, 0x27}},
      {"\\", {0, 0x31}},
      {"|", {2, 0x31}},
      {"%", {2, 0x22}},
      {"?", {2, 0x38}},
      {";", {0, 0x33}},
      {"=", {0, 0x2E}},
      {"'", {0, 0x34}},
      {"\"", {2, 0x34}},
      {"F1", {0, 0x3A}},
      {"F12", {0, 0x45}},
      {"BACKSPACE", {0, 0x2A}},
      {"ESCAPE", {0, 0x29}},
      {"RETURN", {0, 0x28}},
      {"SPACE", {0, 0x2C}},
      {"TAB", {0, 0x2B}},
      {"", {}},
      {" a", {}},
      {"a ", {}},
      {"f1", {}},
      {"Tab", {}},
      {"Space", {}},
      {"22", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeystrokeFromName(c.Name), c.Expected) << c.Name;
}

// Ctrl (1) never changes the name, so {3, 0x04} is still "A". Shift falls back to the plain name
// where the key has no shifted one, as with F1 and RETURN.
TEST(KeyNamesTest, KeysGiveTheirNames) {
  struct Case {
    Keystroke Key;
    const char* Expected;
  };
  const Case cases[] = {
      {{0, 0x04}, "a"}, {{1, 0x04}, "a"},  {{2, 0x04}, "A"},  {{3, 0x04}, "A"},
      {{2, 0x27}, ")"}, {{2, 0x3A}, "F1"}, {{0, 0x31}, "\\"}, {{3, 0x28}, "RETURN"},
  };
  for (const Case& c : cases) EXPECT_EQ(NameFromKeystroke(c.Key), c.Expected);
  // The counter is an int because an 8-bit one would wrap from 0xFF to 0 and never end the loop.
  for (int usage = 0; usage <= 0xFF; ++usage) {
    const bool named = usage >= 0x04 && usage <= 0x45 && usage != 0x32 && usage != 0x39;
    for (std::uint8_t modifiers = 0; modifiers <= 3; ++modifiers) {
      const Keystroke key{modifiers, static_cast<std::uint8_t>(usage)};
      EXPECT_EQ(NameFromKeystroke(key).empty(), !named) << usage;
    }
  }
}

TEST(KeyNamesTest, EveryNameRoundTripsWithAndWithoutCtrl) {
  for (const std::string& name : KeyNames()) {
    Keystroke key = KeystrokeFromName(name);
    // Usage 0 means no key, so a listed name that gave it would be one the lookup does not know.
    EXPECT_NE(key.Usage, 0) << name;
    EXPECT_EQ(NameFromKeystroke(key), name);
    key.Modifiers |= kCtrl;
    EXPECT_EQ(NameFromKeystroke(key), name);
  }
}

}  // namespace
}  // namespace stripe

namespace stripe {
namespace {

// A key box shows a loaded name picked in its list only when the name is exactly one.
TEST(KeyNamesTest, ANameIsFoundInTheListCaseAndAll) {
  const struct {
    const char* Text;
    int Index;
  } cases[] = {{"a", 0}, {"TAB", 110}, {"tab", -1}, {"Tab", -1}, {"", -1}, {" a", -1}};
  for (const auto& c : cases) EXPECT_EQ(KeyNameIndex(c.Text), c.Index) << '"' << c.Text << '"';
}

}  // namespace
}  // namespace stripe
