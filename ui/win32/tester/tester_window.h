#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "app/tester_controller.h"
#include "app/tester_view.h"
#include "core/notifier.h"
#include "core/reader_link.h"
#include "core/settings_location.h"
#include "core/sleeper.h"
#include "core/slot_grid.h"
#include "ui/win32/shared/check_boxes.h"
#include "ui/win32/shared/form_window.h"
#include "ui/win32/shared/named_controls.h"
#include "ui/win32/tester/reader_memo.h"

namespace stripe::win32::tester {

// The tester's window in plain Win32: two test buttons that program a preset and a memo in
// which the reader's lines are judged. Beneath the test group lies a settings panel that
// only shows settings files. What the buttons and the memo do is the controller's.
class TForm1 final : public FormWindow, public TesterView {
 public:
  TForm1(ReaderLink& link, Sleeper& sleeper, Notifier& notifier, SettingsPlaces settingsPlaces);
  ~TForm1() override;

  // The control of that object name ("Memo1", "code11", …); null when there is none.
  HWND Control(const std::string& name) const { return controls_.Find(name); }
  int ControlId(const std::string& name) const { return controls_.Id(name); }
  const ReaderMemo& MemoBox() const { return memo_; }
  const SwipeCheck& Check() const { return controller_.Check(); }

  SwipeMemo& Memo() override { return memo_; }
  void ClearMemo() override;
  void FocusMemo() override;
  void ShowPanelEntry(int slot, int position, const StoredKeystroke& entry) override;
  void ShowPanelEnableFlags(unsigned flags) override;
  void SetBusy(bool busy) override;

 private:
  static LRESULT CALLBACK GroupProc(HWND group, UINT message, WPARAM wParam, LPARAM lParam);
  void Command(int id, int notification) override;
  void CreatePanel();
  void CreatePanelGroup(HWND layer, std::size_t group);
  void CreateTestGroup();
  void CreatePanelButtons();

  void Button1Click();  // "Trilha 2"
  void Button5Click();  // "Trilha 1 e 2"
  void Button2Click();  // "Trilha 12" (covered panel)
  void Button4Click();  // "Trilha 2 vurt" (covered panel)
  void Memo1KeyPress(char key);

  HFONT dialogFont_ = nullptr;
  WNDPROC groupProc_ = nullptr;
  HWND focusWhenEnabled_ = nullptr;
  NamedControls controls_;
  ReaderMemo memo_;
  SlotGrid<HWND> ctrlBoxes_{};
  SlotGrid<HWND> shiftBoxes_{};
  SlotGrid<HWND> codeBoxes_{};
  EnableBoxes enableBoxes_{};
  TesterController controller_;
};

}  // namespace stripe::win32::tester
