#pragma once

#include <string>
#include <vector>

#include "core/card_tracks.h"
#include "core/keyboard_layout.h"
#include "core/reader_settings.h"

// A card typed by a reader holding some settings: the keys it presses, each with its part of
// the track, and what a keyboard layout makes of each.
namespace stripe {

enum class KeyRole { Start, Data, Separator, End };

enum class KeyFate {
  Same,        // the application receives what the US layout gives
  Different,   // it receives something else
  Dead,        // a dead key: nothing of its own, and it changes the next key
  Merged,      // what came out of a dead key and this key together differs from this key
  CannotType,  // the layout gives nothing where the US layout gives a character
};

struct TypedKey {
  Keystroke Key;
  KeyRole Role = KeyRole::Data;
  std::string Us;        // what the US layout gives
  std::string Received;  // what the application receives for this press
  KeyFate Fate = KeyFate::Same;
  std::string DeadText;  // for a dead key: its accent
};

struct TypedTrack {
  int Track = 0;
  std::vector<TypedKey> Keys;

  std::string Us() const;
  std::string Received() const;
  bool Differs() const;
};

// What an application receives of a card on a layout, track by track, beside what the US
// layout gives.
struct TypedCard {
  std::string Layout;
  std::vector<TypedTrack> Tracks;

  bool Differs() const;
};

// The reader types each enabled track of the card: its start sequence, the data (a field
// separator as the separator sequence), its end sequence; the layout turns each key into
// what the application receives. A dead key carries from one key, and one track, to the next,
// as it does while the reader types.
TypedCard TypeCard(const ReaderSettings& settings, const CardTracks& card, KeyboardLayout& layout);

// The keystrokes the reader types for a card, in order: each enabled track the card has, as
// TypeCard types it; for an enabled track the card lacks (a failed read), its error string
// where that is on.
std::vector<Keystroke> CardKeystrokes(const ReaderSettings& settings, const CardTracks& card);

// The keys the reader presses for one track's data, each with its part: the track's start
// sequence, the data (a field separator as the separator sequence), its end sequence.
std::vector<TypedKey> TrackKeys(const ReaderSettings& settings, int track, const std::string& data);

}  // namespace stripe
