#include "app/tester_controller.h"

#include "app/window_texts.h"
#include "core/program_reader.h"
#include "core/settings_file.h"

namespace stripe {

TesterController::TesterController(TesterView& view, ReaderLink& link, Sleeper& sleeper,
                                   Notifier& notifier, SettingsPlaces settingsPlaces)
    : view_(view),
      link_(link),
      sleeper_(sleeper),
      notifier_(notifier),
      settingsPlaces_(std::move(settingsPlaces)) {}

void TesterController::RunTest(const TestPlan& plan) {
  view_.ClearMemo();
  BeginTest(plan, check_, view_.Memo());
  BusyScope busy(view_);
  ProgramReader(link_, sleeper_, plan.Preset, [this] {
    AnnounceProgrammed(view_.Memo());
    view_.FocusMemo();
  });
}

void TesterController::KeyPress(char key) {
  check_.KeyPress(key, view_.Memo());
}

void TesterController::OpenPanelFile(const char* fileName) {
  OpenSettingsFile(fileName, settingsPlaces_, notifier_, [this](const std::filesystem::path& path) {
    try {
      LoadPanelSettings(path);
    } catch (const SettingsConversionError&) {
      notifier_.ShowError(kPanelConversionErrorText);
    }
  });
}

void TesterController::LoadPanelSettings(const std::filesystem::path& path) {
  // Read and checked whole before any control changes.
  const StoredSettings stored = LoadSettingsFile(path);
  stored.Slots.ForEach([this](int slot, int position, const StoredKeystroke& entry) {
    view_.ShowPanelEntry(slot, position, entry);
  });
  view_.ShowPanelEnableFlags(stored.EnableFlags);
}

}  // namespace stripe
