#include "app/configurator_places.h"
#include "app/control_places.h"
#include "app/window_tables.h"
#include "app/window_texts.h"
#include "core/slot_grid.h"

namespace stripe {
namespace {

namespace places = configurator::places;

// A track's frame: per slot, its caption, and per position a "Código:" caption, the key box
// and its CTRL box.
void AppendTrackFrame(std::vector<ControlRow>& rows, const places::TrackFrame& frame) {
  const int group = static_cast<int>(rows.size());
  rows.push_back({.Name = frame.Name,
                  .Kind = ControlKind::Group,
                  .Caption = frame.Caption,
                  .Place = frame.Place});
  // The places are the client area's; a frame's controls stand in the frame's.
  const auto inFrame = [&](int left, int top, int width, int height) {
    return Box{left - frame.Place.Left, top - frame.Place.Top, width, height};
  };
  for (std::size_t row = 0; row < frame.Slots.size(); ++row) {
    const int slot = frame.Slots[row];
    rows.push_back({.Caption = places::kRowCaptions[row],
                    .Place = inFrame(frame.RowLabelLeft, places::kRowLabelTop[row], 0, 0),
                    .Parent = group});
    for (int position = 1; position <= kPositionsPerSlot; ++position) {
      const std::size_t column = OneBasedIndex(position);
      rows.push_back(
          {.Caption = "Código:",
           .Place = inFrame(frame.CodeLabelLeft[column], places::kCodeLabelTop[row], 0, 0),
           .Parent = group});
      // The key box first: where the CTRL box's edge meets it, the key box stays whole.
      rows.push_back({.Name = PositionName("Ccode", slot, position),
                      .Kind = ControlKind::KeyBox,
                      .Place = inFrame(frame.KeyLeft[column], places::kBoxTop[row],
                                       places::kKeyWidth, places::kKeyHeight),
                      .Parent = group,
                      .TabStop = true,
                      .Role = ControlRole::Key,
                      .Slot = slot,
                      .Position = position});
      rows.push_back({.Name = PositionName("ctrl", slot, position),
                      .Kind = ControlKind::CheckBox,
                      .Caption = "CTRL",
                      .Place = inFrame(frame.CtrlLeft[column], places::kBoxTop[row],
                                       places::kCtrlWidth, places::kCtrlHeight),
                      .Parent = group,
                      .Role = ControlRole::Ctrl,
                      .Slot = slot,
                      .Position = position});
    }
  }
}

// In the order of the Tab key: the key boxes of each frame row by row, track 1 first, then
// the switches, then the button.
WindowTable MakeConfiguratorTable() {
  WindowTable table;
  table.ObjectName = "Form1";
  table.ClassName = "TForm1";
  table.Title = kConfiguratorTitle;
  table.ClientWidth = places::kClientWidth;
  table.ClientHeight = places::kClientHeight;
  table.FixedSize = true;
  table.Place = ScreenPoint{places::kWindowLeft, places::kWindowTop};
  table.MenuBarName = "MainMenu1";
  table.Menus = {
      {"Arquivo1",
       "&Arquivo",
       {{"Abrir1", "A&brir", WindowCommand::OpenSettings},
        {"Salvar1", "&Salvar", WindowCommand::SaveSettings},
        {"N1", "", WindowCommand::None},
        {"Sair1", "Sai&r", WindowCommand::Exit}}},
      {"Exibir1", "&Exibir", {{"Previa1", "&Prévia da leitura...", WindowCommand::ShowPreview}}}};

  auto& rows = table.Controls;
  for (const places::TrackFrame& frame : places::kTrackFrames) AppendTrackFrame(rows, frame);
  AppendSwitches(rows, places::kEnableBoxes);
  rows.push_back({.Name = "Button1",
                  .Kind = ControlKind::Button,
                  .Caption = "&Programar",
                  .Place = places::kProgramButton,
                  .TabStop = true,
                  .Font = ControlFont::Emphasis,
                  .Command = WindowCommand::Program});
  rows.push_back(
      {.Name = "Image1", .Kind = ControlKind::Image, .Place = places::kLogo, .Image = "logo"});
  return table;
}

}  // namespace

const WindowTable& ConfiguratorWindowTable() {
  static const WindowTable table = MakeConfiguratorTable();
  return table;
}

}  // namespace stripe
