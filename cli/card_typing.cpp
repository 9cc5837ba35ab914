#include "cli/card_typing.h"

#include "core/system_translation.h"
#include "core/translation.h"
#include "core/typed_card.h"

namespace stripe::cli {
namespace {

// What is said of a card, after who typed it when that is not swipe's own keyboard.
std::string Said(const CardTyper& typer, const std::string& what) {
  return typer.Who.empty() ? what : typer.Who + ": " + what;
}

}  // namespace

Typing TypeReports(const std::vector<KeyboardReport>& reports, KeyboardTypist& typist,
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

Outcome TypeCard(Console& console, const CardTyper& typer, const ReaderSettings& settings,
                 const CardTracks& tracks, KeyboardTypist& typist, const std::atomic<bool>& stop) {
  const auto keys = CardKeystrokes(settings, tracks);
  const auto reports = KeyboardReports(keys);
  const auto began = std::chrono::steady_clock::now();
  switch (TypeReports(reports, typist, stop)) {
    case Typing::kTyped:
      break;
    case Typing::kGone:
      return Failure{kExitFailed, Said(typer, Tr("the keyboard that types the card went away"))};
    case Typing::kStopped:
      return Failure{kExitFailed,
                     Said(typer, Fill(Tr("stopped in the middle of {1}"), {typer.Card}))};
  }
  if (console.Json()) {
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - began);
    console.Event({{"event", "swiped"},
                   {"card", typer.Card},
                   {"keystrokes", keys.size()},
                   {"reports", reports.size()},
                   {"node", typist.Where().empty() ? nlohmann::ordered_json()
                                                   : nlohmann::ordered_json(typist.Where())},
                   {"milliseconds", static_cast<double>(took.count()) / 1000.0}});
  }
  console.Err(Said(typer, Fill(TrPlural("swiped {1} ({2} keystroke)", "swiped {1} ({2} keystrokes)",
                                        static_cast<unsigned long>(keys.size())),
                               {typer.Card, std::to_string(keys.size())})));
  return kExitOk;
}

}  // namespace stripe::cli
