#pragma once

#include <string>
#include <vector>

#include "core/keyboard_layout.h"
#include "core/reader_settings.h"
#include "core/sequence_meaning.h"
#include "core/track_parts.h"

namespace stripe {

enum class PartOutcome {
  Right,       // already arrives as on the US layout: left as it is
  Adapted,     // other keystrokes now make it arrive so, and the part records it
  CannotType,  // no keystrokes of the reader's can: left as it is
};

// One programmable part of a track (its start, separator, end or error string) on a layout.
struct PartAdaptation {
  int Slot = 0;
  KeySequence Before{};  // the keys of what the part means (see SequenceMeanings)
  KeySequence After{};
  KeySequence Held{};    // the keys as the settings hold them, which may be another layout's
  std::string Us;        // what the US layout types with those: what the application waits for
  std::string Received;  // what this layout types with the part's keystrokes, after adapting
  PartOutcome Outcome = PartOutcome::Right;
  std::string Problem;  // why it cannot be made right, in the user's words

  // The adapted settings press other keys for it than the settings did: adapted now, or
  // taken back from another layout's keys to those of what it means.
  bool KeysChanged() const { return After != Held; }
  // Its keys are this layout's own for what it means: adapted here, now or before, or taken
  // back.
  bool AdjustedHere() const { return Outcome == PartOutcome::Adapted || KeysChanged(); }
};

// Settings whose programmable parts arrive on a layout as they do on the US layout, wherever
// the reader's keys can type them there.
struct LayoutAdaptation {
  std::string Layout;
  ReaderSettings Settings;
  // What the settings adapted from mean (MeantSettings): their US text is what the
  // application waits for.
  ReaderSettings Meant;
  // The parts the reader types with the settings' switches, each with a keystroke at least.
  std::vector<PartAdaptation> Parts;

  // Whether any part's keys change.
  bool Changed() const;
  bool AllRight() const;
};

// Adapts what the settings mean, never their current keys: each part's record where it holds
// (checked through `open`; without it none does), else its keys (see SequenceMeanings). Each
// part of an enabled track (its error string only when that is enabled too) whose meaning
// does not arrive on this layout as on the US layout gets the fewest keystrokes that type it
// here, and a record of it; every other part gets the keys of its meaning and no record, and
// the switches stay as they are. So adapting again to the same layout changes nothing, to
// another gives what adapting the original would, and to US gives the original keys back.
LayoutAdaptation AdaptToLayout(const ReaderSettings& settings, KeyboardLayout& layout,
                               const LayoutOpener& open = {});

// One line for the user: what was adjusted, or that nothing needed to be, and which parts
// cannot be made right and why.
std::string AdaptationAdvice(const LayoutAdaptation& adaptation);

}  // namespace stripe
