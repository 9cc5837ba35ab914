/*
 * Models how the reader types a card. TrackKeys builds one track's keys from the settings and the
 * data; CardKeystrokes flattens them and adds error strings, while TypeCard presses them on a
 * layout and records a fate for each key. The Differs methods read those fates, which start as
 * Same, so they tell something only after TypeCard has run.
 */
#include "core/typed_card.h"

#include <algorithm>

#include "core/key_names.h"
#include "core/track_parts.h"
#include "core/us_keyboard.h"

namespace stripe {
namespace {

constexpr char kTrack1Separator = '^';
constexpr char kTrack2Separator = '=';

// The key the reader presses for a character of a card's data. A blank (in the holder's name
// on track 1) is the space bar, which the key names call SPACE.
Keystroke DataKeystroke(char c) {
  return c == ' ' ? KeystrokeFromName("SPACE") : KeystrokeFromName(std::string(1, c));
}

void AppendSlot(const ReaderSettings& settings, int slot, KeyRole role,
                std::vector<TypedKey>& keys) {
  for (const Keystroke& key : settings.Slot(slot)) {
    // Usage 0 marks a place with no key; skipping it keeps unused places from counting as presses.
    if (key.Usage != 0) keys.push_back(TypedKey{key, role});
  }
}

}  // namespace

std::vector<TypedKey> TrackKeys(const ReaderSettings& settings, int track,
                                const std::string& data) {
  const char separator = track == 1 ? kTrack1Separator : kTrack2Separator;
  std::vector<TypedKey> keys;
  AppendSlot(settings, SlotOf(track, TrackPart::Start), KeyRole::Start, keys);
  for (const char c : data) {
    // The separator belongs to the track: an '=' in track 1's data is typed as data.
    if (c == separator) {
      AppendSlot(settings, SlotOf(track, TrackPart::Separator), KeyRole::Separator, keys);
    } else {
      keys.push_back(TypedKey{DataKeystroke(c), KeyRole::Data});
    }
  }
  AppendSlot(settings, SlotOf(track, TrackPart::End), KeyRole::End, keys);
  return keys;
}

std::string TypedTrack::Us() const {
  std::string text;
  for (const TypedKey& key : Keys) text += key.Us;
  return text;
}

std::string TypedTrack::Received() const {
  std::string text;
  for (const TypedKey& key : Keys) text += key.Received;
  return text;
}

bool TypedTrack::Differs() const {
  return std::any_of(Keys.begin(), Keys.end(),
                     [](const TypedKey& key) { return key.Fate != KeyFate::Same; });
}

bool TypedCard::Differs() const {
  return std::any_of(Tracks.begin(), Tracks.end(),
                     [](const TypedTrack& track) { return track.Differs(); });
}

std::vector<Keystroke> CardKeystrokes(const ReaderSettings& settings, const CardTracks& card) {
  std::vector<Keystroke> keys;
  for (const int track : {1, 2}) {
    const auto& data = track == 1 ? card.Track1 : card.Track2;
    if (!TrackOn(settings, track)) continue;
    // Data that is present but empty still types the start and end sequences; the error string is
    // for absent data.
    if (data) {
      for (const TypedKey& key : TrackKeys(settings, track, *data)) keys.push_back(key.Key);
    } else if (ErrorStringOn(settings, track)) {
      for (const Keystroke& key : settings.Slot(SlotOf(track, TrackPart::ErrorString))) {
        if (key.Usage != 0) keys.push_back(key);
      }
    }
  }
  return keys;
}

TypedCard TypeCard(const ReaderSettings& settings, const CardTracks& card, KeyboardLayout& layout) {
  TypedCard typed{layout.Name(), {}};
  // Once per card and not per track, so that a pending accent can pass from track 1 to track 2.
  layout.Reset();
  bool deadPending = false;
  for (const int track : {1, 2}) {
    const auto& data = track == 1 ? card.Track1 : card.Track2;
    if (!data || !TrackOn(settings, track)) continue;
    TypedTrack result{track, TrackKeys(settings, track, *data)};
    for (TypedKey& key : result.Keys) {
      key.Us = UsText(key.Key);
      const LayoutOutput out = layout.Press(key.Key);
      // Received stays empty and the flag outlives this key, so the accent is judged with the next
      // key that is not dead.
      if (out.Dead) {
        key.Fate = KeyFate::Dead;
        key.DeadText = out.DeadText;
        deadPending = true;
        continue;
      }
      key.Received = out.Text;
      // Equality comes first: a function key with no text on either side is Same, and so is a key
      // after an accent that still gives its US text.
      if (key.Received == key.Us) {
        key.Fate = KeyFate::Same;
      } else if (deadPending) {
        // Chosen before the test for emptiness, so a key that gives nothing after an accent is
        // Merged, not CannotType.
        key.Fate = KeyFate::Merged;
      } else if (key.Received.empty()) {
        key.Fate = KeyFate::CannotType;
      } else {
        key.Fate = KeyFate::Different;
      }
      deadPending = false;
    }
    typed.Tracks.push_back(std::move(result));
  }
  return typed;
}

}  // namespace stripe
