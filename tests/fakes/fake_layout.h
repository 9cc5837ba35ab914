#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/keyboard_layouts.h"
#include "core/keyboard_layout.h"
#include "core/us_keyboard.h"

namespace stripe::testing {

// A keyboard layout from a table: the keys it changes, the dead keys, and what a dead key
// makes with the next key's own text (a pair not listed leaves the next key's text alone and
// the accent vanishes, as X's compose does). Every other key types what `Unchanged` gives
// (a test sets it to the US layout's text).
struct FakeLayout : KeyboardLayout {
  using Key = std::pair<std::uint8_t, std::uint8_t>;  // modifiers, usage
  std::string LayoutName = "fake";
  std::map<Key, std::string> Changed;
  std::map<Key, std::string> DeadKeys;
  std::map<std::pair<std::string, std::string>, std::string> Composed;
  std::string (*Unchanged)(Keystroke) = nullptr;

  std::string Name() const override { return LayoutName; }
  void Reset() override { pending_.clear(); }
  LayoutOutput Press(Keystroke key) override {
    const Key at{key.Modifiers, key.Usage};
    if (auto dead = DeadKeys.find(at); dead != DeadKeys.end()) {
      pending_ = dead->second;
      return {"", true, dead->second};
    }
    auto changed = Changed.find(at);
    // Ctrl with a key the layout changes, if not listed itself, types that key's character
    // (as Ctrl with a punctuation key does on X and Windows).
    if (changed == Changed.end())
      changed = Changed.find({static_cast<std::uint8_t>(key.Modifiers & ~kCtrl), key.Usage});
    std::string text = changed != Changed.end() ? changed->second : Unchanged(key);
    if (!pending_.empty()) {
      auto composed = Composed.find({pending_, text});
      if (composed != Composed.end()) text = composed->second;
      pending_.clear();
    }
    return {text};
  }

 private:
  std::string pending_;
};

// The US layout, as the reader's keys are meant for.
inline FakeLayout UsLayout() {
  FakeLayout layout;
  layout.LayoutName = "us";
  layout.Unchanged = UsText;
  return layout;
}

// What the Brazilian ABNT2 layout does with the reader's keys (HID usages), as far as the
// tests need it: ';' (0x33) arrives as 'ç', '/' (0x38) as ';' and Shift+'/' as ':'; Shift+6
// (0x23) is the dead diaeresis, '\'' (0x34) the dead tilde and Shift+'\'' the dead
// circumflex, '[' (0x2F) the dead acute; an accent before Space types the accent alone. The
// key that types '/' and '?' on ABNT2 is one the reader does not have.
inline FakeLayout AbntLayout() {
  FakeLayout layout = UsLayout();
  layout.LayoutName = "br";
  layout.Changed[{0, 0x33}] = "ç";
  layout.Changed[{kShift, 0x33}] = "Ç";
  layout.Changed[{0, 0x38}] = ";";
  layout.Changed[{kShift, 0x38}] = ":";
  layout.DeadKeys[{kShift, 0x23}] = "¨";
  layout.DeadKeys[{0, 0x34}] = "~";
  layout.DeadKeys[{kShift, 0x34}] = "^";
  layout.DeadKeys[{0, 0x2F}] = "´";
  layout.Composed[{"¨", "e"}] = "ë";
  for (const char* accent : {"¨", "~", "^", "´"}) layout.Composed[{accent, " "}] = accent;
  return layout;
}

// A catalogue of layouts shown, opened and recorded by the same names, the first current.
inline LayoutCatalogue Entries(const std::vector<std::string>& names) {
  LayoutCatalogue catalogue;
  for (const std::string& name : names) {
    catalogue.push_back({name, name, name, catalogue.empty()});
  }
  return catalogue;
}

// The layouts a window is offered in tests: the Brazilian one, current, and the US one.
inline KeyboardLayouts FakeKeyboardLayouts() {
  return {[] {
            return Entries({"br", "us"});
          },
          [](const std::string& name, std::string& error) -> std::unique_ptr<KeyboardLayout> {
            if (name == "br") return std::make_unique<FakeLayout>(AbntLayout());
            if (name == "us") return std::make_unique<FakeLayout>(UsLayout());
            error = "unknown keyboard layout: " + name;
            return nullptr;
          }};
}

}  // namespace stripe::testing
