#include "app/preview_controller.h"

#include <algorithm>

#include "app/preview_cards.h"
#include "app/window_texts.h"
#include "core/typed_text.h"

namespace stripe {

PreviewController::PreviewController(PreviewView& view, KeyboardLayouts layouts,
                                     PreviewedSettings& settings)
    : view_(view),
      layouts_(std::move(layouts)),
      settings_(settings),
      switches_(layouts_.Watch ? layouts_.Watch() : nullptr) {}

void PreviewController::ReadNames() {
  entries_ = layouts_.Catalogue ? layouts_.Catalogue() : LayoutCatalogue{};
  std::string unused;
  if (auto active = switches_ ? switches_->OpenActive(unused) : nullptr) {
    // This computer's layout as the window's own keyboard is told it, opened already.
    if (entries_.empty() || !entries_.front().Current) entries_.insert(entries_.begin(), {});
    entries_.front() = {active->Name(), "", active->RecordedName(), true};
    // Listed once: an offered entry that is the one told goes.
    const std::string recorded = active->RecordedName();
    entries_.erase(std::remove_if(entries_.begin() + 1, entries_.end(),
                                  [&](const LayoutEntry& entry) {
                                    return !recorded.empty() && entry.Recorded == recorded;
                                  }),
                   entries_.end());
    open_ = std::move(active);
    openEntry_ = entries_.front();
  }
}

std::vector<std::string> PreviewController::ListedNames() const {
  std::vector<std::string> names;
  for (const LayoutEntry& entry : entries_) names.push_back(ListedName(entry));
  return names;
}

void PreviewController::Start() {
  ReadNames();
  view_.ShowLayouts(ListedNames(), entries_.empty() ? -1 : 0);
  Refresh();
}

void PreviewController::LayoutSwitched() {
  const int chosen = view_.ChosenLayout();
  // The first entry may keep its name (a keymap with no name of its own): opened again.
  if (chosen <= 0) {
    open_.reset();
    openEntry_.reset();
  }
  ReadNames();
  const int count = static_cast<int>(entries_.size());
  view_.ShowLayouts(ListedNames(), count == 0 ? -1 : std::clamp(chosen, 0, count - 1));
  Refresh();
}

void PreviewController::SwitchesTold() {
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
  }
  return open_.get();
}

const SequenceMeanings& PreviewController::Meanings(const ReaderSettings& settings) {
  if (!meanings_ || meanings_->Settings != settings) {
    meanings_ = KeptMeanings{settings, MeaningsOf(settings, layouts_.Open)};
  }
  return meanings_->Meanings;
}

const std::string& PreviewController::AdaptedAdvice(const ReaderSettings& settings,
                                                    KeyboardLayout& layout) {
  if (!adaptedAdvice_ || adaptedAdvice_->Settings != settings ||
      adaptedAdvice_->Layout != layout.Name()) {
    adaptedAdvice_ =
        KeptAdvice{settings, layout.Name(),
                   AdaptationAdvice(stripe::AdaptToLayout(settings, layout, layouts_.Open))};
  }
  return adaptedAdvice_->Advice;
}

bool PreviewController::JustAdjusted(const ReaderSettings& settings,
                                     const KeyboardLayout& layout) const {
  return lastAdjustment_ && lastAdjustment_->Settings == settings &&
         lastAdjustment_->Layout == layout.Name();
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
  const std::size_t chosen = static_cast<std::size_t>(view_.ChosenCard());
  const CardTracks card =
      TestCard(chosen < kPreviewCards.size() ? kPreviewCards[chosen].Mode : kPreviewCards[0].Mode);
  const TypedCard typed = TypeCard(settings, card, *layout);
  const SequenceMeanings& meanings = Meanings(settings);
  const bool justAdjusted = JustAdjusted(settings, *layout);
  if (const std::vector<std::string> adaptedTo = AdaptedLayouts(meanings); !adaptedTo.empty()) {
    // Adapted settings wait for what they mean, whenever they were adapted: now, or in the
    // file opened.
    const TypedCard wanted = TypeCard(MeantSettings(settings, meanings), card, *layout);
    view_.ShowReceived(PreviewText(typed, &wanted));
    std::string advice;
    const auto adaptedHere = [&](const std::string& name) {
      return name == layout->RecordedName() || name == layout->Name();
    };
    if (justAdjusted) {
      advice = lastAdjustment_->Advice;
    } else if (std::any_of(adaptedTo.begin(), adaptedTo.end(), adaptedHere)) {
      advice = AdaptedAdvice(settings, *layout);
    } else {
      for (const std::string& name : adaptedTo) advice += (advice.empty() ? "" : ", ") + name;
      advice = "Ajustado a outro layout: " + advice;
    }
    if (const std::string data = DataAdvice(typed); !data.empty()) advice += ". " + data;
    ShowAdvice(std::move(advice));
    return;
  }
  view_.ShowReceived(PreviewText(typed));
  std::string advice = justAdjusted ? lastAdjustment_->Advice : StartEndAdvice(typed);
  if (advice.empty() && typed.Differs()) {
    advice = "Neste layout, parte do cartão chega diferente do layout US";
  }
  ShowAdvice(std::move(advice));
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
    lastAdjustment_ = KeptAdvice{adapted.Settings, layout->Name(), AdaptationAdvice(adapted)};
    // The configurator shows the adjusted boxes and brings this preview up to date.
    settings_.ChangeSettings(adapted.Settings);
    return;
  }
  Refresh();
  // Nothing adapted, now or before: the advice says so.
  if (!JustAdjusted(current, *layout) && AdaptedLayouts(Meanings(current)).empty()) {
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

std::string PreviewText(const TypedCard& card, const TypedCard* wanted) {
  if (card.Tracks.empty()) return "Nenhuma trilha ligada para este cartão";
  std::string text;
  for (std::size_t i = 0; i < card.Tracks.size(); ++i) {
    const TypedTrack& track = card.Tracks[i];
    if (!text.empty()) text += "\n";
    text += "Trilha " + std::to_string(track.Track) + "\n";
    if (wanted && i < wanted->Tracks.size()) {
      text += "  esperado:  " + VisibleText(wanted->Tracks[i].Us()) + "\n";
    } else {
      text += "  layout US: " + VisibleText(track.Us()) + "\n";
    }
    text += "  recebido:  " + VisibleText(track.Received());
  }
  return text;
}

}  // namespace stripe
