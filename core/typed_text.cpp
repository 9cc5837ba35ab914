/*
 * Follows a card from the reader's settings to advice for the user. TrackKeys lays out each
 * track's keys, and from these come the raw keystrokes, the lines a test expects and, through
 * TypeCard, a key-by-key comparison of a layout's output with the US text. UsText is the reference
 * for both the comparison and the test lines. The advice functions read the fates TypeCard
 * recorded, so they need its result; when the keys they look at are all Same they return an empty
 * string.
 */
#include "core/typed_text.h"

#include <algorithm>

#include "core/key_names.h"
#include "core/key_positions.h"
#include "core/track_parts.h"
#include "core/us_keyboard.h"

namespace stripe {
namespace {

// Field separators as they stand in the card's data; the keys programmed in the track's Separator
// slot are typed in their place.
constexpr char kTrack1Separator = '^';
constexpr char kTrack2Separator = '=';
constexpr std::uint8_t kEscapeUsage = 0x29;
constexpr std::uint8_t kBackspaceUsage = 0x2A;
constexpr std::uint8_t kTabUsage = 0x2B;

// The key the reader presses for a character of a card's data. A blank (in the holder's name
// on track 1) is the space bar, which the key names call SPACE.
Keystroke DataKeystroke(char c) {
  return c == ' ' ? KeystrokeFromName("SPACE") : KeystrokeFromName(std::string(1, c));
}

void AppendSlot(const ReaderSettings& settings, int slot, KeyRole role,
                std::vector<TypedKey>& keys) {
  for (const Keystroke& key : settings.Slot(slot)) {
    if (key.Usage != 0) keys.push_back(TypedKey{key, role});
  }
}

// The keys the reader presses for one track, each with its part.
std::vector<TypedKey> TrackKeys(const ReaderSettings& settings, int track,
                                const std::string& data) {
  const char separator = track == 1 ? kTrack1Separator : kTrack2Separator;
  std::vector<TypedKey> keys;
  AppendSlot(settings, SlotOf(track, TrackPart::Start), KeyRole::Start, keys);
  for (const char c : data) {
    // On track 1, "A^B" becomes A, the Separator slot's keys, then B; with an empty slot the two
    // fields run together.
    if (c == separator) {
      AppendSlot(settings, SlotOf(track, TrackPart::Separator), KeyRole::Separator, keys);
    } else {
      keys.push_back(TypedKey{DataKeystroke(c), KeyRole::Data});
    }
  }
  AppendSlot(settings, SlotOf(track, TrackPart::End), KeyRole::End, keys);
  return keys;
}

}  // namespace

std::string TypedTrack::Us() const {
  std::string text;
  for (const TypedKey& key : Keys) text += key.Us;
  return text;
}

// A dead key adds its US text to Us() and nothing here, so the two texts can differ in length.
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

std::optional<TestLines> TestLinesFor(const ReaderSettings& settings, TestMode mode,
                                      std::string& why, Translate translate) {
  const CardTracks card = TestCard(mode);
  std::vector<std::string> lines;
  for (const int track : {1, 2}) {
    const auto& data = track == 1 ? card.Track1 : card.Track2;
    if (!data) continue;
    if ((settings.EnableFlags & (track == 1 ? kTrack1On : kTrack2On)) == 0) {
      why = Fill(translate("track {1} is off"), {std::to_string(track)});
      return std::nullopt;
    }
    std::string text;
    // Keys without text, such as function keys, add nothing, so they cannot spoil the line.
    for (const TypedKey& key : TrackKeys(settings, track, *data)) text += UsText(key.Key);
    // Each track its own line, ended by the Enter the test waits for.
    if (text.empty() || text.back() != '\r' || text.find('\r') != text.size() - 1) {
      why = Fill(translate("track {1} is not one line ended by Enter"), {std::to_string(track)});
      return std::nullopt;
    }
    text.pop_back();
    lines.push_back(std::move(text));
  }
  TestLines expected;
  if (mode == TestMode::Tracks12) expected.Track1 = lines.front();
  // Tracks are added in order, so with two lines the front is track 1 and the back is track 2; a
  // single line is both. The vector must not be empty here, which means the test card must have at
  // least one track.
  expected.Track2 = lines.back();
  return expected;
}

std::vector<Keystroke> CardKeystrokes(const ReaderSettings& settings, const CardTracks& card) {
  std::vector<Keystroke> keys;
  for (const int track : {1, 2}) {
    const auto& data = track == 1 ? card.Track1 : card.Track2;
    // Tested before the data, so a track that is off types neither its data nor its error string.
    if ((settings.EnableFlags & (track == 1 ? kTrack1On : kTrack2On)) == 0) continue;
    if (data) {
      for (const TypedKey& key : TrackKeys(settings, track, *data)) keys.push_back(key.Key);
    } else if ((settings.EnableFlags & (track == 1 ? kTrack1ErrorOn : kTrack2ErrorOn)) != 0) {
      for (const Keystroke& key : settings.Slot(SlotOf(track, TrackPart::ErrorString))) {
        if (key.Usage != 0) keys.push_back(key);
      }
    }
  }
  return keys;
}

TypedCard TypeCard(const ReaderSettings& settings, const CardTracks& card, KeyboardLayout& layout) {
  TypedCard typed{layout.Name(), {}};
  layout.Reset();
  // Declared outside the track loop, so an accent that ends track 1 is still pending at the first
  // key of track 2.
  bool deadPending = false;
  for (const int track : {1, 2}) {
    const auto& data = track == 1 ? card.Track1 : card.Track2;
    const std::uint8_t on = track == 1 ? kTrack1On : kTrack2On;
    if (!data || (settings.EnableFlags & on) == 0) continue;
    TypedTrack result{track, TrackKeys(settings, track, *data)};
    for (TypedKey& key : result.Keys) {
      key.Us = UsText(key.Key);
      const LayoutOutput out = layout.Press(key.Key);
      if (out.Dead) {
        key.Fate = KeyFate::Dead;
        key.DeadText = out.DeadText;
        deadPending = true;
        // Two accents in a row are both Dead, and the flag waits for the first key that is not.
        continue;
      }
      key.Received = out.Text;
      // Same wins even after an accent, and also covers a key with no text on either layout, which
      // therefore gets no note.
      if (key.Received == key.Us) {
        key.Fate = KeyFate::Same;
      } else if (deadPending) {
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

std::string UsText(Keystroke key) {
  // These three have no row among the US characters, and they return before the modifiers are
  // looked at, so Shift+Tab is a plain tab.
  switch (key.Usage) {
    case kEscapeUsage:
      return "\x1b";
    case kBackspaceUsage:
      return "\b";
    case kTabUsage:
      return "\t";
    default:
      break;
  }
  const auto scanCode = PcScanCode(key.Usage);
  if (!scanCode) return {};
  auto c = UsCharacterOfScanCode(*scanCode, false, (key.Modifiers & kShift) != 0);
  if (!c) return {};
  // Ctrl with a letter or symbol of the ASCII block from '@' to '~', or with the space bar,
  // gives that key's control character on every system; Enter stays Enter.
  if ((key.Modifiers & kCtrl) != 0 && ((*c >= '@' && *c <= '~') || *c == ' ')) {
    // For Ctrl+J, 'j' is 0x6A and 0x6A & 0x1F is 0x0A; '@' and the space bar both give 0.
    c = static_cast<char>(*c & 0x1F);
  }
  // Built by count, so that the NUL of Ctrl+Space is kept as one character and not taken for an
  // empty text.
  return std::string(1, *c);
}

std::string VisibleText(std::string_view text) {
  std::string visible;
  for (const char c : text) {
    if (c == '\r') {
      visible += "⏎";
    } else if (c == '\t') {
      visible += "⇥";
    } else if (c >= 0 && c < 0x20) {
      // 0x0A + 0x40 is 'J', hence "^J". The c >= 0 test keeps UTF-8 bytes, negative where char is
      // signed, out of this branch, so 'ç' passes through byte by byte.
      visible += '^';
      visible += static_cast<char>(c + 0x40);
    } else if (c == 0x7F) {
      visible += "^?";
    } else {
      visible += c;
    }
  }
  return visible;
}

std::string QuotedText(std::string_view text) {
  return "'" + VisibleText(text) + "'";
}

namespace {

// What happens to one key, as the advice says it: "';' chega como 'ç'"; empty when it arrives
// as on the US layout.
std::string KeyNote(const TypedKey& key) {
  // Same falls out to the empty return at the end, which KeyNotes takes as nothing to say.
  switch (key.Fate) {
    case KeyFate::Same:
      break;
    case KeyFate::Different:
    case KeyFate::Merged:
      return QuotedText(key.Us) + " chega como " + QuotedText(key.Received);
    case KeyFate::Dead:
      return QuotedText(key.Us) + " é um acento (" + QuotedText(key.DeadText) +
             ") que se junta à tecla seguinte";
    case KeyFate::CannotType:
      return QuotedText(key.Us) + " não chega";
  }
  return {};
}

// The notes of the keys of those roles, each once, after `opening`; empty when there are none.
std::string KeyNotes(const TypedCard& card, const std::string& opening,
                     bool (*wanted)(KeyRole role)) {
  std::vector<std::string> notes;
  for (const TypedTrack& track : card.Tracks) {
    for (const TypedKey& key : track.Keys) {
      if (!wanted(key.Role)) continue;
      const std::string note = KeyNote(key);
      if (note.empty()) continue;
      // The search keeps the notes in the order the keys are typed; a ';' in both the start and
      // the end sequence is told once.
      if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
    }
  }
  if (notes.empty()) return {};
  std::string advice = opening + notes.front();
  for (std::size_t i = 1; i < notes.size(); ++i) advice += "; " + notes[i];
  return advice;
}

}  // namespace

std::string StartEndAdvice(const TypedCard& card) {
  return KeyNotes(card, "Neste layout, ",
                  [](KeyRole role) { return role == KeyRole::Start || role == KeyRole::End; });
}

std::string DataAdvice(const TypedCard& card) {
  return KeyNotes(card, "O leitor digita os dados do cartão, que não se ajustam: ",
                  [](KeyRole role) { return role == KeyRole::Data; });
}

}  // namespace stripe
