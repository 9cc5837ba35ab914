#include "core/preview_report.h"

#include <algorithm>

#include "core/layout_adaptation.h"

namespace stripe {
namespace {

// The layout previewed, lent to the records that name it: one that no name opens (a custom
// keymap's) still checks them, and none is opened twice.
class LentLayout final : public KeyboardLayout {
 public:
  explicit LentLayout(KeyboardLayout& layout) : layout_(layout) {}
  std::string Name() const override { return layout_.Name(); }
  LayoutSource Source() const override { return layout_.Source(); }
  std::string RecordedName() const override { return layout_.RecordedName(); }
  void Reset() override { layout_.Reset(); }
  LayoutOutput Press(Keystroke key) override { return layout_.Press(key); }

 private:
  KeyboardLayout& layout_;
};

// Whether a record's layout name is the layout's: by the name files record, or its own.
bool IsNameOf(const std::string& name, const KeyboardLayout& layout) {
  return name == layout.RecordedName() || name == layout.Name();
}

// An opener that gives the layout previewed for its own names, and opens any other.
LayoutOpener LendingTheLayout(KeyboardLayout& layout, const LayoutOpener& open) {
  return [&layout, open](const std::string& name,
                         std::string& error) -> std::unique_ptr<KeyboardLayout> {
    if (IsNameOf(name, layout)) {
      return std::make_unique<LentLayout>(layout);
    }
    return open ? open(name, error) : nullptr;
  };
}

// For settings adapted to layouts: what adapting them to this one does (what was adapted,
// what cannot be), or the layouts they were adapted to.
std::string AdaptedAdvice(const ReaderSettings& settings,
                          const std::vector<std::string>& adaptedFor, KeyboardLayout& layout,
                          const LayoutOpener& open) {
  const auto here = [&](const std::string& name) { return IsNameOf(name, layout); };
  if (std::any_of(adaptedFor.begin(), adaptedFor.end(), here)) {
    return AdaptationAdvice(AdaptToLayout(settings, layout, open));
  }
  std::string names;
  for (const std::string& name : adaptedFor) names += (names.empty() ? "" : ", ") + name;
  return "Ajustado a outro layout: " + names;
}

}  // namespace

std::string CardReport::Line() const {
  if (Advice.empty()) return DataAdvice;
  if (DataAdvice.empty()) return Advice;
  return Advice + ". " + DataAdvice;
}

bool PreviewReport::Differs() const {
  return std::any_of(Cards.begin(), Cards.end(),
                     [](const CardReport& card) { return card.Differs; });
}

PreviewReport MakePreviewReport(const std::vector<PreviewedCard>& cards, KeyboardLayout& layout,
                                const LayoutOpener& opener) {
  const LayoutOpener open = LendingTheLayout(layout, opener);
  PreviewReport report{layout.Name(), layout.Source(), {}, {}};
  for (const PreviewedCard& card : cards) {
    const SequenceMeanings meanings = MeaningsOf(card.Settings, open);
    const std::vector<std::string> adaptedFor = AdaptedLayouts(meanings);
    for (const std::string& name : adaptedFor) {
      if (std::find(report.AdaptedFor.begin(), report.AdaptedFor.end(), name) ==
          report.AdaptedFor.end()) {
        report.AdaptedFor.push_back(name);
      }
    }
    const TypedCard typed = TypeCard(card.Settings, card.Tracks, layout);
    CardReport shown{card.Name, {}, false, {}, DataAdvice(typed)};
    // Adapted settings wait for what they mean, which the US layout types with the meaning's
    // keys; others for what the US layout types with their own.
    const TypedCard wanted =
        adaptedFor.empty() ? TypedCard{}
                           : TypeCard(MeantSettings(card.Settings, meanings), card.Tracks, layout);
    for (std::size_t i = 0; i < typed.Tracks.size(); ++i) {
      const TypedTrack& track = typed.Tracks[i];
      TrackReport entry{track, adaptedFor.empty() ? track.Us() : wanted.Tracks.at(i).Us(), false};
      entry.Differs = adaptedFor.empty() ? track.Differs() : entry.Wanted != track.Received();
      shown.Differs = shown.Differs || entry.Differs;
      shown.Tracks.push_back(std::move(entry));
    }
    shown.Advice = adaptedFor.empty() ? StartEndAdvice(typed)
                                      : AdaptedAdvice(card.Settings, adaptedFor, layout, open);
    // What arrives otherwise and neither line names (a separator): said at least so.
    if (shown.Line().empty() && shown.Differs) {
      shown.Advice = "Neste layout, parte do cartão chega diferente do layout US";
    }
    report.Cards.push_back(std::move(shown));
  }
  return report;
}

}  // namespace stripe
