#include "cli/card_lines.h"
#include "cli/commands.h"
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

}  // namespace

int RunVirtualReader(Session& session, const VirtualReaderOptions& options, ReaderDeviceSide& side,
                     const std::atomic<bool>& stop) {
  Console& console = session.Output;
  ReaderMemory memory(options.Settings);
  const std::string serial = ShownText(options.Serial);
  if (console.Json()) {
    console.Event({{"event", "ready"}, {"serial", serial}, {"node", side.Where()}});
  }
  console.Err(Fill(Tr("virtual reader {1}: programming interface {2}; type a card (track2, "
                      "tracks12, or its tracks as %<track 1>? and ;<track 2>?) and Enter; "
                      "Ctrl+D ends"),
                   {serial, side.Where()}));
  InputLines input(session.Context);
  std::vector<std::string> run;  // the reports of the programming run under way, as taken
  bool busy = false;             // input came: it is read on without a pause
  while (!stop.load()) {
    // Whatever programming has come goes in before a card is typed, as a reader takes its
    // reports between two swipes.
    for (auto patience = busy ? 0ms : 20ms; auto report = side.NextReport(patience);
         patience = 0ms) {
      const auto taken = memory.Take(*report);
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
      console.Err(NotACardLine(*line));
      continue;
    }
    const auto keys = CardKeystrokes(memory.Settings(), *card);
    const auto began = std::chrono::steady_clock::now();
    switch (TypeReports(KeyboardReports(keys), side, stop)) {
      case Typing::kTyped:
        break;
      case Typing::kGone:
        console.Err("stripectl: " + Fill(Tr("virtual reader {1}: its keyboard is gone"), {serial}));
        return kExitFailed;
      case Typing::kStopped:
        console.Err("stripectl: " + Fill(Tr("virtual reader {1}: stopped in the middle of {2}"),
                                         {serial, CardAsShown(*line)}));
        return kExitFailed;
    }
    if (console.Json()) {
      const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
          std::chrono::steady_clock::now() - began);
      console.Event({{"event", "swiped"},
                     {"card", CardAsShown(*line)},
                     {"keystrokes", keys.size()},
                     {"reports", 2 * keys.size()},
                     {"milliseconds", static_cast<double>(took.count()) / 1000.0}});
    }
    console.Err(Fill(TrPlural("virtual reader {1}: swiped {2} ({3} keystroke)",
                              "virtual reader {1}: swiped {2} ({3} keystrokes)",
                              static_cast<unsigned long>(keys.size())),
                     {serial, CardAsShown(*line), std::to_string(keys.size())}));
  }
  return kExitOk;
}

}  // namespace stripe::cli
