#include <algorithm>

#include "app/test_plan.h"
#include "cli/commands.h"
#include "cli/transcript_memo.h"
#include "core/key_source.h"
#include "core/reader_link.h"
#include "core/system_texts.h"

namespace stripe::cli {
bool AllCardsGood(const std::vector<std::string>& verdicts) {
  return verdicts.size() == static_cast<std::size_t>(kSwipesPerTest) &&
         std::all_of(verdicts.begin(), verdicts.end(),
                     [](const std::string& verdict) { return verdict == kCardOk; });
}

int TestReader(Session& session, const std::string& test, const std::string& device,
               bool fromStdin) {
  const TestPlan* plan = FindTestPlan(test);
  Console& console = session.Output;
  if (!plan) {
    console.Err("stripectl: no test named " + test);
    return kExitFailed;
  }

  std::optional<std::string> hid_interface;
  if (!device.empty()) {
    hid_interface = InterfaceForNode(session.Host, device);
  } else if (!fromStdin) {
    // The keyboard to read is the programmed reader's own, so choose the reader first.
    const auto usable = UsableReaders(session.Host);
    if (usable.empty()) {
      console.Err(kReaderNotFoundMessage);
      return kExitFailed;
    }
    hid_interface = usable.front();
  }

  std::unique_ptr<KeySource> keys;
  if (fromStdin) {
    keys = std::make_unique<StreamKeySource>(session.Context.In);
  } else {
    KeyboardOpening keyboard = session.Host.OpenReaderKeyboard(*hid_interface, nullptr);
    if (!keyboard.Keys) {
      console.Err(
          "stripectl: " + keyboard.Message +
          (keyboard.Result == KeyboardOpening::Outcome::kNoKeyboard ? "; use --stdin" : ""));
      return kExitFailed;
    }
    if (!keyboard.Message.empty()) console.Err("stripectl: " + keyboard.Message);
    keys = std::move(keyboard.Keys);
  }

  TranscriptMemo memo(console, !(fromStdin && session.Context.InIsTerminal));
  SwipeCheck check;
  BeginTest(*plan, check, memo);
  const ProgramOutcome outcome =
      ProgramOneReader(session, hid_interface, plan->Preset, [&] { AnnounceProgrammed(memo); });
  console.EndProgress();
  if (!outcome.Programmed) {
    console.Err(FailureLine(outcome));
    return kExitFailed;
  }

  memo.TypeUntilDone(*keys, check);

  const auto verdicts = memo.Verdicts();
  if (!memo.Disabled()) {
    console.Err("stripectl: the input ended after " + std::to_string(verdicts.size()) + " of " +
                std::to_string(kSwipesPerTest) + " cards");
    return kExitFailed;
  }
  return AllCardsGood(verdicts) ? kExitOk : kExitFailed;
}

}  // namespace stripe::cli
