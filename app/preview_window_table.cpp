/*
 * Describes the preview window as data: title, size, controls, and the command or role that ties a
 * control to the code behind it. Positions come from the shared places and the card captions from
 * the shared card list, so neither is written out here. The table is built on the first request,
 * and later requests get the same one.
 */
#include "app/preview_cards.h"
#include "app/preview_places.h"
#include "app/window_tables.h"

namespace stripe {
namespace {

namespace places = preview::places;

// Keeps the order of kPreviewCards, because the view reports the chosen card as an index into this
// box: 0 for the first caption, 1 for the second.
std::vector<std::string> CardCaptions() {
  std::vector<std::string> captions;
  for (const PreviewCardChoice& card : kPreviewCards) captions.emplace_back(card.Caption);
  return captions;
}

// In the order of the Tab key: the two choices, the adaptation to the layout chosen, what
// arrives, the advice, closing.
WindowTable MakePreviewTable() {
  WindowTable table;
  table.ObjectName = "FormPrevia";
  table.ClassName = "TFormPrevia";
  table.Title = "Prévia da leitura";
  table.ClientWidth = places::kClientWidth;
  table.ClientHeight = places::kClientHeight;
  table.FixedSize = true;
  table.EnterCommand = WindowCommand::ClosePreview;
  table.EscapeCommand = WindowCommand::ClosePreview;
  // Must match the Name of a row below; renaming that row means changing this too.
  table.FirstFocus = "LayoutBox";
  auto& rows = table.Controls;
  rows.push_back({.Caption = "Layout do teclado:", .Place = places::kLayoutCaption});
  // Has no Choices here, since the layouts are known only at run time and reach the box through
  // PreviewView::ShowLayouts. Both choice boxes send the same command, so a change in either takes
  // the same path.
  rows.push_back({.Name = "LayoutBox",
                  .Kind = ControlKind::ChoiceBox,
                  .Place = places::kLayoutBox,
                  .TabStop = true,
                  .Command = WindowCommand::PreviewChosen,
                  .Role = ControlRole::PreviewLayout});
  rows.push_back({.Caption = "Cartão de teste:", .Place = places::kCardCaption});
  rows.push_back({.Name = "CardBox",
                  .Kind = ControlKind::ChoiceBox,
                  .Place = places::kCardBox,
                  .TabStop = true,
                  .Command = WindowCommand::PreviewChosen,
                  .Role = ControlRole::PreviewCard,
                  .Choices = CardCaptions()});
  rows.push_back({.Name = "AdaptButton",
                  .Kind = ControlKind::Button,
                  .Caption = "&Ajustar ao layout",
                  .Place = places::kAdaptButton,
                  .TabStop = true,
                  .Command = WindowCommand::AdaptToLayout});
  rows.push_back({.Caption = "O aplicativo recebe:", .Place = places::kReceivedCaption});
  rows.push_back({.Name = "ReceivedText",
                  .Kind = ControlKind::TextView,
                  .Place = places::kReceivedText,
                  .TabStop = true,
                  .Font = ControlFont::Fixed,
                  .Role = ControlRole::PreviewText});
  // Wraps because the advice can fill the three lines its 42-pixel height allows.
  rows.push_back({.Name = "AdviceLabel",
                  .Kind = ControlKind::Label,
                  .Place = places::kAdvice,
                  .Role = ControlRole::PreviewAdvice,
                  .Wraps = true});
  rows.push_back({.Name = "CloseButton",
                  .Kind = ControlKind::Button,
                  .Caption = "&Fechar",
                  .Place = places::kCloseButton,
                  .TabStop = true,
                  .Command = WindowCommand::ClosePreview});
  return table;
}

}  // namespace

const WindowTable& PreviewWindowTable() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const WindowTable table = MakePreviewTable();
  return table;
}

}  // namespace stripe
