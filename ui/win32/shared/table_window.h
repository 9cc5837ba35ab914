#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/window_table.h"
#include "ui/win32/shared/accessible_namer.h"
#include "ui/win32/shared/dpi.h"
#include "ui/win32/shared/form_window.h"
#include "ui/win32/shared/key_boxes.h"

namespace stripe::win32 {

// The command ID of a menu item, by its object name: far from the dialog's own IDs (IDOK is
// 1, IDCANCEL 2, …, which the dialog navigation sends for Enter and Escape) and from the
// controls'. 0 when the table has no such item.
int MenuItemId(const WindowTable& table, const std::string& name);

// A program's main window, built from its table: every row a control, created in the
// table's order (which Win32 also takes as the Tab key's), with a control ID from its row.
// Each button and menu item raises its row's command, and each choice box its command when
// the user changes its choice; a key box, CTRL box or switch the user changes is an edit.
class TableWindow : public FormWindow {
 public:
  // The control of that object name ("Ccode11", "Button1", …); null when there is none.
  HWND Control(const std::string& name) const;
  // Its control ID; 0 when the table has no such name.
  int ControlId(const std::string& name) const;
  // The control of a row of the table, by the row's index (a caption has no name to find it
  // by).
  HWND ControlOfRow(std::size_t row) const { return rows_.at(row); }
  // The tool tips that give each key box's whole name (none in a window without key boxes).
  HWND NameTips() const;
  // The DPI the window is drawn at.
  int Dpi() const { return dpi_; }
  // Shows the window, in front, with the focus where its table puts it first.
  void ShowInFront() const;
  int MenuItemId(const std::string& name) const { return win32::MenuItemId(table_, name); }
  // Hands every control's accessible name and description, as the window's table gives them,
  // to `namer`: the system's when the window is made.
  void NameControls(AccessibleNamer& namer) const;

 protected:
  // With `owner`, a window of the program other than its main one (see FormWindow).
  explicit TableWindow(const WindowTable& table, HWND owner = nullptr,
                       DpiAnswers answers = SystemDpiAnswers());
  ~TableWindow() override;

  // The control of a role (see RowOfRole).
  HWND ControlOf(ControlRole role, int slot = 0, int position = 0) const {
    return rows_.at(RowOfRole(table_, role, slot, position));
  }
  virtual void Run(WindowCommand command) = 0;
  // Moved to a monitor of another DPI (or told so by a test): every control placed and its
  // font made again for `dpi`, and the frame where Windows suggests.
  void DpiChanged(int dpi, const RECT& suggested) override;
  // Enter clicks the focused push button, as on the forms; elsewhere Enter and Escape do what
  // the window's table says.
  void EnterOrEscape(bool enter) override;
  // The user changed a box whose changes are edits of the settings (see IsSettingsEdit); the
  // program's own changes to it are not told.
  virtual void Edited(const ControlEdit&) {}
  // The key box's tool tip says its name as it now stands.
  void ShowWholeName(HWND key) const;

 private:
  void Command(int id, int notification) override;
  void CreateMenuBar();
  void CreateControls();
  HWND CreateControl(const ControlRow& row, HWND parent, DWORD extraStyle);
  // What a control holds once made: a list's entries, a field's limit, a picture.
  void FillControl(const ControlRow& row, HWND control);
  void MakeFonts();
  HFONT FontOfRow(const ControlRow& row) const;
  // Where a row's control stands at the window's DPI, within its parent.
  Box PlaceOf(const ControlRow& row) const;
  void FitLayer();
  // The window's frame around its table's client area at `dpi`.
  RECT FrameAt(int dpi) const;
  void ShowImage(const ControlRow& row, HWND control);

  const WindowTable& table_;
  int dpi_ = 96;
  HWND layer_ = nullptr;                // holds the controls a covering one lies over, if any
  std::array<HFONT, 3> fonts_{};        // by ControlFont: Dialog, Emphasis, Fixed
  std::vector<HBITMAP> images_;         // each row's picture at the DPI shown, if any
  std::vector<HWND> rows_;              // each row's control
  std::unique_ptr<KeyBoxes> keyBoxes_;  // made with the controls
  // Kept while the window lives: the names it holds go with it.
  std::unique_ptr<AccessibleNamer> namer_;
};

}  // namespace stripe::win32
