#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>

#include "app/test_plan.h"
#include "cli/card_lines.h"
#include "cli/cli_context.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/usage_errors.h"
#include "core/outside_text.h"
#include "core/path_text.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {
namespace {

// Ctrl+C and SIGTERM from here on set the stop a long-running command watches (only such a
// command outlives them, to end cleanly); the stop to watch, one that never comes without.
const std::atomic<bool>& CatchStops(Session& session) {
  if (session.Context.CatchStopSignals) session.Context.CatchStopSignals();
  static const std::atomic<bool> kNeverStop{false};
  return session.Context.Stop ? *session.Context.Stop : kNeverStop;
}

int StartSwipe(Session& session, CommandLine& line) {
  ReaderSettings settings;
  if (!line.File.empty()) {
    const auto contents = ReadSettingsInput(session, line.File, SettingsUse::kProgrammed);
    if (!contents) return kExitFailed;
    settings = contents->Settings;
  } else if (const TestPlan* plan = FindTestPlan(line.Preset)) {
    settings = plan->Preset;
  } else {
    session.Output.Err(UsageErrorLine(
        Tr("a reader's settings are missing: --settings FILE or --preset track2|tracks12")));
    return kExitUsage;
  }
  // A card that is none is said before a keyboard is made for it.
  const auto card = CardArgument(line.Card, session.Context.In);
  if (!card) {
    session.Output.Err(UsageErrorLine(Tr("CARD is -, and standard input holds no line")));
    return kExitUsage;
  }
  const auto tracks = CardOfLine(*card);
  if (!tracks) {
    session.Output.Err(NotACardLine(*card));
    return kExitUsage;
  }
  std::string error;
  const auto typist = session.Context.MakeTypist(error);
  if (!typist) {
    session.Output.Err("stripectl: " + error);
    return kExitFailed;
  }
  return SwipeCard(session, *card, *tracks, settings, *typist,
                   std::chrono::milliseconds(line.Delay), CatchStops(session));
}

// A serial of this run's own where none is given: two virtual readers never share one, as
// hid-tools gives each device it makes a unique name of its own.
std::string RunsOwnSerial() {
  std::random_device random;
  char serial[24];
  std::snprintf(serial, sizeof serial, "CVX-%08X", random());
  return serial;
}

int StartVirtualReader(Session& session, CommandLine& line) {
  VirtualReaderOptions options;
  options.Serial = line.Serial.empty() ? RunsOwnSerial() : line.Serial;
  if (!line.File.empty()) {
    const auto contents = ReadSettingsInput(session, line.File, SettingsUse::kProgrammed);
    if (!contents) return kExitFailed;
    options.Settings = contents->Settings;
  }
  std::string error;
  const auto side = session.Context.MakeVirtualReader(options.Serial, error);
  if (!side) {
    session.Output.Err("stripectl: " + error);
    return kExitFailed;
  }
  return RunVirtualReader(session, options, *side, CatchStops(session));
}

int StartStation(Session& session, CommandLine& line) {
  line.Station.File = PathFromText(line.File);
  if (!line.StationTest.empty()) line.Station.Test = line.StationTest;
  line.Station.Log = PathFromText(line.StationLog);
  auto watcher = session.Context.MakeWatcher();
  if (!watcher) {
    session.Output.Err("stripectl: " +
                       Tr("cannot follow readers being plugged in (no udev monitor)"));
    return kExitFailed;
  }
  return RunStation(session, line.Station, *watcher, CatchStops(session));
}

int RunCommand(const Commands& commands, CommandLine& line, Session& session) {
  if (commands.List->parsed()) return ListReaders(session, line.Json);
  if (commands.Reports->parsed()) return PrintReports(session, line.File, line.Length);
  if (commands.Program->parsed()) {
    return ProgramReaders(session, line.File, line.Device, line.All);
  }
  if (commands.Preview->parsed()) {
    const auto card = CardArgument(line.Card, session.Context.In);
    if (!card) {
      session.Output.Err(UsageErrorLine(Tr("--card is -, and standard input holds no line")));
      return kExitUsage;
    }
    return PreviewTyping(session, line.File, line.LayoutName, *card, line.Json);
  }
  if (commands.Adapt->parsed()) {
    return AdaptToLayoutCommand(session, line.File, line.LayoutName, line.Output, line.Json);
  }
  if (commands.Station && commands.Station->parsed()) return StartStation(session, line);
  if (commands.Virtual && commands.Virtual->parsed()) return StartVirtualReader(session, line);
  if (commands.Swipe->parsed()) return StartSwipe(session, line);
  return TestReader(session, line.Test, line.Device, line.FromStdin);
}

// A command line that cannot be run: said on stderr, and as JSON on stdout where JSON was
// asked for.
int SayUsageError(CliContext& context, const std::vector<std::string>& args,
                  const std::string& what) {
  // The command line's words come back in its errors: bounded and escaped as any outside text.
  const std::string message = ShownLines(UsageErrorLine(what));
  context.Err << message << '\n';
  if (std::find(args.begin(), args.end(), "--json") != args.end()) {
    context.Out << JsonText(ErrorJson(kExitUsage, message)) << '\n';
  }
  return kExitUsage;
}

}  // namespace

int RunStripectl(const std::vector<std::string>& args, CliContext& context) {
  CLI::App app{Description(), "stripectl"};
  CommandLine line;
  Commands commands;
  DefineCommands(app, line, commands, context);

  // A word where the command goes that names none, or an option before any command that is
  // none of stripectl's own: said with the commands there are (CLI11 would only say that one
  // is required).
  std::string names;
  std::set<std::string> known;
  for (const CLI::App* command : app.get_subcommands({})) {
    names += (names.empty() ? "" : ", ") + command->get_name();
    known.insert(command->get_name());
  }
  const auto word = std::find_if(args.begin(), args.end(),
                                 [](const std::string& arg) { return arg.rfind('-', 0) != 0; });
  if (word != args.end() && !known.contains(*word)) {
    return SayUsageError(
        context, args, Fill(Tr("no command named {1} (commands: {2})"), {ShownText(*word), names}));
  }
  static const std::set<std::string> kOwnOptions = {"-h", "--help", "--help-all", "--version"};
  if (const auto option = std::find_if(
          args.begin(), word, [](const std::string& arg) { return !kOwnOptions.contains(arg); });
      option != word) {
    return SayUsageError(context, args,
                         Fill(Tr("no option named {1} before a command (commands: {2})"),
                              {ShownText(*option), names}));
  }

  std::vector<const char*> argv{"stripectl"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::Success& e) {  // --help, --help-all, --version
    return app.exit(e, context.Out, context.Err);
  } catch (const CLI::ParseError& e) {
    return SayUsageError(context, args, UsageErrorText(e));
  }

  const std::unique_ptr<HidHost> host = context.MakeHost();
  Console console(context.Out, context.Err, context.ErrIsTerminal, line.Json);
  Session session{context, *host, console};
  const int code = RunCommand(commands, line, session);
  // A failure that printed no JSON is told as JSON too: a script reading stdout is not left
  // with nothing.
  if (line.Json && code != kExitOk && code != kExitDiffers && !console.WroteOut()) {
    console.Out(JsonText(ErrorJson(code, console.LastErr())));
  }
  return code;
}

}  // namespace stripe::cli
