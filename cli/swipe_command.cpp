#include <algorithm>

#include "app/test_plan.h"
#include "cli/card_typing.h"
#include "cli/option_checks.h"
#include "cli/stops.h"

#include "cli/card_lines.h"
#include "cli/commands.h"
#include "core/keyboard_reports.h"
#include "core/outside_text.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {
namespace {

using namespace std::chrono_literals;

// How often a wait looks for a stop: well within the 100 ms a person takes to notice.
constexpr auto kStopCheck = 20ms;

// Waits `delay`, or less when `stop` is set meanwhile; false then.
bool WaitUnlessStopped(Sleeper& sleeper, std::chrono::milliseconds delay,
                       const std::atomic<bool>& stop) {
  while (delay > 0ms) {
    if (stop.load()) return false;
    const auto step = std::min(delay, std::chrono::milliseconds(kStopCheck));
    sleeper.Sleep(step);
    delay -= step;
  }
  return !stop.load();
}

struct SwipeOptions {
  std::string Card;
  std::string File;
  std::string Preset;
  unsigned Delay = 500;
};

// Types the card as a reader programmed with the settings would, through a keyboard of this
// machine's own, once the delay has passed (for the desktop to take a new keyboard and the
// user to switch to the application).
Outcome Swipe(Session& session, const SwipeOptions& options) {
  const TestPlan* plan = FindTestPlan(options.Preset);
  if (options.File.empty() && !plan) {
    return UsageFailure(
        Tr("a reader's settings are missing: --settings FILE or --preset track2|tracks12"));
  }
  const auto settings = SettingsOrPreset(
      session, options.File, plan ? plan->Preset : ReaderSettings{}, SettingsUse::kProgrammed);
  if (!settings) return settings.Error();
  // A card that is none is said before a keyboard is made for it.
  const auto card = CardGiven(Tr("CARD"), options.Card, session.Context.In);
  if (!card) return card.Error();
  std::string error;
  const auto typist = session.Context.MakeTypist(error);
  if (!typist) return Failure{kExitFailed, error};

  Console& console = session.Output;
  const std::atomic<bool>& stop = CatchStops(session.Context);
  const CardTyper typer{"", CardAsShown(card->Line)};
  const std::string where = ShownText(typist->Where());
  const auto delay = std::chrono::milliseconds(options.Delay);
  // Said before the wait, so that the user (or a script reading the keyboard) knows where and
  // when the card comes.
  console.Err(where.empty()
                  ? Fill(Tr("swiping {1} in {2} ms"), {typer.Card, std::to_string(delay.count())})
                  : Fill(Tr("swiping {1} through {2} in {3} ms"),
                         {typer.Card, where, std::to_string(delay.count())}));
  if (!WaitUnlessStopped(*session.Context.MakeSleeper(), delay, stop)) {
    return Failure{kExitFailed, Fill(Tr("stopped before {1}"), {typer.Card})};
  }
  return TypeCard(console, typer, *settings, card->Tracks, *typist, stop);
}

CommandRun DefineSwipe(CLI::App& command) {
  auto options = std::make_shared<SwipeOptions>();
  command
      .add_option(Tr("CARD"), options->Card,
                  Tr("track2, tracks12, a card as %<track 1>?;<track 2>?, or - for a card on "
                     "standard input (kept out of the command line, which every user can read)"))
      ->required();
  auto* settings =
      command.add_option("--settings", options->File, Tr("Settings file the reader holds"))
          ->check(NotAFolder())
          ->type_name(Tr("FILE"));
  command.add_option("--preset", options->Preset, Tr("The test preset the reader holds"))
      ->check(TestName())
      ->type_name("track2|tracks12")
      ->excludes(settings);
  command
      .add_option("--delay", options->Delay,
                  Tr("Milliseconds to wait before typing, for the desktop to take the new "
                     "keyboard and for you to switch to the application"))
      ->type_name(Tr("MS"))
      ->capture_default_str();
  return [options](Session& session) { return Swipe(session, *options); };
}

}  // namespace

const CommandRow& SwipeCommand() {
  static const CommandRow row{
      "swipe",
      Marked("Type CARD as a reader programmed with FILE (or a test preset) would, through a "
             "keyboard of this machine's own, into the application that has the focus."),
      Marked("One JSON object, for scripts"), DefineSwipe};
  return row;
}

}  // namespace stripe::cli
