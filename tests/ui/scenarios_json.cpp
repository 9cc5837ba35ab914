// The window scenarios as JSON, for the kits that run outside C++ (the page's, in Chromium):
// one table, the same rows the Qt and Win32 kits run.
//   window_scenarios_json > scenarios.json
#include <iostream>
#include <nlohmann/json.hpp>

#include "tests/fakes/worked_example.h"
#include "tests/ui/window_scenarios.h"

namespace stripe::testing {
namespace {

// Gives the names the DOM uses for KeyboardEvent.code, which tell the physical key and not the
// character typed: the A key is "KeyA" and the 1 of the top row "Digit1". Shift and Alt travel
// beside the code as flags of their own, in Json.
const char* KeyName(Key key) {
  switch (key) {
    case Key::kEnter:
      return "Enter";
    case Key::kEscape:
      return "Escape";
    case Key::kSpace:
      return "Space";
    case Key::kTab:
      return "Tab";
    case Key::kUp:
      return "ArrowUp";
    case Key::kDown:
      return "ArrowDown";
    case Key::kF4:
      return "F4";
    case Key::kA:
      return "KeyA";
    case Key::kB:
      return "KeyB";
    case Key::kE:
      return "KeyE";
    case Key::kP:
      return "KeyP";
    case Key::kR:
      return "KeyR";
    case Key::kS:
      return "KeyS";
    case Key::kX:
      return "KeyX";
    case Key::k1:
      return "Digit1";
    case Key::k2:
      return "Digit2";
    case Key::k5:
      return "Digit5";
    case Key::kSemicolon:
      return "Semicolon";
    case Key::kSlash:
      return "Slash";
  }
  // Reached only by a Key without a case above. The switch has no default label, so a compiler
  // that checks enum switches can point out the missing case.
  return "";
}

// Bytes as Latin-1 code points, so that any file goes through JSON whole.
std::string Latin1(const std::string& bytes) {
  std::string latin1;
  for (const char byte : bytes) {
    // Plain char may be signed: 0xE7 would then be negative, pass the test below as if it were
    // ASCII, and go out as a lone byte that is not valid UTF-8.
    const auto c = static_cast<unsigned char>(byte);
    if (c < 0x80) {
      latin1 += static_cast<char>(c);
    } else {
      // Code points 0x80 to 0xFF take two bytes in UTF-8, the top two bits in the first and the
      // low six in the second: 0xE7 becomes 0xC3 0xA7. A reader gets the original bytes back by
      // taking each character's code point as one byte.
      latin1 += static_cast<char>(0xC0 | (c >> 6));
      latin1 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return latin1;
}

nlohmann::json Json(const WindowScenario& s) {
  nlohmann::json files = nlohmann::json::array();
  // The configurator's settings file as the window finds it: the worked example unless the
  // scenario has none or a file of its own.
  nlohmann::json settingsFile = nullptr;
  if (s.Window == Program::kConfigurator && !s.NoSettingsFile) {
    settingsFile = Latin1(WorkedExampleFile());
  }
  for (const FileAt& file : s.Files) {
    files.push_back(
        {{"name", file.Name}, {"content", Latin1(file.Content)}, {"folder", file.Folder}});
    // Runs after the default is set, so the scenario's own entry wins, even over NoSettingsFile. A
    // folder of that name leaves null, as there is no content to load.
    if (file.Name == "tarjex.ini") {
      settingsFile = file.Folder ? nlohmann::json(nullptr) : nlohmann::json(Latin1(file.Content));
    }
  }
  const auto picks = [](const std::vector<KeyPick>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const KeyPick& pick : list) out.push_back({{"box", pick.KeyBox}, {"name", pick.Name}});
    return out;
  };
  nlohmann::json keys = nlohmann::json::array();
  for (const Stroke& stroke : s.Keys) {
    keys.push_back(
        {{"code", KeyName(stroke.Pressed)}, {"shift", stroke.Shift}, {"alt", stroke.Alt}});
  }
  // Starts as an object so that a scenario with no texts gives {} and not null. A control listed
  // twice keeps its last entry.
  nlohmann::json texts = nlohmann::json::object();
  for (const ControlText& text : s.Texts) texts[text.Control] = text.Text;
  nlohmann::json names = nlohmann::json::object();
  for (const ControlText& name : s.Names) names[name.Control] = name.Text;
  nlohmann::json ticks = nlohmann::json::object();
  for (const ControlTick& tick : s.Ticks) ticks[tick.Control] = tick.Ticked;
  nlohmann::json reports = nlohmann::json::array();
  for (const Report& report : s.ReportsWritten) reports.push_back(report);
  // The optional values are written as null when unset, which keeps "nothing expected" apart from
  // an expected false or empty string. nlohmann::json sorts object keys, so the output does not
  // follow the order here.
  return {{"name", s.Name},
          {"window", s.Window == Program::kConfigurator ? "configurator" : "tester"},
          {"noReader", s.NoReader},
          {"readerHeld", s.ReaderHeld},
          {"readerRefused", s.ReaderRefused},
          {"files", files},
          {"noSettingsFile", s.NoSettingsFile},
          {"settingsFile", settingsFile},
          {"picks", picks(s.Picks)},
          {"clickedBefore", s.ClickedBefore},
          {"focus", s.Focus},
          {"keys", keys},
          {"clicks", s.Clicks},
          {"picksAfter", picks(s.PicksAfter)},
          {"swipes", s.Swipes},
          {"focusTrail", s.FocusTrail},
          {"focusAfter", s.FocusAfter},
          {"reports", s.Reports},
          {"reportsWritten", reports},
          {"messages", s.Messages},
          {"errors", s.Errors},
          {"texts", texts},
          {"ticks", ticks},
          {"names", names},
          {"everyControlNamed", s.EveryControlNamed},
          {"saved", s.Saved},
          {"savedAs", s.SavedAs ? nlohmann::json(*s.SavedAs) : nlohmann::json()},
          {"listOpen", s.ListOpen ? nlohmann::json(*s.ListOpen) : nlohmann::json()},
          {"closed", s.Closed},
          {"previewShown", s.PreviewShown ? nlohmann::json(*s.PreviewShown) : nlohmann::json()}};
}

}  // namespace
}  // namespace stripe::testing

int main() {
  nlohmann::json all = nlohmann::json::array();
  for (const auto& scenario : stripe::testing::WindowScenarios()) {
    all.push_back(stripe::testing::Json(scenario));
  }
  // Indents by one space and leaves non-ASCII characters as UTF-8. With the replace handler,
  // invalid UTF-8 in a string that did not go through Latin1 comes out as U+FFFD, where the
  // default handler would throw and end the export.
  std::cout << all.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return 0;
}
