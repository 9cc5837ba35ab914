#include "app/preview_controller.h"

#include <algorithm>

#include "app/preview_cards.h"
#include "app/window_texts.h"
#include "core/card_tracks.h"
#include "core/visible_text.h"

namespace stripe {

PreviewController::PreviewController(PreviewView& view, KeyboardLayouts layouts,
                                     PreviewedSettings& settings)
    : view_(view),
      layouts_(std::move(layouts)),
      settings_(settings),
      switches_(layouts_.Watch ? layouts_.Watch() : nullptr) {}

void PreviewController::ReadCatalogue() {
  entries_ = layouts_.Catalogue ? layouts_.Catalogue() : LayoutCatalogue{};
  std::string unused;
  if (auto active = switches_ ? switches_->OpenActive(unused) : nullptr) {
    // This computer's layout as the window's own keyboard is told it, opened already, in
    // place of the one read; listed once, as every catalogue lists a layout.
    const bool read = !entries_.empty() && entries_.front().Current;
    const LayoutCatalogue others(entries_.begin() + (read ? 1 : 0), entries_.end());
    entries_ = ListedLayouts(others, {active->Name(), "", active->RecordedName(), true});
    open_ = std::move(active);
    openEntry_ = entries_.front();
    report_.reset();
  }
}

std::vector<std::string> PreviewController::ListedNames() const {
  std::vector<std::string> names;
  for (const LayoutEntry& entry : entries_) names.push_back(ListedName(entry));
  return names;
}

void PreviewController::Start() {
  if (switches_) view_.FollowSwitches(switches_->Descriptor(), [this] { ReadSwitches(); });
  ReadCatalogue();
  view_.ShowLayouts(ListedNames(), entries_.empty() ? -1 : 0);
  Refresh();
}

void PreviewController::LayoutSwitched() {
  const int chosen = view_.ChosenLayout();
  // The first entry may keep its name (a keymap with no name of its own): opened again.
  if (chosen <= 0) {
    open_.reset();
    openEntry_.reset();
    report_.reset();
  }
  ReadCatalogue();
  const int count = static_cast<int>(entries_.size());
  view_.ShowLayouts(ListedNames(), count == 0 ? -1 : std::clamp(chosen, 0, count - 1));
  Refresh();
}

void PreviewController::ReadSwitches() {
  if (switches_ && switches_->Switched()) LayoutSwitched();
}

KeyboardLayout* PreviewController::ChosenLayout(std::string& error) {
  const int chosen = view_.ChosenLayout();
  if (chosen < 0 || chosen >= static_cast<int>(entries_.size()) || !layouts_.Open) {
    error = "Nenhum layout de teclado";
    return nullptr;
  }
  const LayoutEntry& entry = entries_[static_cast<std::size_t>(chosen)];
  if (!open_ || openEntry_ != entry) {
    open_ = layouts_.Open(entry.Key, error);
    openEntry_ = open_ ? std::optional<LayoutEntry>(entry) : std::nullopt;
    report_.reset();
  }
  return open_.get();
}

const PreviewReport& PreviewController::Report(const ReaderSettings& settings,
                                               KeyboardLayout& layout, int card) {
  // The layout is the one open: a report is dropped whenever another is opened.
  if (!report_ || report_->Settings != settings || report_->Card != card) {
    const std::size_t chosen = static_cast<std::size_t>(card);
    const TestMode mode =
        chosen < kPreviewCards.size() ? kPreviewCards[chosen].Mode : kPreviewCards[0].Mode;
    report_ = KeptReport{
        settings, card, MakePreviewReport({{"", TestCard(mode), settings}}, layout, layouts_.Open)};
  }
  return report_->Report;
}

bool PreviewController::JustAdapted(const ReaderSettings& settings,
                                    const KeyboardLayout& layout) const {
  return lastAdaptation_ && lastAdaptation_->Settings == settings &&
         lastAdaptation_->Layout == layout.Name();
}

void PreviewController::Refresh() {
  std::string error;
  KeyboardLayout* layout = ChosenLayout(error);
  if (!layout) {
    view_.ShowReceived("");
    view_.ShowAdvice(error);
    return;
  }
  const ReaderSettings& settings = settings_.Settings();
  const PreviewReport& report = Report(settings, *layout, view_.ChosenCard());
  const CardReport& card = report.Cards.front();
  view_.ShowReceived(PreviewText(card, report.Adapted()));
  if (JustAdapted(settings, *layout)) {
    CardReport adapted = card;
    adapted.Advice = lastAdaptation_->Advice;
    ShowAdvice(adapted.Line());
  } else {
    ShowAdvice(card.Line());
  }
}

void PreviewController::ShowAdvice(std::string advice) {
  // A box whose text names no key types nothing, on every layout: said after the rest.
  for (const std::string& slip : settings_.UnknownKeyNames()) {
    advice += (advice.empty() ? "" : ". ") + slip;
  }
  view_.ShowAdvice(advice);
}

void PreviewController::AdaptToLayout() {
  std::string error;
  KeyboardLayout* layout = ChosenLayout(error);
  if (!layout) {
    view_.ShowAdvice(error);
    return;
  }
  const ReaderSettings current = settings_.Settings();
  // What the settings mean is adapted, not their keys: the keys put in before type the
  // wanted text only on the layout they were found for.
  const LayoutAdaptation adapted = stripe::AdaptToLayout(current, *layout, layouts_.Open);
  if (adapted.Settings != current) {
    lastAdaptation_ = KeptAdvice{adapted.Settings, layout->Name(), AdaptationAdvice(adapted)};
    // The configurator shows the adapted boxes and brings this preview up to date.
    settings_.ChangeSettings(adapted.Settings);
    return;
  }
  Refresh();
  // Nothing adapted, now or before: the advice says so.
  if (!JustAdapted(current, *layout) && !Report(current, *layout, view_.ChosenCard()).Adapted()) {
    view_.ShowAdvice(AdaptationAdvice(adapted));
  }
}

void PreviewController::Run(WindowCommand command) {
  switch (command) {
    case WindowCommand::PreviewChosen:
      Refresh();
      break;
    case WindowCommand::AdaptToLayout:
      AdaptToLayout();
      break;
    case WindowCommand::ClosePreview:
      view_.CloseWindow();
      break;
    default:
      break;
  }
}

std::string ListedName(const LayoutEntry& entry) {
  return entry.Current ? entry.Shown + " " + kThisComputersLayout : entry.Shown;
}

std::string PreviewText(const CardReport& card, bool adapted) {
  if (card.Tracks.empty()) return "Nenhuma trilha ligada para este cartão";
  std::string text;
  for (const TrackReport& track : card.Tracks) {
    if (!text.empty()) text += "\n";
    text += "Trilha " + std::to_string(track.Typed.Track) + "\n";
    text += (adapted ? "  esperado:  " : "  layout US: ") + VisibleText(track.Wanted) + "\n";
    text += "  recebido:  " + VisibleText(track.Typed.Received());
  }
  return text;
}

}  // namespace stripe
