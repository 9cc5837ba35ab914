#pragma once

#include <QWidget>

#include "app/tester_controller.h"
#include "app/tester_view.h"
#include "core/notifier.h"
#include "core/reader_link.h"
#include "core/settings_location.h"
#include "core/sleeper.h"
#include "core/swipe_check.h"
#include "ui/qt/shared/busy_cursor.h"
#include "ui/qt/shared/reader_memo.h"
#include "ui/qt/shared/window_builder.h"

namespace stripe::tester {

// The tester's window, drawn with Qt from its table: two test buttons that program a preset
// and a memo in which the reader's lines are judged. Beneath the test group lies a settings
// panel that only shows settings files. What the buttons and the memo do is the
// controller's.
class TesterWindow : public QWidget, public TesterView {
  Q_OBJECT

 public:
  TesterWindow(ReaderLink& link, Sleeper& sleeper, Notifier& notifier,
               SettingsPlaces settingsPlaces, QWidget* parent = nullptr);

  TesterController& Controller() { return controller_; }
  const SwipeCheck& Check() const { return controller_.Check(); }

  SwipeMemo& Memo() override { return *memo_; }
  void ClearMemo() override;
  void FocusMemo() override;
  void InsertTyped(char32_t character) override;
  void ShowPanelEntry(int slot, int position, const StoredKeystroke& entry) override;
  void ShowPanelSwitch(int bit, bool ticked) override;
  void SetBusy(bool busy) override { busy_.Set(busy); }

 private:
  TesterController controller_;
  qt::BusyCursorSwitch busy_;
  qt::BuiltControls controls_;
  qt::ReaderMemo* memo_ = nullptr;
};

}  // namespace stripe::tester
