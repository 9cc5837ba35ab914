#include "core/layout_adaptation.h"

#include "core/portuguese.h"

#include <algorithm>

#include "core/track_parts.h"

namespace stripe {

bool LayoutAdaptation::Changed() const {
  return std::any_of(Parts.begin(), Parts.end(),
                     [](const PartAdaptation& part) { return part.KeysChanged(); });
}

bool LayoutAdaptation::AllRight() const {
  return std::none_of(Parts.begin(), Parts.end(), [](const PartAdaptation& part) {
    return part.Outcome == PartOutcome::CannotType;
  });
}

LayoutAdaptation AdaptToLayout(const ReaderSettings& settings, KeyboardLayout& layout,
                               const LayoutOpener& open) {
  const ReaderSettings meant = MeantSettings(settings, MeaningsOf(settings, open));
  LayoutAdaptation adaptation{layout.Name(), meant, meant, AdaptKeys(meant, layout)};
  for (PartAdaptation& part : adaptation.Parts) {
    adaptation.Settings.Slot(part.Slot) = part.After;
    part.Held = settings.Slot(part.Slot);
    if (part.Outcome == PartOutcome::Adapted) {
      adaptation.Settings.Records[OneBasedIndex(part.Slot)] =
          SequenceRecord{part.Us, layout.RecordedName()};
    }
  }
  return adaptation;
}

std::string AdaptationAdvice(const LayoutAdaptation& adaptation) {
  std::string adapted;
  std::string problems;
  for (const PartAdaptation& part : adaptation.Parts) {
    if (part.AdaptedHere()) adapted += (adapted.empty() ? "" : "; ") + PartName(part.Slot);
    if (part.Outcome == PartOutcome::CannotType) {
      problems += (problems.empty() ? "" : "; ") + PartName(part.Slot) + ": " +
                  ObstacleText(part, Portuguese);
    }
  }
  std::string advice;
  if (!adapted.empty()) {
    advice = "Ajustado ao layout " + adaptation.Layout + ": " + adapted;
  } else if (problems.empty()) {
    advice = "Nada a ajustar: neste layout as sequências já chegam como no layout US";
  }
  if (!problems.empty()) {
    advice += (advice.empty() ? "Não ajustado: " : ". Não ajustado: ") + problems;
  }
  return advice;
}

}  // namespace stripe
