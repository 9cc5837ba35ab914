#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/keyboard_layout.h"
#include "core/reader_settings.h"

namespace stripe {

// The keystrokes that type a text on one keyboard layout, from the keys the reader can press:
// the key names, each without and with Ctrl. What the layout makes of every such key (and of
// every dead key followed by a key it makes one character with) is asked once, when this is
// made.
class LayoutKeys {
 public:
  explicit LayoutKeys(KeyboardLayout& layout);

  struct Found {
    // The fewest keystrokes, at most the limit, that type exactly the text and leave no dead
    // key pending; empty when there are none.
    std::vector<Keystroke> Keys;
    // The text's characters no keystroke, or dead key and keystroke, types on this layout.
    std::vector<std::string> Untypeable;
    // Every character can be typed, but not all of them within the limit.
    bool TooMany = false;
    bool Typed() const { return !Keys.empty(); }
  };
  Found Find(std::string_view text, std::size_t limit = kPositionsPerSlot) const;

 private:
  // What a run of keystrokes types when it starts and ends with no dead key pending; the
  // fewest keystrokes (the first found of as many) for each text.
  std::map<std::string, std::vector<Keystroke>> pieces_;
  std::vector<std::string> pieceOrder_;
};

}  // namespace stripe
