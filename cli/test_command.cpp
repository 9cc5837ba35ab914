#include <algorithm>

#include "app/test_plan.h"
#include "cli/commands.h"
#include "cli/transcript_memo.h"
#include "core/key_source.h"
#include "core/reader_link.h"
#include "core/system_texts.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {
bool AllCardsGood(const std::vector<std::string>& verdicts) {
  return verdicts.size() == static_cast<std::size_t>(kSwipesPerTest) &&
         std::all_of(verdicts.begin(), verdicts.end(),
                     [](const std::string& verdict) { return verdict == kCardOk; });
}

namespace {

// The reader's interface to program: the node given; else, when its keyboard is to be read,
// the first usable reader (so that the keyboard read is the programmed reader's own); else
// none, and programming takes the first usable one. Nothing, having said why, when there is
// no reader to read: the exit code.
std::optional<int> ChooseInterface(Session& session, const std::string& device, bool fromStdin,
                                   std::optional<std::string>& chosen) {
  if (!device.empty()) {
    chosen = GivenReader(session, device);
    if (!chosen) return kExitUsage;
  } else if (!fromStdin) {
    const auto usable = UsableReaders(session.Host);
    if (usable.empty()) {
      session.Output.Err(kReaderNotFoundMessage);
      return kExitFailed;
    }
    chosen = usable.front();
  }
  return std::nullopt;
}

// Where the cards' keys come from: standard input, or the reader's own keyboard. Null,
// having said why, when that keyboard cannot be read.
std::unique_ptr<KeySource> OpenKeys(Session& session, const std::optional<std::string>& reader,
                                    bool fromStdin) {
  if (fromStdin) return std::make_unique<StreamKeySource>(session.Context.In);
  KeyboardOpening keyboard = session.Host.OpenReaderKeyboard(*reader, nullptr);
  if (!keyboard.Keys) {
    session.Output.Err("stripectl: " + keyboard.Message +
                       (keyboard.Result == KeyboardOpening::Outcome::kNoKeyboard
                            ? Tr("; use --stdin")
                            : Tr("; or type the cards into --stdin")));
    return nullptr;
  }
  if (!keyboard.Message.empty()) session.Output.Err("stripectl: " + keyboard.Message);
  return std::move(keyboard.Keys);
}

}  // namespace

int TestReader(Session& session, const std::string& test, const std::string& device,
               bool fromStdin) {
  const TestPlan* plan = FindTestPlan(test);
  Console& console = session.Output;
  if (!plan) {
    console.Err("stripectl: " + Fill(Tr("no test named {1}"), {test}));
    return kExitFailed;
  }

  std::optional<std::string> hid_interface;
  if (const auto refused = ChooseInterface(session, device, fromStdin, hid_interface))
    return *refused;
  const std::unique_ptr<KeySource> keys = OpenKeys(session, hid_interface, fromStdin);
  if (!keys) return kExitFailed;

  TranscriptMemo memo(console, !(fromStdin && session.Context.InIsTerminal));
  SwipeCheck check;
  BeginTest(*plan, check, memo);
  const ProgramOutcome outcome =
      ProgramOneReader(session, hid_interface, plan->Preset, [&] { AnnounceProgrammed(memo); });
  console.EndProgress();
  if (!outcome.Programmed) {
    if (console.Json()) {
      console.Event(ProgramOutcomeJson(outcome));
    } else {
      console.Out(FailureLine(outcome));
    }
    return kExitFailed;
  }

  memo.TypeUntilDone(*keys, check);

  const auto verdicts = memo.Verdicts();
  std::string ended;
  if (!memo.Disabled()) {
    ended = Fill(
        TrPlural("the input ended after {1} of {2} card", "the input ended after {1} of {2} cards",
                 static_cast<unsigned long>(kSwipesPerTest)),
        {std::to_string(verdicts.size()), std::to_string(kSwipesPerTest)});
    console.Err("stripectl: " + ended);
  }
  const bool passed = ended.empty() && AllCardsGood(verdicts);
  if (console.Json()) {
    nlohmann::ordered_json result{{"event", "result"}, {"passed", passed}, {"verdicts", verdicts}};
    if (!ended.empty()) result["message"] = ended;
    console.Event(result);
  }
  return passed ? kExitOk : kExitFailed;
}

}  // namespace stripe::cli
