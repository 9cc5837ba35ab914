#pragma once

#include <emscripten/val.h>

#include <functional>
#include <string>
#include <vector>

#include "app/memo_key.h"
#include "app/window_table.h"

namespace stripe::web {

using CommandHandler = std::function<void(WindowCommand)>;
using EditHandler = std::function<void(const ControlEdit&)>;

// A window of the page, made from its table: a box of the table's size in the page, its menu
// bar, and every control in the table's order, which is also the Tab key's. The page's events
// come back here through the module's exports; what each one does is the handlers'.
class PageWindow {
 public:
  PageWindow(const WindowTable& table, CommandHandler onCommand, EditHandler onEdit = {});
  ~PageWindow();
  PageWindow(const PageWindow&) = delete;
  PageWindow& operator=(const PageWindow&) = delete;

  const WindowTable& Table() const { return table_; }
  // The element of a control by its role (RowOfRole).
  emscripten::val Of(ControlRole role, int slot = 0, int position = 0) const;
  emscripten::val Frame() const { return frame_; }
  // The element of a row: its input, for a check box.
  emscripten::val RowElement(std::size_t row) const;
  void SetBusy(bool busy);
  void Show(bool shown);
  void Focus(ControlRole role);

  // What the page's listeners report: a button or menu item's command, a box's edit.
  void Clicked(int row);
  void MenuChosen(int menu, int item);
  void Changed(int row, const std::string& text, bool ticked);
  // The window's Enter or Escape, where no control took it.
  void KeyCommand(bool escape);
  // Keys pressed in the window's memo go to `handler`, each read as the kit reads them.
  void TakeMemoKeys(std::function<void(const MemoKey&)> handler);
  void MemoKeyPressed(const MemoKey& key);

 private:
  const WindowTable& table_;
  CommandHandler onCommand_;
  EditHandler onEdit_;
  std::function<void(const MemoKey&)> onMemoKey_;
  int id_ = 0;
  emscripten::val frame_;
};

// The page window of an id the listeners were given; null for one gone.
PageWindow* PageWindowOf(int id);

}  // namespace stripe::web
