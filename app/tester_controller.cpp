/*
 * Runs the tester window: a button either runs a test plan or shows a settings file in the panel.
 * A test arms the swipe check, programs the reader and records the outcome; the keys the reader
 * then types come in through KeyTyped, which feeds them to that same check and to the memo.
 */
#include "app/tester_controller.h"

#include "app/switches.h"
#include "app/tester_commands.h"
#include "app/window_records.h"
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

void TesterController::Run(WindowCommand command) {
  for (const TesterCommandRow& row : kTesterCommands) {
    if (row.Command != command) continue;
    if (row.Plan) RunTest(*row.Plan);
    if (row.PanelFile) OpenPanelFile(row.PanelFile);
  }
}

void TesterController::RunTest(const TestPlan& plan) {
  view_.ClearMemo();
  BeginTest(plan, check_, view_.Memo());
  // Lives to the end of the function, so the window stays busy through both the programming and
  // its recording.
  BusyScope busy(view_);
  const bool programmed = ProgramReader(link_, sleeper_, plan.Preset, [this] {
    AnnounceProgrammed(view_.Memo());
    view_.FocusMemo();
  });
  // Reached after a failure too, so the record tells of failed attempts as well.
  RecordWindowProgramming(records_, link_, plan.Preset, plan.Name, "stripetest", programmed);
}

namespace {

// The characters a key types into the memo: its US character when the kit knows the
// physical key, else what the system's layout typed; Enter a carriage return. Keys that type
// no character, and shortcuts, type nothing.
std::u32string TypedCharacters(const MemoKey& key) {
  if (key.CtrlOrAlt) return {};
  // Goes before the system's text, so that a swipe is judged by US keys whatever layout is active.
  if (key.UsCharacter) return std::u32string(1, static_cast<char32_t>(*key.UsCharacter));
  if (key.Enter) return U"\r";
  std::u32string typed;
  for (const char32_t c : key.Text) {
    // Drops control characters and DEL: a text of "a" and a tab gives just "a".
    if (c >= 0x20 && c != 0x7F) typed += c;
  }
  return typed;
}

}  // namespace

// False tells the caller that the key typed nothing here.
bool TesterController::KeyTyped(const MemoKey& key) {
  const std::u32string typed = TypedCharacters(key);
  if (typed.empty()) return false;
  for (const char32_t character : typed) {
    const SwipeOutcome outcome =
        TypeIntoMemo(character, check_, view_.Memo(), [this](char32_t c) { view_.InsertTyped(c); });
    // Characters left over from the same key are dropped once the test ends, and the key still
    // counts as typed.
    if (outcome.TestEnded) break;
  }
  return true;
}

// A conversion error is caught here and shown to the user; as loading comes before any display,
// the panel then keeps what it showed.
void TesterController::OpenPanelFile(const char* fileName) {
  WithSettingsFile(fileName, settingsPlaces_, notifier_, [this](const std::filesystem::path& path) {
    try {
      LoadPanelSettings(path);
    } catch (const SettingsConversionError&) {
      notifier_.ShowError(kPanelConversionErrorText);
    }
  });
}

void TesterController::LoadPanelSettings(const std::filesystem::path& path) {
  // Read and checked whole before any control changes.
  const StoredSettings stored = LoadSettingsFile(*settingsPlaces_.Files, path);
  stored.Slots.ForEach([this](int slot, int position, const StoredKeystroke& entry) {
    view_.ShowPanelEntry(slot, position, entry);
  });
  // Clears boxes as well as ticking them, so nothing remains of the file shown before: flags of 5
  // tick boxes 0 and 2 and clear 1 and 3.
  ShowSwitches(stored.EnableFlags,
               [this](int bit, bool ticked) { view_.ShowPanelSwitch(bit, ticked); });
}

}  // namespace stripe
