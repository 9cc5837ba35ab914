#include <cstdio>
#include <random>

#include "cli/card_lines.h"
#include "cli/card_typing.h"
#include "cli/commands.h"
#include "cli/option_checks.h"
#include "cli/stops.h"
#include "core/keyboard_reports.h"
#include "core/outside_text.h"
#include "core/reader_memory.h"
#include "core/system_translation.h"
#include "core/translation.h"
#include "core/typed_card.h"

namespace stripe::cli {
namespace {

using namespace std::chrono_literals;

// The lines of standard input, taken as they come between the reader's other work (taking
// its programming, typing), never waited on: one thread, which a stop ends at once, however
// long a line and whether or not anyone types.
class InputLines {
 public:
  explicit InputLines(CliContext& context) : context_(context) {}

  // The next line, if one came; `ended` once none ever will. `busy` when bytes came that may
  // hold more: the caller looks again without a pause.
  std::optional<std::string> Next(bool& ended, bool& busy) {
    busy = false;
    if (!context_.ReadSomeInput) {
      auto line = BoundedLine(context_.In);
      ended = !line;
      return line;
    }
    auto line = splitter_.Next(ended);
    if (line || ended) return line;
    const auto bytes = context_.ReadSomeInput(0ms);
    if (!bytes) {
      splitter_.End();
    } else {
      busy = !bytes->empty();
      splitter_.Feed(*bytes);
    }
    return splitter_.Next(ended);
  }

 private:
  CliContext& context_;
  LineSplitter splitter_;
};

struct VirtualOptions {
  std::string File;    // none: all zero, as a new reader
  std::string Serial;  // none: one of the run's own
};

// A serial of this run's own where none is given: two virtual readers never share one, as
// hid-tools gives each device it makes a unique name of its own.
std::string RunsOwnSerial() {
  std::random_device random;
  char serial[24];
  std::snprintf(serial, sizeof serial, "CVX-%08X", random());
  return serial;
}

// A reader's own side: takes the programming the host sends it, and types each card of
// standard input framed by what it holds, until the input ends or a stop comes.
Outcome RunVirtualReader(Session& session, const VirtualOptions& options) {
  const auto settings =
      SettingsOrPreset(session, options.File, ReaderSettings{}, SettingsUse::kProgrammed);
  if (!settings) return settings.Error();
  const std::string serialGiven = options.Serial.empty() ? RunsOwnSerial() : options.Serial;
  std::string error;
  const auto side = session.Context.MakeVirtualReader(serialGiven, error);
  if (!side) return Failure{kExitFailed, error};
  const std::atomic<bool>& stop = CatchStops(session.Context);

  Console& console = session.Output;
  ReaderMemory memory(*settings);
  const std::string serial = ShownText(serialGiven);
  const std::string who = Fill(Tr("virtual reader {1}"), {serial});
  if (console.Json()) {
    console.Event({{"event", "ready"}, {"serial", serial}, {"node", side->Where()}});
  }
  console.Err(Fill(Tr("virtual reader {1}: programming interface {2}; type a card (track2, "
                      "tracks12, or its tracks as %<track 1>? and ;<track 2>?) and Enter; "
                      "Ctrl+D ends"),
                   {serial, side->Where()}));
  InputLines input(session.Context);
  std::vector<std::string> run;  // the reports of the programming run under way, as taken
  bool busy = false;             // input came: it is read on without a pause
  while (!stop.load()) {
    // Whatever programming has come goes in before a card is typed, as a reader takes its
    // reports between two swipes.
    for (auto patience = busy ? 0ms : 20ms; auto report = side->NextReport(patience);
         patience = 0ms) {
      const auto taken = memory.Receive(*report);
      if (!taken) continue;
      run.push_back(HexBytes(taken->Bytes));
      if (!taken->RunEnded) continue;
      const int flags = memory.Settings().EnableFlags;
      if (console.Json()) {
        console.Event(
            {{"event", "programmed"}, {"serial", serial}, {"switches", flags}, {"reports", run}});
      }
      run.clear();
      console.Err(Fill(Tr("virtual reader {1}: programmed (switches {2})"),
                       {serial, std::to_string(flags)}));
    }
    bool ended = false;
    const auto line = input.Next(ended, busy);
    if (ended) break;
    if (!line || line->empty()) continue;
    const auto card = CardOfLine(*line);
    if (!card) {
      console.Note(NotACardText(*line));
      continue;
    }
    const Outcome typed =
        TypeCard(console, {who, CardAsShown(*line)}, memory.Settings(), *card, *side, stop);
    if (typed.Failed()) return typed;
  }
  return kExitOk;
}

CommandRun DefineVirtual(CLI::App& command) {
  auto options = std::make_shared<VirtualOptions>();
  command
      .add_option("--settings", options->File,
                  Tr("Settings file it starts with (without one, all zero, as a new reader)"))
      ->check(NotAFolder())
      ->type_name(Tr("FILE"));
  command
      .add_option("--serial", options->Serial,
                  Tr("Its serial number (HID_UNIQ), up to 32 characters (default: one of its "
                     "own, CVX- and 8 hexadecimal digits)"))
      ->check(VirtualSerial())
      ->type_name(Tr("SERIAL"));
  return [options](Session& session) { return RunVirtualReader(session, *options); };
}

}  // namespace

const CommandRow& VirtualCommand() {
  static const CommandRow row{
      "virtual",
      Marked("A virtual reader that the programs find and program as a USB one: it types each "
             "card of standard input (track2, tracks12, or its tracks) framed by what it was "
             "programmed with, into the application in front. Ends with the input, Ctrl+C or "
             "SIGTERM."),
      Marked("JSON lines, one object per event"), DefineVirtual,
      [](const CliContext& context) { return static_cast<bool>(context.MakeVirtualReader); }};
  return row;
}

}  // namespace stripe::cli
