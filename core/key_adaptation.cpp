#include "core/key_adaptation.h"

#include <algorithm>
#include <optional>

#include "core/layout_keys.h"
#include "core/track_parts.h"
#include "core/us_keyboard.h"
#include "core/visible_text.h"

namespace stripe {
namespace {

// Whether the reader types the slot: its track is on and, for an error string, so is that.
bool SlotTyped(int slot, const ReaderSettings& settings) {
  const int track = TrackOfSlot(slot);
  return PartOfSlot(slot) == TrackPart::ErrorString ? ErrorStringOn(settings, track)
                                                    : TrackOn(settings, track);
}

struct Typed {
  std::string Text;
  bool DeadPending = false;
};

// What the layout makes of a slot's keystrokes typed from a fresh start.
Typed TypeSlot(const KeySequence& keys, KeyboardLayout& layout) {
  Typed typed;
  layout.Reset();
  for (const Keystroke& key : keys) {
    if (key.Usage == 0) continue;
    const LayoutOutput out = layout.Press(key);
    typed.Text += out.Text;
    typed.DeadPending = out.Dead;
  }
  layout.Reset();
  return typed;
}

PartAdaptation AdaptPart(int slot, const KeySequence& keys, KeyboardLayout& layout,
                         const LayoutKeys& finder) {
  PartAdaptation part{slot, keys, keys};
  bool textless = false;
  part.Us = UsText(keys, &textless);
  const Typed now = TypeSlot(keys, layout);
  part.Received = now.Text;
  if (now.Text == part.Us && !now.DeadPending) return part;
  if (textless) {
    part.Outcome = PartOutcome::CannotType;
    part.Why = PartAdaptation::Obstacle::KeyWithoutText;
    return part;
  }
  const LayoutKeys::Found found = finder.Find(part.Us);
  if (!found.Typed()) {
    part.Outcome = PartOutcome::CannotType;
    part.Why = found.TooMany ? PartAdaptation::Obstacle::TooManyKeys
                             : PartAdaptation::Obstacle::Untypeable;
    part.Untypeable = found.Untypeable;
    if (part.Untypeable.empty() && !found.TooMany) part.Untypeable.push_back(part.Us);
    return part;
  }
  part.After = KeySequence{};
  std::copy(found.Keys.begin(), found.Keys.end(), part.After.begin());
  part.Received = TypeSlot(part.After, layout).Text;
  part.Outcome = PartOutcome::Adapted;
  return part;
}

}  // namespace

std::string ObstacleText(const PartAdaptation& part, Translate translate) {
  switch (part.Why) {
    case PartAdaptation::Obstacle::KeyWithoutText:
      return translate("it has a key that types no text (F1 to F12), which is not adapted");
    case PartAdaptation::Obstacle::TooManyKeys:
      return Fill(translate("{1} takes more than three keystrokes on this layout"),
                  {QuotedText(part.Us)});
    case PartAdaptation::Obstacle::Untypeable: {
      std::string words;
      for (const std::string& character : part.Untypeable) {
        words += (words.empty() ? "" : "; ") +
                 Fill(translate("{1} cannot be typed on this layout with the reader's keys"),
                      {QuotedText(character)});
      }
      return words;
    }
    case PartAdaptation::Obstacle::None:
      break;
  }
  return {};
}

std::vector<PartAdaptation> AdaptKeys(const ReaderSettings& settings, KeyboardLayout& layout) {
  std::vector<PartAdaptation> parts;
  std::optional<LayoutKeys> finder;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const KeySequence& keys = settings.Slot(slot);
    const bool empty =
        std::all_of(keys.begin(), keys.end(), [](const Keystroke& key) { return key.Usage == 0; });
    if (empty || !SlotTyped(slot, settings)) continue;
    // Asking the layout for every key the reader has takes a moment: only when needed.
    if (!finder) finder.emplace(layout);
    parts.push_back(AdaptPart(slot, keys, layout, *finder));
  }
  return parts;
}

}  // namespace stripe
