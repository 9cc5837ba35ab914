#include "app/window_tables.h"

namespace stripe {
namespace {

// In the order of the Tab key: the two choices, the adjustment to the layout chosen, what
// arrives, the advice, closing.
WindowTable MakePreviewTable() {
  WindowTable table;
  table.ObjectName = "FormPrevia";
  table.ClassName = "TFormPrevia";
  table.Title = "Prévia da leitura";
  table.ClientWidth = 560;
  table.ClientHeight = 255;
  table.FixedSize = true;
  table.EnterCommand = WindowCommand::ClosePreview;
  auto& rows = table.Controls;
  rows.push_back({.Caption = "Layout do teclado:", .Place = {8, 12, 0, 0}});
  rows.push_back({.Name = "LayoutBox",
                  .Kind = ControlKind::ChoiceBox,
                  .Place = {112, 8, 180, 21},
                  .TabStop = true,
                  .Command = WindowCommand::PreviewChosen,
                  .Role = ControlRole::PreviewLayout});
  rows.push_back({.Caption = "Cartão de teste:", .Place = {312, 12, 0, 0}});
  rows.push_back({.Name = "CardBox",
                  .Kind = ControlKind::ChoiceBox,
                  .Place = {408, 8, 144, 21},
                  .TabStop = true,
                  .Command = WindowCommand::PreviewChosen,
                  .Role = ControlRole::PreviewCard,
                  .Choices = {"Trilha 2", "Trilha 1 e 2"}});
  rows.push_back({.Name = "AdjustButton",
                  .Kind = ControlKind::Button,
                  .Caption = "&Ajustar ao layout",
                  .Place = {8, 222, 121, 25},
                  .TabStop = true,
                  .Command = WindowCommand::AdjustToLayout});
  rows.push_back({.Caption = "O aplicativo recebe:", .Place = {8, 40, 0, 0}});
  rows.push_back({.Name = "ReceivedText",
                  .Kind = ControlKind::TextView,
                  .Place = {8, 58, 544, 112},
                  .TabStop = true,
                  .Font = ControlFont::Fixed,
                  .Role = ControlRole::PreviewText});
  rows.push_back({.Name = "AdviceLabel",
                  .Kind = ControlKind::Label,
                  .Place = {8, 176, 544, 42},
                  .Role = ControlRole::PreviewAdvice,
                  .Wraps = true});
  rows.push_back({.Name = "CloseButton",
                  .Kind = ControlKind::Button,
                  .Caption = "&Fechar",
                  .Place = {477, 222, 75, 25},
                  .TabStop = true,
                  .Command = WindowCommand::ClosePreview});
  return table;
}

}  // namespace

const WindowTable& PreviewWindowTable() {
  static const WindowTable table = MakePreviewTable();
  return table;
}

}  // namespace stripe
