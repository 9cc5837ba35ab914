#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/keyboard_layout.h"
#include "core/reader_settings.h"

// What the application waits for from each sequence of the settings, decided once for the
// preview, the adaptation and the advice.
namespace stripe {

// A keyboard layout by name; nothing, with the reason in `error`, when it cannot be had.
using LayoutOpener =
    std::function<std::unique_ptr<KeyboardLayout>(const std::string& name, std::string& error)>;

struct SequenceMeaning {
  std::string Wanted;    // what the application waits for
  KeySequence UsKeys{};  // keys that type it on the US layout
  std::string
      AdaptedTo;  // the layout the sequence's record holds for; empty where its keys mean it
  // The sequence has a record whose layout cannot be had here: the keys count, and the record is
  // kept for where it can.
  bool Unchecked = false;

  bool Adapted() const { return !AdaptedTo.empty(); }
};
using SequenceMeanings = std::array<SequenceMeaning, kSlotCount>;  // by slot, 1 to 8 at 0 to 7

// For each sequence, its record where the record holds: the sequence's keys are exactly what
// adapting the record's text to the record's layout gives. Else what its keys type on the US
// layout, and the keys themselves. A record whose layout cannot be had, whose text no keys of
// the reader's type on the US layout, or that the keys no longer follow, does not hold.
SequenceMeanings MeaningsOf(const ReaderSettings& settings, const LayoutOpener& open);

// The settings as they are meant: each sequence with the US keys of what it waits for, and no
// records. The settings themselves, records aside, where no record holds.
ReaderSettings MeantSettings(const ReaderSettings& settings, const SequenceMeanings& meanings);

// The settings with only the records that hold, and those that cannot be checked here: what a
// save writes.
ReaderSettings WithRecordsThatHold(const ReaderSettings& settings,
                                   const SequenceMeanings& meanings);

// The layouts the records that hold were adapted to, each once, in slot order.
std::vector<std::string> AdaptedLayouts(const SequenceMeanings& meanings);

// The fewest US keys, one a character, that type `text` on the US layout: each character's
// own key, Ctrl with a key for a control character; nothing for a text of more than three
// characters or one the reader's keys cannot type.
std::optional<KeySequence> UsKeysOf(const std::string& text);

}  // namespace stripe
