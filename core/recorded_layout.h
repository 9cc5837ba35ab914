#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/keyboard_layout.h"

namespace stripe {

// A keyboard layout as it was recorded from a system's own, where no system is there to ask
// (a web page): what each keystroke the reader can type gives alone, and what it gives after
// each dead key where that differs. Played back, it types as the layout it was recorded from
// for the reader's sequences, whose accents are one dead key and one key.
struct RecordedLayout {
  // The name it is shown and recorded by, as files name it ("br", "us(intl)").
  std::string Name;
  // Each keystroke the reader can type, as the layout answers it pressed alone.
  std::map<Keystroke, LayoutOutput> Alone;
  // After a dead key (the first), what a keystroke gives where it is not what Alone says.
  std::map<std::pair<Keystroke, Keystroke>, LayoutOutput> AfterDeadKey;
  // Whether a Ctrl'd key leaves a pending dead key pending (XKB's compose sees no Ctrl'd
  // key), or ends it as any key does.
  bool CtrlKeepsDeadKey = false;

  friend bool operator==(const RecordedLayout&, const RecordedLayout&) = default;
};

// Every keystroke a reader can be programmed with, with and without Shift and Ctrl: the keys
// a recording asks about.
std::vector<Keystroke> RecordedKeystrokes();

// The layout's answers, asked key by key from a fresh start.
RecordedLayout RecordLayout(KeyboardLayout& layout);

// The recording played back: a layout opened by its name.
std::unique_ptr<KeyboardLayout> PlayRecordedLayout(RecordedLayout recorded);

// As a page carries them: JSON, one object for each layout, in the order given.
std::string RecordedLayoutsJson(const std::vector<RecordedLayout>& layouts);
// Read back; nothing where the text is not such a recording (a text over a layout's bounds,
// a keystroke the reader has no key for), `error` saying why.
std::optional<std::vector<RecordedLayout>> ReadRecordedLayouts(std::string_view json,
                                                               std::string& error);

// Which of `layouts` a browser's key map is: the map gives, for a key's KeyboardEvent.code
// ("Semicolon"), what it types unshifted on the layout the user types on. The first layout
// that agrees with every key it knows, leaving out its dead keys, whose characters browsers
// give each in their own way; nothing where none agrees.
std::optional<std::size_t> RecognizeLayout(const std::map<std::string, std::string>& keyMap,
                                           const std::vector<RecordedLayout>& layouts);

}  // namespace stripe
