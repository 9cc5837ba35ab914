#pragma once

#include <filesystem>
#include <string>

#include "app/memo_key.h"
#include "app/programming_records.h"
#include "app/test_plan.h"
#include "app/tester_view.h"
#include "app/window_table.h"
#include "core/notifier.h"
#include "core/reader_link.h"
#include "core/settings_location.h"
#include "core/sleeper.h"
#include "core/swipe_check.h"

namespace stripe {

// What the tester's buttons and memo do: a test programs its plan's preset and then judges
// the lines typed into the memo; the covered panel only shows settings files.
class TesterController {
 public:
  TesterController(TesterView& view, ReaderLink& link, Sleeper& sleeper, Notifier& notifier,
                   SettingsPlaces settingsPlaces);

  // A button of the window: a test, or a settings file for the panel.
  void Run(WindowCommand command);
  void RunTest(const TestPlan& plan);  // "Trilha 2", "Trilha 1 e 2"
  // Where a test records the preset it wrote to each reader (which then holds no shop's
  // settings), as every program here does; no records are kept until this is given.
  void KeepRecords(RecordKeeping records) { records_ = std::move(records); }
  void OpenPanelFile(const char* fileName);  // "Trilha 12", "Trilha 2 vurt"
  // A key pressed in the memo. The check sees each character it types before the memo
  // inserts it, and a memo the check disabled takes nothing more. False when the key types
  // nothing the reader could, and the memo handles it as it usually does.
  bool KeyTyped(const MemoKey& key);
  // Throws SettingsConversionError, with the panel untouched, when an entry is bad.
  void LoadPanelSettings(const std::filesystem::path& path);

  const SwipeCheck& Check() const { return check_; }

 private:
  TesterView& view_;
  ReaderLink& link_;
  Sleeper& sleeper_;
  Notifier& notifier_;
  SettingsPlaces settingsPlaces_;
  RecordKeeping records_;
  SwipeCheck check_;
};

}  // namespace stripe
