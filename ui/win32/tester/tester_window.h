#pragma once

#include <windows.h>

#include "app/tester_controller.h"
#include "app/tester_view.h"
#include "core/notifier.h"
#include "core/reader_link.h"
#include "core/settings_location.h"
#include "core/sleeper.h"
#include "ui/win32/shared/reader_memo.h"
#include "ui/win32/shared/table_window.h"

namespace stripe::win32::tester {

// The tester's window in plain Win32, built from its table: two test buttons that program a
// preset and a memo in which the reader's lines are judged. Beneath the test group lies a
// settings panel that only shows settings files. What the buttons and the memo do is the
// controller's.
class TesterWindow final : public TableWindow, public TesterView {
 public:
  TesterWindow(ReaderLink& link, Sleeper& sleeper, Notifier& notifier,
               SettingsPlaces settingsPlaces, DpiAnswers dpi = SystemDpiAnswers());
  ~TesterWindow() override;

  TesterController& Controller() { return controller_; }
  const ReaderMemo& MemoBox() const { return memo_; }
  const SwipeCheck& Check() const { return controller_.Check(); }

  SwipeMemo& Memo() override { return memo_; }
  void ClearMemo() override;
  void FocusMemo() override;
  void InsertTyped(char32_t character) override { memo_.InsertTyped(character); }
  void ShowPanelEntry(int slot, int position, const StoredKeystroke& entry) override;
  void ShowPanelSwitch(int bit, bool ticked) override;
  void SetBusy(bool busy) override;

 private:
  void Run(WindowCommand command) override { controller_.Run(command); }

  HWND focusWhenEnabled_ = nullptr;
  ReaderMemo memo_;
  TesterController controller_;
};

}  // namespace stripe::win32::tester
