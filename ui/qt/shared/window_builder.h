#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "app/switches.h"
#include "app/window_table.h"
#include "core/slot_grid.h"
#include "ui/qt/shared/code_box.h"
#include "ui/qt/shared/reader_memo.h"

namespace stripe::qt {

// The widgets made from a window's table: each row's, and those that show the settings by
// their role.
struct BuiltControls {
  std::vector<QWidget*> Rows;  // by row
  SlotGrid<QComboBox*> Keys{};
  SlotGrid<QCheckBox*> Ctrls{};
  SlotGrid<QCheckBox*> Shifts{};
  SlotGrid<CodeBox*> Codes{};
  std::array<QCheckBox*, kSwitchCount> Switches{};
  ReaderMemo* Memo = nullptr;
  QComboBox* LayoutChoice = nullptr;
  QComboBox* CardChoice = nullptr;
  QPlainTextEdit* Received = nullptr;
  QLabel* Advice = nullptr;
};

using CommandHandler = std::function<void(WindowCommand)>;
using EditHandler = std::function<void(const ControlEdit&)>;

// Makes every control of the table on `client`, in the table's order, which is also the Tab
// key's; each button, and each choice box when its choice changes, calls `onCommand` with its
// command; a box whose changes are edits of the settings calls `onEdit` with what it holds
// (the program fills such boxes with their signals blocked).
BuiltControls BuildControls(const WindowTable& table, QWidget* client,
                            const CommandHandler& onCommand, const EditHandler& onEdit = {});
// Fills the menu bar with the table's menus; each item calls `onCommand` with its command.
void BuildMenus(const WindowTable& table, QMenuBar* bar, const CommandHandler& onCommand);
// Names and titles the window as its table says, in the dialog font; first, so that its
// controls are made and measured in that font.
void NameWindow(const WindowTable& table, QWidget* window);
// Sizes and places the window as its table says, once it has its controls; `bar` is its
// menu bar, if it has one.
void PlaceWindow(const WindowTable& table, QWidget* window, QMenuBar* bar);

}  // namespace stripe::qt
