#include "core/layout_keys.h"

#include <limits>
#include <map>

#include "core/key_names.h"

namespace stripe {
namespace {

// Every keystroke the reader can be programmed with: the key names without Ctrl, then with.
std::vector<Keystroke> ReaderKeystrokes(std::uint8_t modifiers) {
  std::vector<Keystroke> keys;
  for (const std::string& name : KeyNames()) {
    Keystroke key = KeystrokeFromName(name);
    // Added to the name's own modifiers, which stay in force.
    key.Modifiers |= modifiers;
    keys.push_back(key);
  }
  return keys;
}

// The text's characters, UTF-8 sequences kept whole.
std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> characters;
  for (const char c : text) {
    // Continuation bytes have the form 10xxxxxx, so the two bytes C3 A9 stay together as "é".
    const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    if (continuation && !characters.empty()) {
      characters.back() += c;
    } else {
      characters.emplace_back(1, c);
    }
  }
  return characters;
}

}  // namespace

LayoutKeys::LayoutKeys(KeyboardLayout& layout) {
  const auto add = [this](const std::string& text, std::vector<Keystroke> run) {
    if (text.empty()) return;
    const auto [piece, added] = pieces_.try_emplace(text, run);
    if (added) {
      pieceOrder_.push_back(text);
    } else if (run.size() < piece->second.size()) {
      piece->second = std::move(run);
    }
  };
  const std::vector<Keystroke> plain = ReaderKeystrokes(0);
  std::vector<Keystroke> all = plain;
  for (const Keystroke& key : ReaderKeystrokes(kCtrl)) all.push_back(key);

  std::vector<Keystroke> dead;
  std::map<std::uint16_t, std::string> alone;  // what each plain key types by itself
  for (const Keystroke& key : all) {
    layout.Reset();
    const LayoutOutput out = layout.Press(key);
    if (out.Dead) {
      dead.push_back(key);
    } else {
      add(out.Text, {key});
      if (key.Modifiers == 0) alone[key.Usage] = out.Text;
    }
  }
  // A dead key is taken only with a key that it makes one character with, other than that
  // key's own: a letter it accents, or Space, for the accent alone. Those type the same on
  // both systems, and a file adapted on one must type the same on the other: where the dead
  // key meets a key it does not combine with (another dead key, itself again, Enter), Linux's
  // compose tables drop the accent or make one accent of two, and Windows types both. And
  // only keys without Ctrl after it: a Ctrl'd key may type without taking the accent.
  for (const Keystroke& accent : dead) {
    for (const Keystroke& key : plain) {
      const auto own = alone.find(key.Usage);
      if (own == alone.end()) continue;  // a dead key itself
      layout.Reset();
      layout.Press(accent);
      const LayoutOutput out = layout.Press(key);
      if (!out.Dead && Characters(out.Text).size() == 1 && out.Text != own->second) {
        add(out.Text, {accent, key});
      }
    }
  }
  layout.Reset();
}

LayoutKeys::Found LayoutKeys::Find(std::string_view text, std::size_t limit) const {
  Found found;
  if (text.empty()) return found;
  // The fewest keystrokes that type each prefix of the text, and the piece that ends it.
  constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  std::vector<std::size_t> fewest(text.size() + 1, kNone);
  std::vector<const std::string*> last(text.size() + 1, nullptr);
  fewest[0] = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // No run of pieces reaches this offset. Going on would also add to the largest size_t and wrap
    // round to a small count.
    if (fewest[at] == kNone) continue;
    for (const std::string& piece : pieceOrder_) {
      if (text.substr(at, piece.size()) != piece) continue;
      // Offsets count bytes: if "ã" takes two keys and "b" one, "ãb" gets fewest[2] = 2 and
      // fewest[3] = 3.
      const std::size_t count = fewest[at] + pieces_.at(piece).size();
      const std::size_t end = at + piece.size();
      if (count < fewest[end]) {
        fewest[end] = count;
        // Points into pieceOrder_, which does not change after construction.
        last[end] = &piece;
      }
    }
  }
  if (fewest[text.size()] == kNone) {
    for (const std::string& character : Characters(text)) {
      if (pieces_.count(character) != 0) continue;
      bool named = false;
      // A character that occurs twice in the text is named once.
      for (const std::string& each : found.Untypeable) named = named || each == character;
      if (!named) found.Untypeable.push_back(character);
    }
    return found;
  }
  if (fewest[text.size()] > limit) {
    found.TooMany = true;
    return found;
  }
  // Follows the pieces back from the end of the text, so each run goes in front of those already
  // placed.
  for (std::size_t end = text.size(); end > 0; end -= last[end]->size()) {
    const std::vector<Keystroke>& run = pieces_.at(*last[end]);
    found.Keys.insert(found.Keys.begin(), run.begin(), run.end());
  }
  return found;
}

}  // namespace stripe
