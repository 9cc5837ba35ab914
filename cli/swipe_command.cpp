#include <algorithm>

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

}  // namespace

Typing TypeReports(const std::vector<KeyboardReport>& reports, ReaderDeviceSide& typist,
                   const std::atomic<bool>& stop) {
  for (std::size_t i = 0; i < reports.size(); ++i) {
    // A stop comes between a release and the next press, so that no key stays down; if one
    // is down all the same, a report of no key lets it go.
    if (stop.load()) {
      if (i > 0 && reports[i - 1] != KeyboardReport{}) typist.Type(KeyboardReport{});
      return Typing::kStopped;
    }
    if (!typist.Type(reports[i])) return Typing::kGone;
  }
  return Typing::kTyped;
}

int SwipeCard(Session& session, const std::string& card, const CardTracks& tracks,
              const ReaderSettings& settings, ReaderDeviceSide& typist,
              std::chrono::milliseconds delay, const std::atomic<bool>& stop) {
  Console& console = session.Output;
  const auto keys = CardKeystrokes(settings, tracks);
  const std::string where = ShownText(typist.Where());
  // Said before the wait, so that the user (or a script reading the keyboard) knows where and
  // when the card comes.
  console.Err(where.empty() ? Fill(Tr("swiping {1} in {2} ms"),
                                   {CardAsShown(card), std::to_string(delay.count())})
                            : Fill(Tr("swiping {1} through {2} in {3} ms"),
                                   {CardAsShown(card), where, std::to_string(delay.count())}));
  const bool waited = WaitUnlessStopped(*session.Context.MakeSleeper(), delay, stop);
  const Typing typed = waited ? TypeReports(KeyboardReports(keys), typist, stop) : Typing::kStopped;
  if (typed == Typing::kGone) {
    console.Err("stripectl: " + Tr("the keyboard that types the card went away"));
    return kExitFailed;
  }
  if (typed == Typing::kStopped) {
    console.Err("stripectl: " +
                Fill(waited ? Tr("stopped in the middle of {1}") : Tr("stopped before {1}"),
                     {CardAsShown(card)}));
    return kExitFailed;
  }
  if (console.Json()) {
    console.Event({{"event", "swiped"},
                   {"card", CardAsShown(card)},
                   {"keystrokes", keys.size()},
                   {"node", typist.Where().empty() ? nlohmann::ordered_json()
                                                   : nlohmann::ordered_json(typist.Where())}});
  }
  console.Err(Fill(TrPlural("swiped {1} ({2} keystroke)", "swiped {1} ({2} keystrokes)",
                            static_cast<unsigned long>(keys.size())),
                   {CardAsShown(card), std::to_string(keys.size())}));
  return kExitOk;
}

}  // namespace stripe::cli
