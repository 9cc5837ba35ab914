#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "app/tester_controller.h"
#include "app/tester_view.h"
#include "core/notifier.h"
#include "core/reader_link.h"
#include "core/reader_settings.h"
#include "core/settings_location.h"
#include "core/sleeper.h"
#include "core/swipe_check.h"
#include "ui/qt/shared/busy_cursor.h"
#include "ui/qt/shared/enable_boxes.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace stripe::tester {

class CodeBox;
class ReaderMemo;

// The tester's window: two test buttons that program a preset and a memo in which the
// reader's lines are judged. Beneath the test group lies a settings panel that only shows
// settings files; nothing reads it back. What the buttons and the memo do is the controller's.
class TForm1 : public QWidget, public TesterView {
  Q_OBJECT

 public:
  TForm1(ReaderLink& link, Sleeper& sleeper, Notifier& notifier, SettingsPlaces settingsPlaces,
         QWidget* parent = nullptr);

  void LoadPanelSettings(const std::filesystem::path& path) { controller_.LoadPanelSettings(path); }
  const SwipeCheck& Check() const { return controller_.Check(); }

  SwipeMemo& Memo() override;
  void ClearMemo() override;
  void FocusMemo() override;
  void ShowPanelEntry(int slot, int position, const StoredKeystroke& entry) override;
  void ShowPanelEnableFlags(unsigned flags) override;
  void SetBusy(bool busy) override { busy_.Set(busy); }

 private slots:
  void Button1Click();  // "Trilha 2"
  void Button5Click();  // "Trilha 1 e 2"
  void Button2Click();  // "Trilha 12" (covered panel)
  void Button4Click();  // "Trilha 2 vurt" (covered panel)

 private:
  void createPanel();
  void createPanelGroup(std::size_t group);
  void createTestGroup();
  void createPanelButtons();
  void Memo1KeyPress(char key);  // each character typed into Memo1

  TesterController controller_;
  gui::BusyCursorSwitch busy_;

  ReaderMemo* memo_ = nullptr;
  QGroupBox* testGroup_ = nullptr;
  SlotGrid<QCheckBox*> ctrlBoxes_{};
  SlotGrid<QCheckBox*> shiftBoxes_{};
  SlotGrid<CodeBox*> codeBoxes_{};
  gui::EnableBoxes enableBoxes_{};
};

}  // namespace stripe::tester
