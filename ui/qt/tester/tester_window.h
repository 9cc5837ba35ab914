#pragma once

#include <QWidget>
#include <array>
#include <filesystem>
#include <string>

#include "core/notifier.h"
#include "core/reader_link.h"
#include "core/reader_settings.h"
#include "core/settings_location.h"
#include "core/sleeper.h"
#include "core/swipe_check.h"
#include "ui/qt/shared/enable_boxes.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace stripe::tester {

class CodeBox;
class ReaderMemo;

inline constexpr const char* kTrack12FileName = "tarjex12.ini";
inline constexpr const char* kTrack2FileName = "tarjex2.ini";

// The tester's window: two test buttons that program a preset and a memo in which the
// reader's lines are judged. Beneath the test group lies a settings panel that only shows
// settings files; nothing reads it back.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  TForm1(ReaderLink& link, Sleeper& sleeper, Notifier& notifier, SettingsPlaces settingsPlaces,
         QWidget* parent = nullptr);

  void LoadPanelSettings(const std::string& path);
  const SwipeCheck& Check() const { return check_; }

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
  void RunTest(TestMode mode, const char* progressLine, const ReaderSettings& preset);
  void Memo1KeyPress(char key);  // each character typed into Memo1
  void OpenPanelFile(const char* fileName);

  ReaderLink& link_;
  Sleeper& sleeper_;
  Notifier& notifier_;
  SettingsPlaces settingsPlaces_;
  SwipeCheck check_;

  ReaderMemo* memo_ = nullptr;
  QGroupBox* testGroup_ = nullptr;
  SlotGrid<QCheckBox*> ctrlBoxes_{};
  SlotGrid<QCheckBox*> shiftBoxes_{};
  SlotGrid<CodeBox*> codeBoxes_{};
  gui::EnableBoxes enableBoxes_{};
};

}  // namespace stripe::tester
