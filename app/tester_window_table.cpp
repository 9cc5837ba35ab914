/*
 * Builds the table of the tester's window by appending rows to one list: the panel, the test group
 * over it, then the panel's buttons. A row names its parent by index in that list, so a group is
 * pushed before its children and rows may only be added at the end. Places are relative to the
 * parent, or to the client area where no parent is set.
 */
#include "app/control_places.h"
#include "app/tester_places.h"
#include "app/window_tables.h"
#include "app/window_texts.h"
#include "core/slot_grid.h"
#include "core/system_texts.h"

namespace stripe {
namespace {

namespace places = tester::places;

// The settings panel that the test group covers: per slot a caption, then per position its
// CTRL and SHIFT boxes and its code; then the switches.
void AppendPanel(std::vector<ControlRow>& rows) {
  for (const places::PanelGroup& entry : places::kPanelGroups) {
    // The size before the push is the index the group's row is about to get; its children store it
    // as their parent.
    const int group = static_cast<int>(rows.size());
    rows.push_back({.Name = entry.Name,
                    .Kind = ControlKind::Group,
                    .Caption = entry.Caption,
                    .Place = entry.Place});
    for (std::size_t row = 0; row < entry.Slots.size(); ++row) {
      // The slot comes from the group's own list, not from the row's number: the fourth row of
      // "Trilha 1" shows slot 7, and slot 4 opens the second group.
      const int slot = entry.Slots[row];
      // Row 2, counted from 0, starts at 16 + 2 * 56 = 128 within the group.
      const int rowTop = places::kRowTop + static_cast<int>(row) * places::kRowHeight;
      rows.push_back({.Caption = places::kRowCaptions[row],
                      .Place = {places::kColumnLeft, rowTop, 0, 0},
                      .Parent = group});
      for (int position = 1; position <= kPositionsPerSlot; ++position) {
        // Positions count from 1, hence the subtraction: position 1 starts at 8 and position 2 at
        // 8 + 112 = 120.
        const int cellLeft = places::kColumnLeft + (position - 1) * places::kColumnWidth;
        // Moves a box from cell to group coordinates and keeps its size: the CTRL box of position
        // 2 in row 1 lands at left 120 + 0, top 72 + 16 = 88.
        const auto inCell = [&](const Box& box) {
          return Box{cellLeft + box.Left, rowTop + box.Top, box.Width, box.Height};
        };
        // Role, slot and position together are the key by which RowOfRole finds a control, and it
        // stops at the first match, so no two entries may share all three.
        const auto entryRow = [&](const char* prefix, ControlKind kind, const char* caption,
                                  const Box& box, ControlRole role) {
          rows.push_back({.Name = PositionName(prefix, slot, position),
                          .Kind = kind,
                          .Caption = caption,
                          .Place = inCell(box),
                          .Parent = group,
                          .TabStop = true,
                          .Role = role,
                          .Slot = slot,
                          .Position = position});
        };
        entryRow("ctrl", ControlKind::CheckBox, "CTRL", places::kCtrlInCell, ControlRole::Ctrl);
        entryRow("shift", ControlKind::CheckBox, "SHIFT", places::kShiftInCell, ControlRole::Shift);
        // Only the corner of this box is used; with no size given, the label is as large as its
        // text.
        const Box label = inCell(places::kCodeLabelInCell);
        rows.push_back(
            {.Caption = "Código:", .Place = {label.Left, label.Top, 0, 0}, .Parent = group});
        // Has to be the last push of the cell, since the typing limit is then set through
        // rows.back().
        entryRow("code", ControlKind::CodeBox, "0", places::kCodeInCell, ControlRole::Code);
        // Typing stops at two characters; a longer name loaded from a file still shows whole.
        rows.back().TypingLimit = 2;
      }
    }
  }
  // These rows get no parent, so the switches stand in the client area and not in the last group.
  AppendSwitches(rows, places::kEnableBoxes);
}

// The test group, over the panel: the memo the reader types into and the two tests.
void AppendTestGroup(std::vector<ControlRow>& rows) {
  const int testGroup = static_cast<int>(rows.size());
  // Covers, not the order of rows, puts this group on top: the panel's buttons are appended after
  // it and still lie beneath, as its box reaches from 8,8 to 497,317.
  rows.push_back({.Name = "GroupBox1",
                  .Kind = ControlKind::Group,
                  .Caption = "Teste do Leitor Magnético USB ",
                  .Place = places::kTestGroup,
                  .Covers = true});
  // Starts disabled, with the opening text in it; the view's ClearMemo empties it and lets it take
  // keys when a test begins.
  rows.push_back({.Name = "Memo1",
                  .Kind = ControlKind::Memo,
                  .Caption = kInitialMemoText,
                  .Place = places::kMemo,
                  .Parent = testGroup,
                  .TabStop = true,
                  .Role = ControlRole::Memo,
                  .Disabled = true});
  // The place is relative to the test group, so the button stands at 167,283 in the client area.
  rows.push_back({.Name = "Button1",
                  .Kind = ControlKind::Button,
                  .Caption = "Trilha 2",
                  .Place = places::kTrack2Button,
                  .Parent = testGroup,
                  .TabStop = true,
                  .Command = WindowCommand::TestTrack2});
  rows.push_back({.Name = "Button5",
                  .Kind = ControlKind::Button,
                  .Caption = "Trilha 1 e 2",
                  .Place = places::kTracks12Button,
                  .Parent = testGroup,
                  .TabStop = true,
                  .Command = WindowCommand::TestTracks12});
}

// The panel's buttons that show its two files, and the label the test's progress reads.
void AppendPanelButtons(std::vector<ControlRow>& rows) {
  rows.push_back({.Name = "Button2",
                  .Kind = ControlKind::Button,
                  .Caption = "Trilha 12",
                  .Place = places::kPanelFileButton12,
                  .TabStop = true,
                  .Command = WindowCommand::ShowTracks12File});
  rows.push_back({.Name = "Button4",
                  .Kind = ControlKind::Button,
                  .Caption = "Trilha 2 vurt",
                  .Place = places::kPanelFileButton2,
                  .TabStop = true,
                  .Command = WindowCommand::ShowTrack2File});
  // The kind is left at its default, a label, and no role is set, so this row can be found by its
  // name but not by RowOfRole.
  rows.push_back({.Name = "Label33",
                  .Caption = kProgrammedText,
                  .Place = places::kHiddenLabel,
                  .Hidden = true});
}

// In the order of the Tab key: the covered panel first, then the test group, then the
// panel's buttons.
WindowTable MakeTesterTable() {
  WindowTable table;
  table.ObjectName = "Form1";
  table.ClassName = "TForm1";
  table.Title = kTesterTitle;
  table.ClientWidth = places::kClientWidth;
  table.ClientHeight = places::kClientHeight;
  AppendPanel(table.Controls);
  AppendTestGroup(table.Controls);
  AppendPanelButtons(table.Controls);
  return table;
}

}  // namespace

const WindowTable& TesterWindowTable() {
  // Built on the first call and kept until the program ends, so references to its rows stay valid.
  static const WindowTable table = MakeTesterTable();
  return table;
}

}  // namespace stripe
