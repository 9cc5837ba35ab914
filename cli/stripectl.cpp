#include <CLI/CLI.hpp>

#include "cli/cli_context.h"
#include "cli/commands.h"
#include "core/path_text.h"

namespace stripe::cli {
namespace {

constexpr const char* kDescription =
    "stripectl: list, program and test magnetic-stripe card readers without a window.\n"
    "Exit codes: 0 done, 1 failed (no reader, a refused write, a failed card), 2 bad usage,\n"
    "3 (preview) the application would receive something other than the US layout gives,\n"
    "  (adapt) some part cannot be made to arrive as on the US layout.";

}  // namespace

int RunStripectl(const std::vector<std::string>& args, CliContext& context) {
  CLI::App app{kDescription, "stripectl"};
  app.set_version_flag("--version", std::string("stripectl ") + STRIPE_VERSION);
  app.require_subcommand(1);
  // "/work/tarjex.ini" is a path, not a Windows-style "/option".
  app.allow_windows_style_options(false);

  bool json = false;
  auto* list = app.add_subcommand(
      "list",
      "Every HID interface with the reader's IDs: node, IDs, output report length and "
      "whether you may write to it. Exit 1 when none is usable.");
  list->add_flag("--json", json, "One JSON array, for scripts");

  std::string file;
  std::uint16_t length = 8;
  auto* reports = app.add_subcommand(
      "reports",
      "The nine reports that programming FILE would send, one line of hexadecimal "
      "bytes each.");
  reports->add_option("FILE", file, "Settings file, read as the configurator's A&brir reads it")
      ->required();
  reports->add_option("--length", length, "Output report length in bytes")
      ->check(CLI::Range(1, 65535))
      ->capture_default_str();

  std::string device;
  bool all = false;
  auto* program = app.add_subcommand(
      "program",
      "Program FILE into the first usable reader, one reader (--device) or every "
      "usable reader at once (--all).");
  program->add_option("FILE", file, "Settings file")->required();
  auto* programDevice =
      program->add_option("--device", device, "The reader's hidraw node, e.g. /dev/hidraw3");
  program->add_flag("--all", all, "Every usable reader attached")->excludes(programDevice);

  std::string test;
  bool fromStdin = false;
  auto* swipe = app.add_subcommand(
      "test",
      "Program a test preset, then judge four swipes of the test card as the tester "
      "does. Exit 0 only when all four cards are OK.");
  swipe->add_option("PRESET", test, "track2 or tracks12")
      ->required()
      ->check(CLI::IsMember({"track2", "tracks12"}));
  swipe->add_option("--device", device, "The reader's hidraw node");
  swipe->add_flag("--stdin", fromStdin,
                  "Read the typed lines from standard input instead of the reader's own "
                  "keyboard (taken for this program alone where the system allows it)");

  std::string layoutName;
  std::string card;
  auto* preview = app.add_subcommand(
      "preview",
      "What an application receives when the reader types the test cards, on this "
      "machine's keyboard layout (or --layout). Exit 3 when it is not what the US layout "
      "gives.");
  preview->add_option("SETTINGS", file, "Settings file (each test's preset without one)");
  preview->add_option("--layout", layoutName,
                      "Keyboard layout, e.g. br, br(nativo), us, us(intl), pt, de (default: the "
                      "current one)");
  preview->add_option("--card", card, "track2, tracks12, or a card as %<track 1>?;<track 2>?");
  preview->add_flag("--json", json, "One JSON object, for scripts");

  std::string output;
  auto* adapt = app.add_subcommand(
      "adapt",
      "Adapt the start, separator, end and error-string keystrokes of SETTINGS (the track-2 "
      "test preset without one) so that they arrive on this machine's keyboard layout (or "
      "--layout) as on the US layout; print what changed and the preview of the result. Exit "
      "3 when some part cannot be typed on that layout with the reader's keys.");
  adapt->add_option("SETTINGS", file, "Settings file");
  adapt->add_option("--layout", layoutName,
                    "Keyboard layout, e.g. br, br(nativo), pt, de, fr, us(intl) (default: the "
                    "current one)");
  adapt->add_option("--output", output,
                    "Where to write the adapted settings (nothing is written without it; the "
                    "input is overwritten only when given here)");
  adapt->add_flag("--json", json, "One JSON object, for scripts");

  StationOptions station;
  std::string stationTest;
  std::string stationLog;
  CLI::App* bench = nullptr;
  if (context.MakeWatcher) {
    bench = app.add_subcommand(
        "station",
        "Wait for readers to be plugged in and program (and test) each one, with a "
        "CSV record. Ctrl+C stops after the readers in progress.");
    bench->add_option("FILE", file, "Settings file, read once at start")->required();
    bench->add_option("--test", stationTest, "Test each reader with the card: track2 or tracks12")
        ->check(CLI::IsMember({"track2", "tracks12"}));
    bench->add_option("--log", stationLog, "CSV file that gets one row per reader (appended)");
    bench->add_flag("--once", station.Once, "Stop after the first reader");
    bench->add_flag("--new-only", station.NewOnly, "Leave the readers attached at start alone");
  }

  std::vector<const char*> argv{"stripectl"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::Success& e) {  // --help, --help-all, --version
    return app.exit(e, context.Out, context.Err);
  } catch (const CLI::ParseError& e) {
    context.Err << "stripectl: " << e.what() << " (see stripectl --help)\n";
    return kExitUsage;
  }

  const std::unique_ptr<HidHost> host = context.MakeHost();
  Console console(context.Out, context.Err, context.ErrIsTerminal);
  Session session{context, *host, console};
  if (list->parsed()) return ListReaders(session, json);
  if (reports->parsed()) return PrintReports(session, file, length);
  if (program->parsed()) return ProgramReaders(session, file, device, all);
  if (preview->parsed()) return PreviewTyping(session, file, layoutName, card, json);
  if (adapt->parsed()) return AdaptToLayoutCommand(session, file, layoutName, output, json);
  if (bench && bench->parsed()) {
    station.File = PathFromText(file);
    if (!stationTest.empty()) station.Test = stationTest;
    station.Log = PathFromText(stationLog);
    auto watcher = context.MakeWatcher();
    if (!watcher) {
      console.Err("stripectl: cannot follow readers being plugged in (no udev monitor)");
      return kExitFailed;
    }
    if (context.CatchStopSignals) context.CatchStopSignals();
    static const std::atomic<bool> kNeverStop{false};
    return RunStation(session, station, *watcher, context.Stop ? *context.Stop : kNeverStop);
  }
  return TestReader(session, test, device, fromStdin);
}

}  // namespace stripe::cli
