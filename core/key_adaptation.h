#pragma once

#include <string>
#include <vector>

#include "core/keyboard_layout.h"
#include "core/reader_settings.h"
#include "core/translation.h"

// Keys that type on a layout what they type on the US layout: the search below the meaning of
// settings (see core/sequence_meaning.h) and the adaptation to a layout, which both use it.
namespace stripe {

enum class PartOutcome {
  Right,       // already arrives as on the US layout: left as it is
  Adapted,     // other keystrokes now make it arrive so, and the part records it
  CannotType,  // no keystrokes of the reader's can: left as it is
};

// One programmable part of a track (its start, separator, end or error string) on a layout.
struct PartAdaptation {
  int Slot = 0;
  KeySequence Before{};  // the keys adapted from: adapting settings, those of what it means
  KeySequence After{};
  KeySequence Held{};    // the keys as the settings hold them, which may be another layout's
  std::string Us;        // what the US layout types with those: what the application waits for
  std::string Received;  // what this layout types with the part's keystrokes, after adapting
  PartOutcome Outcome = PartOutcome::Right;
  // Why it cannot be made right: what stands in the way and, for characters the reader's keys
  // cannot type, which (see ObstacleText).
  enum class Obstacle { None, KeyWithoutText, TooManyKeys, Untypeable };
  Obstacle Why = Obstacle::None;
  std::vector<std::string> Untypeable;

  // The adapted settings press other keys for it than the settings did: adapted now, or
  // taken back from another layout's keys to those of what it means.
  bool KeysChanged() const { return After != Held; }
  // Its keys are this layout's own for what it means: adapted here, now or before, or taken
  // back.
  bool AdaptedHere() const { return Outcome == PartOutcome::Adapted || KeysChanged(); }
};

// Each part the reader types with the settings' switches (each with a keystroke at least),
// adapted as its keys are: a part whose keys do not type on this layout what they type on the
// US layout gets the fewest keystrokes that do, where the reader's keys can. Nothing of what
// the settings mean or record counts here.
std::vector<PartAdaptation> AdaptKeys(const ReaderSettings& settings, KeyboardLayout& layout);

// Why a part cannot be made to arrive as on the US layout, in the language `translate` gives
// (the windows' Portuguese, or the user's); empty for a part that can.
std::string ObstacleText(const PartAdaptation& part, Translate translate);

}  // namespace stripe
