#pragma once

#include <string>
#include <vector>

#include "core/key_adaptation.h"
#include "core/keyboard_layout.h"
#include "core/reader_settings.h"
#include "core/sequence_meaning.h"
#include "core/track_parts.h"

namespace stripe {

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

// One line for the user: what was adapted, or that nothing needed to be, and which parts
// cannot be made right and why.
std::string AdaptationAdvice(const LayoutAdaptation& adaptation);

}  // namespace stripe
