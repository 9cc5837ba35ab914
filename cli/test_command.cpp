#include <algorithm>

#include "app/test_plan.h"
#include "cli/commands.h"
#include "cli/option_checks.h"
#include "cli/site_settings.h"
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

struct TestOptions {
  std::string Test;
  std::string Device;
  bool FromStdin = false;
};

// The reader's interface to program: the node given; else, when its keyboard is to be read,
// the first usable reader (so that the keyboard read is the programmed reader's own); else
// none, and programming takes the first usable one.
Expected<std::optional<std::string>> ChooseInterface(Session& session, const TestOptions& options) {
  if (!options.Device.empty()) {
    auto given = GivenReader(session, options.Device);
    if (!given) return given.Error();
    return std::optional<std::string>(*given);
  }
  if (options.FromStdin) return std::optional<std::string>();
  const auto usable = UsableReaders(session.Host);
  if (usable.empty()) return Failure{kExitFailed, kReaderNotFoundMessage};
  return std::optional<std::string>(usable.front());
}

// Where the cards' keys come from: standard input, or the reader's own keyboard.
Expected<std::unique_ptr<KeySource>> OpenKeys(Session& session,
                                              const std::optional<std::string>& reader,
                                              bool fromStdin) {
  if (fromStdin) {
    return std::unique_ptr<KeySource>(std::make_unique<StreamKeySource>(session.Context.In));
  }
  KeyboardOpening keyboard = session.Host.OpenReaderKeyboard(*reader, nullptr);
  if (!keyboard.Keys) {
    return Failure{kExitFailed, keyboard.Message,
                   keyboard.Result == KeyboardOpening::Outcome::kNoKeyboard
                       ? Tr("use --stdin")
                       : Tr("or type the cards into --stdin")};
  }
  if (!keyboard.Message.empty()) session.Output.Note(keyboard.Message);
  return std::move(keyboard.Keys);
}

Outcome TestReader(Session& session, const TestOptions& options) {
  const TestPlan& plan = *FindTestPlan(options.Test);  // the option's check took only a test
  Console& console = session.Output;
  const auto hid_interface = ChooseInterface(session, options);
  if (!hid_interface) return hid_interface.Error();
  auto keys = OpenKeys(session, *hid_interface, options.FromStdin);
  if (!keys) return keys.Error();

  TranscriptMemo memo(console, !(options.FromStdin && session.Context.InIsTerminal));
  SwipeCheck check;
  BeginTest(plan, check, memo);
  const ProgramOutcome outcome =
      ProgramOneReader(session, *hid_interface, plan.Preset, [&] { AnnounceProgrammed(memo); });
  console.EndProgress();
  // The reader now holds the test's preset, which no shop types with: the inventory says so.
  RecordSettingsProgramming(session, outcome, plan.Preset, plan.Name, "test");
  if (!outcome.Programmed) return ProgrammingFailure(outcome);

  memo.TypeUntilDone(**keys, check);

  // The verdicts are the result; a test that did not judge four cards OK is the failure.
  const auto verdicts = memo.Verdicts();
  const bool ended = !memo.Disabled();
  const bool passed = !ended && AllCardsGood(verdicts);
  if (console.Json()) {
    console.Event({{"event", "result"}, {"passed", passed}, {"verdicts", verdicts}});
  }
  if (passed) return kExitOk;
  if (!ended) {
    const auto failed = static_cast<std::size_t>(
        std::count_if(verdicts.begin(), verdicts.end(),
                      [](const std::string& verdict) { return verdict != kCardOk; }));
    return Failure{kExitFailed, Fill(TrPlural("{1} of {2} card failed", "{1} of {2} cards failed",
                                              static_cast<unsigned long>(kSwipesPerTest)),
                                     {std::to_string(failed), std::to_string(kSwipesPerTest)})};
  }
  return Failure{kExitFailed,
                 Fill(TrPlural("the input ended after {1} of {2} card",
                               "the input ended after {1} of {2} cards",
                               static_cast<unsigned long>(kSwipesPerTest)),
                      {std::to_string(verdicts.size()), std::to_string(kSwipesPerTest)})};
}

CommandRun DefineTest(CLI::App& command) {
  auto options = std::make_shared<TestOptions>();
  command.add_option(Tr("PRESET"), options->Test, Tr("track2 or tracks12"))
      ->required()
      ->check(TestName());
  command.add_option("--device", options->Device, Tr("The reader's hidraw node"))
      ->check(NamesANode())
      ->type_name(Tr("NODE"));
  command.add_flag("--stdin", options->FromStdin,
                   Tr("Read the typed lines from standard input instead of the reader's own "
                      "keyboard (taken for this program alone where the system allows it)"));
  return [options](Session& session) { return TestReader(session, *options); };
}

}  // namespace

const CommandRow& TestCommand() {
  static const CommandRow row{
      "test",
      Marked("Program a test preset, then judge four swipes of the test card as the tester "
             "does. Exit 0 only when all four cards are OK."),
      Marked("JSON lines, one object per event"), DefineTest};
  return row;
}

}  // namespace stripe::cli
