#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/card_tracks.h"
#include "core/keyboard_layout.h"
#include "core/reader_settings.h"
#include "core/swipe_check.h"
#include "core/translation.h"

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

// What the US English layout gives for a keystroke: its character, the control character of
// a Ctrl'd letter or symbol, nothing for a function key.
std::string UsText(Keystroke key);

// The lines a test's card gives with the reader programmed with these settings, as a test
// reads them (on the US layout, one per Enter): what a good reader's card must show. Nothing
// when the settings do not type the card as that test's lines (a track off, a track that
// ends in no Enter), and `why` says so.
std::optional<TestLines> TestLinesFor(const ReaderSettings& settings, TestMode mode,
                                      std::string& why, Translate translate = AsWritten);

// Text with its control characters made visible: Enter as "⏎", Tab as "⇥", another as
// "^" and its letter (Ctrl+J as "^J").
std::string VisibleText(std::string_view text);
// The same between single quotes, as the advice and stripectl name a key's text: "';'".
std::string QuotedText(std::string_view text);

// One line for the user about the start and end keys that will not arrive as the US layout
// gives them ("Neste layout, ';' chega como 'ç'"); empty when they all do.
std::string StartEndAdvice(const TypedCard& card);
// The same for the card's own characters, which the reader types as they are and no setting
// changes ("O leitor digita os dados do cartão, que não se ajustam: '2' chega como 'é'").
std::string DataAdvice(const TypedCard& card);

}  // namespace stripe
