#include "core/sequence_meaning.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/key_adaptation.h"
#include "core/key_names.h"
#include "core/us_keyboard.h"

namespace stripe {
namespace {

constexpr std::uint8_t kEveryPart = kTrack1On | kTrack1ErrorOn | kTrack2On | kTrack2ErrorOn;

// The key that types each character on the US layout: a key of its own where one has it,
// else Ctrl with one, in the key names' order.
const std::map<char, Keystroke>& UsKeyOfCharacter() {
  static const std::map<char, Keystroke> keys = [] {
    std::map<char, Keystroke> found;
    for (const bool ctrl : {false, true}) {
      for (const std::string& name : KeyNames()) {
        Keystroke key = KeystrokeFromName(name);
        if (ctrl) key.Modifiers |= kCtrl;
        const std::string text = UsText(key);
        if (text.size() == 1) found.try_emplace(text[0], key);
      }
    }
    return found;
  }();
  return keys;
}

}  // namespace

std::optional<KeySequence> UsKeysOf(const std::string& text) {
  if (text.empty() || text.size() > kPositionsPerSlot) return std::nullopt;
  KeySequence keys{};
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto key = UsKeyOfCharacter().find(text[i]);
    if (key == UsKeyOfCharacter().end()) return std::nullopt;
    keys[i] = key->second;
  }
  return keys;
}

SequenceMeanings MeaningsOf(const ReaderSettings& settings, const LayoutOpener& open) {
  SequenceMeanings meanings;
  std::map<std::string, std::vector<int>> slotsByLayout;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const KeySequence& keys = settings.Slot(slot);
    meanings[OneBasedIndex(slot)] = {UsText(keys), keys, {}};
    const auto& record = settings.Records[OneBasedIndex(slot)];
    if (record && UsKeysOf(record->Wanted)) slotsByLayout[record->Layout].push_back(slot);
  }
  for (const auto& [name, slots] : slotsByLayout) {
    std::string error;
    const auto layout = open ? open(name, error) : nullptr;
    if (!layout) {
      for (const int slot : slots) meanings[OneBasedIndex(slot)].Unchecked = true;
      continue;
    }
    // each sequence adapted again from its record's text, whatever the switches: a sequence whose
    // switch is off now keeps what it means for when it is on again.
    ReaderSettings meant;
    meant.EnableFlags = kEveryPart;
    for (const int slot : slots) {
      meant.Slot(slot) = *UsKeysOf(settings.Records[OneBasedIndex(slot)]->Wanted);
    }
    for (const PartAdaptation& part : AdaptKeys(meant, *layout)) {
      if (part.Outcome != PartOutcome::Adapted || part.After != settings.Slot(part.Slot)) continue;
      meanings[OneBasedIndex(part.Slot)] = {part.Us, part.Before, name};
    }
  }
  return meanings;
}

ReaderSettings MeantSettings(const ReaderSettings& settings, const SequenceMeanings& meanings) {
  ReaderSettings meant = settings;
  meant.Records = {};
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const SequenceMeaning& meaning = meanings[OneBasedIndex(slot)];
    if (!meaning.Adapted()) continue;
    meant.Slot(slot) = meaning.UsKeys;
  }
  return meant;
}

ReaderSettings WithRecordsThatHold(const ReaderSettings& settings,
                                   const SequenceMeanings& meanings) {
  ReaderSettings kept = settings;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const SequenceMeaning& meaning = meanings[OneBasedIndex(slot)];
    auto& record = kept.Records[OneBasedIndex(slot)];
    if (meaning.Adapted()) {
      record = SequenceRecord{meaning.Wanted, meaning.AdaptedTo};
    } else if (!meaning.Unchecked) {
      record.reset();
    }
  }
  return kept;
}

std::vector<std::string> AdaptedLayouts(const SequenceMeanings& meanings) {
  std::vector<std::string> layouts;
  for (const SequenceMeaning& meaning : meanings) {
    if (meaning.Adapted() &&
        std::find(layouts.begin(), layouts.end(), meaning.AdaptedTo) == layouts.end()) {
      layouts.push_back(meaning.AdaptedTo);
    }
  }
  return layouts;
}

}  // namespace stripe
