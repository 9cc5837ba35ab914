#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/window_table.h"
#include "ui/qt/shared/code_box.h"
#include "ui/qt/shared/reader_memo.h"

namespace stripe::qt {

// The widgets made from a window's table, by row; a window finds the one of a role through
// the table (RowOfRole).
struct BuiltControls {
  const WindowTable* Table = nullptr;
  std::vector<QWidget*> Rows;

  template <typename Widget>
  Widget* Of(ControlRole role, int slot = 0, int position = 0) const {
    return static_cast<Widget*>(Rows.at(RowOfRole(*Table, role, slot, position)));
  }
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
