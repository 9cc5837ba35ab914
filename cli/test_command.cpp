#include <algorithm>

#include "cli/commands.h"
#include "cli/key_source.h"
#include "cli/transcript_memo.h"
#include "common/presets.h"
#include "common/reader_link.h"
#include "common/system_texts.h"

namespace stripe::cli {
bool AllCardsGood(const std::vector<std::string>& verdicts) {
  return verdicts.size() == static_cast<std::size_t>(tester::SwipesPerTest) &&
         std::all_of(verdicts.begin(), verdicts.end(),
                     [](const std::string& verdict) { return verdict == tester::kCardOk; });
}

int TestReader(Session& session, const std::string& test, const std::string& device,
               bool fromStdin) {
  const bool twoTracks = test == "tracks12";
  Console& console = session.Output;

  std::optional<std::string> interface;
  if (!device.empty()) {
    interface = InterfaceForNode(session.Host, device);
  } else if (!fromStdin) {
    // The keyboard to read is the programmed reader's own, so choose the reader first.
    const auto usable = UsableReaders(session.Host);
    if (usable.empty()) {
      console.Err(kReaderNotFoundMessage);
      return kExitFailed;
    }
    interface = usable.front();
  }

  std::unique_ptr<KeySource> keys;
  if (fromStdin) {
    keys = std::make_unique<StreamKeySource>(session.Context.In);
  } else {
    keys = OpenReaderKeyboard(session, *interface);
    if (!keys) return kExitFailed;
  }

  TranscriptMemo memo(console, !(fromStdin && session.Context.InIsTerminal));
  tester::SwipeCheck check;
  check.StartTest(twoTracks ? tester::tmTracks12 : tester::tmTrack2);
  memo.AppendLine(twoTracks ? kProgrammingTracks12 : kProgrammingTrack2);
  const ProgramOutcome outcome = ProgramOneReader(
      session, interface, twoTracks ? tester::Tracks12Preset : tester::Track2Preset, [&] {
        memo.AppendLine(kProgrammedText);
        memo.AppendLine(kSwipePrompt);
      });
  console.EndProgress();
  if (!outcome.Programmed) {
    console.Err(FailureLine(outcome));
    return kExitFailed;
  }

  memo.TypeUntilDone(*keys, check);

  const auto verdicts = memo.Verdicts();
  if (!memo.Disabled()) {
    console.Err("stripectl: the input ended after " + std::to_string(verdicts.size()) + " of " +
                std::to_string(tester::SwipesPerTest) + " cards");
    return kExitFailed;
  }
  return AllCardsGood(verdicts) ? kExitOk : kExitFailed;
}

}  // namespace stripe::cli
