#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fakes/fake_hid_host.h"
#include "tests/fakes/recording_notifier.h"

// What both windows do as people use them, written once for every window kit: the keys they
// press out of habit, programming with and without a reader, the settings files loaded and
// saved (missing, bad, unwritable), the tests run card by card, the covered panel. Each kit
// has a driver that does the same on its real windows.
namespace stripe::testing {

enum class Program { kConfigurator, kTester };

// A key as a US keyboard has it.
enum class Key {
  kEnter,
  kEscape,
  kSpace,
  kTab,
  kUp,
  kDown,
  kF4,
  kA,
  kB,
  kE,
  kP,
  kR,
  kS,
  kX,
  k1,
  k2,
  k5,
  kSemicolon,
  kSlash
};

struct Stroke {
  Key Pressed;
  bool Shift = false;
  bool Alt = false;
};

struct ControlText {
  std::string Control;
  std::string Text;
};

struct ControlTick {
  std::string Control;
  bool Ticked;
};

// A file put beside the program before the scenario; a folder of that name when `Folder`.
struct FileAt {
  std::string Name;
  std::string Content;
  bool Folder = false;
};

struct KeyPick {
  std::string KeyBox;
  std::string Name;
};

using Report = std::vector<std::uint8_t>;

struct WindowScenario {
  std::string Name;  // letters, digits and underscores: the test's name
  Program Window;
  bool NoReader = false;       // else the sane reader is plugged in
  bool ReaderHeld = false;     // another program is programming it
  bool ReaderRefused = false;  // this user may not open it
  // The configurator starts with the worked example's "tarjex.ini" beside it (unless `Files`
  // gives another) while its window shows "A" picked in Ccode11, so that a stray load or
  // save shows.
  std::vector<FileAt> Files;
  bool NoSettingsFile = false;             // the configurator's "tarjex.ini" is not there
  std::vector<KeyPick> Picks;              // key names picked with the mouse first
  std::vector<std::string> ClickedBefore;  // buttons clicked first (a test armed)
  std::string Focus;                       // the control that has the focus, if any
  std::vector<Stroke> Keys;
  std::vector<std::string> Clicks;  // then buttons clicked
  std::vector<KeyPick> PicksAfter;  // then key names picked with the mouse
  // Then lines typed as the reader types them, each ended by its Enter.
  std::vector<std::string> Swipes;

  // What they do. Unless given here: no report, no message or error, the settings file as
  // it was, the window open.
  std::vector<std::string> FocusTrail;  // the focus after each key
  std::string FocusAfter;
  std::size_t Reports = 0;
  std::vector<Report> ReportsWritten;  // the reports themselves, when they matter
  // "{file.ini}" stands for that file's full path beside the program.
  std::vector<std::string> Messages;
  std::vector<std::string> Errors;
  std::vector<ControlText> Texts;
  std::vector<ControlTick> Ticks;
  // What a screen reader is told each control is (the kit's accessible name).
  std::vector<ControlText> Names;
  // Every control of the window that Tab reaches (and of the preview, when it is up) has a
  // name of its own: none empty, none twice.
  bool EveryControlNamed = false;
  bool Saved = false;
  std::optional<std::string> SavedAs;  // tarjex.ini's bytes afterwards
  std::optional<bool> ListOpen;        // the list of the key box that had the focus
  bool Closed = false;
  // Whether the configurator's preview window is up (on the fake layouts "br", current, and
  // "us"), when it matters.
  std::optional<bool> PreviewShown;

  friend void PrintTo(const WindowScenario& scenario, std::ostream* out) { *out << scenario.Name; }
};

const std::vector<WindowScenario>& WindowScenarios();
std::vector<WindowScenario> WindowScenariosOf(Program program);

// One kit's real window of a program, driven as a user drives it.
class KitDriver {
 public:
  virtual ~KitDriver() = default;
  virtual FakeHidHost& Host() = 0;
  virtual RecordingNotifier& Notifier() = 0;
  virtual std::filesystem::path Folder() = 0;  // where the program's settings files lie

  virtual void Click(const std::string& control) = 0;
  // The list entry of exactly that name, picked with the mouse.
  virtual void Pick(const std::string& keyBox, const std::string& name) = 0;
  virtual void Focus(const std::string& control) = 0;
  // One key after another to whatever has the focus, as real key input (down, the character
  // it types, up), each handled before the next: what had the focus after each.
  virtual std::vector<std::string> Press(const std::vector<Stroke>& keys) = 0;

  // The object name of the control with the focus; empty when none has it.
  virtual std::string Focused() = 0;
  // A memo's lines are joined with "\n".
  virtual std::string Text(const std::string& control) = 0;
  virtual bool Ticked(const std::string& control) = 0;
  virtual bool ListOpen(const std::string& keyBox) = 0;
  virtual bool Closed() = 0;
  // Whether the program's window of that object name ("FormPrevia") is up.
  virtual bool Shown(const std::string& window) = 0;
  // The name the kit gives the control for screen readers.
  virtual std::string AccessibleName(const std::string& control) = 0;
};

// The readers plugged in for the scenario.
inline std::vector<FakeDevice> ScenarioReaders(const WindowScenario& scenario) {
  if (scenario.NoReader) return {};
  FakeDevice reader = SaneReader();
  reader.HeldElsewhere = scenario.ReaderHeld;
  reader.Openable = !scenario.ReaderRefused;
  return {reader};
}

// Sets the scene, presses the keys and checks everything the scenario says.
void RunWindowScenario(const WindowScenario& scenario, KitDriver& kit);

}  // namespace stripe::testing
