#include "app/preview_controller.h"

#include "core/typed_text.h"

namespace stripe {

PreviewController::PreviewController(PreviewView& view, KeyboardLayouts layouts,
                                     std::function<ReaderSettings()> settings)
    : view_(view), layouts_(std::move(layouts)), settings_(std::move(settings)) {}

void PreviewController::Start() {
  names_ = layouts_.Names ? layouts_.Names() : std::vector<std::string>{};
  view_.ShowLayouts(names_, names_.empty() ? -1 : 0);
  Refresh();
}

KeyboardLayout* PreviewController::ChosenLayout(std::string& error) {
  const int chosen = view_.ChosenLayout();
  if (chosen < 0 || chosen >= static_cast<int>(names_.size()) || !layouts_.Open) {
    error = "Nenhum layout de teclado";
    return nullptr;
  }
  const std::string& name = names_[static_cast<std::size_t>(chosen)];
  if (!open_ || openName_ != name) {
    open_ = layouts_.Open(name, error);
    openName_ = open_ ? name : std::string();
  }
  return open_.get();
}

void PreviewController::Refresh() {
  std::string error;
  KeyboardLayout* layout = ChosenLayout(error);
  if (!layout) {
    view_.ShowReceived("");
    view_.ShowAdvice(error);
    return;
  }
  const TestMode mode = view_.ChosenCard() == 1 ? tmTracks12 : tmTrack2;
  const TypedCard card = TypedText(settings_(), TestCard(mode), *layout);
  view_.ShowReceived(PreviewText(card));
  std::string advice = StartEndAdvice(card);
  if (advice.empty() && card.Differs()) {
    advice = "Neste layout, parte do cartão chega diferente do layout US";
  }
  view_.ShowAdvice(advice);
}

void PreviewController::Run(WindowCommand command) {
  switch (command) {
    case WindowCommand::PreviewChosen:
      Refresh();
      break;
    case WindowCommand::ClosePreview:
      view_.CloseWindow();
      break;
    default:
      break;
  }
}

std::string PreviewText(const TypedCard& card) {
  if (card.Tracks.empty()) return "Nenhuma trilha ligada para este cartão";
  std::string text;
  for (const TypedTrack& track : card.Tracks) {
    if (!text.empty()) text += "\n";
    text += "Trilha " + std::to_string(track.Track) + "\n";
    text += "  layout US: " + VisibleText(track.Us()) + "\n";
    text += "  recebido:  " + VisibleText(track.Received());
  }
  return text;
}

}  // namespace stripe
