#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

#include "core/slot_grid.h"

namespace stripe {

// Bits of Keystroke::Modifiers, as in the modifier byte of a HID keyboard report.
inline constexpr std::uint8_t kCtrl = 1;
inline constexpr std::uint8_t kShift = 2;

// One key that the reader types. Usage 0 means no key at this position.
struct Keystroke {
  std::uint8_t Modifiers = 0;
  std::uint8_t Usage = 0;
  friend bool operator==(const Keystroke&, const Keystroke&) = default;
  friend auto operator<=>(const Keystroke&, const Keystroke&) = default;
};

// The slot number that carries the switches, in reports and in the settings file.
inline constexpr int kSwitchesSlot = 9;

// Bits of ReaderSettings::EnableFlags.
inline constexpr std::uint8_t kTrack1On = 1;
inline constexpr std::uint8_t kTrack1ErrorOn = 2;
inline constexpr std::uint8_t kTrack2On = 4;
inline constexpr std::uint8_t kTrack2ErrorOn = 8;

using KeySequence = std::array<Keystroke, kPositionsPerSlot>;

// What a part (a slot's sequence) was adapted to type, and the layout it was adapted for:
// its keys type `Wanted` there, as the US layout typed the keys it had before. It changes no
// byte the reader is programmed with.
struct SequenceRecord {
  std::string Wanted;
  std::string Layout;
  friend bool operator==(const SequenceRecord&, const SequenceRecord&) = default;
};
// By slot, 1 to 8 at index 0 to 7.
using SequenceRecords = std::array<std::optional<SequenceRecord>, kSlotCount>;

// Everything the reader is programmed with. Slots are numbered 1..8 outside this record
// (1-3 track 1 start/separator/end, 4-6 the same for track 2, 7 and 8 the error strings);
// use At() to address them that way.
struct ReaderSettings {
  SlotGrid<Keystroke> Slots{};
  std::uint8_t EnableFlags = 0;
  // The adapted parts' records, as the settings file keeps them; whether each still holds is
  // for SequenceMeanings to say.
  SequenceRecords Records{};

  Keystroke& At(int slot, int position) { return Slots.At(slot, position); }
  const Keystroke& At(int slot, int position) const { return Slots.At(slot, position); }
  KeySequence& Slot(int slot) { return Slots.Row(slot); }
  const KeySequence& Slot(int slot) const { return Slots.Row(slot); }

  friend bool operator==(const ReaderSettings&, const ReaderSettings&) = default;
};

// Whether the reader types track 1 or 2 of a card, and its error string where it cannot read
// that track (the error string only with the track on).
inline bool TrackOn(const ReaderSettings& settings, int track) {
  return (settings.EnableFlags & (track == 1 ? kTrack1On : kTrack2On)) != 0;
}
inline bool ErrorStringOn(const ReaderSettings& settings, int track) {
  return TrackOn(settings, track) &&
         (settings.EnableFlags & (track == 1 ? kTrack1ErrorOn : kTrack2ErrorOn)) != 0;
}

}  // namespace stripe
