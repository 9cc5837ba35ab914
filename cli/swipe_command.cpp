#include "cli/card_lines.h"
#include "cli/commands.h"
#include "core/keyboard_reports.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {

int SwipeCard(Session& session, const std::string& card, const CardTracks& tracks,
              const ReaderSettings& settings, ReaderDeviceSide& typist,
              std::chrono::milliseconds delay) {
  Console& console = session.Output;
  const auto keys = CardKeystrokes(settings, tracks);
  const std::string where = typist.Where();
  // Said before the wait, so that the user (or a script reading the keyboard) knows where and
  // when the card comes.
  console.Err(where.empty() ? Fill(Tr("swiping {1} in {2} ms"),
                                   {CardAsShown(card), std::to_string(delay.count())})
                            : Fill(Tr("swiping {1} through {2} in {3} ms"),
                                   {CardAsShown(card), where, std::to_string(delay.count())}));
  session.Context.MakeSleeper()->Sleep(delay);
  for (const KeyboardReport& report : KeyboardReports(keys)) {
    if (!typist.Type(report)) {
      console.Err("stripectl: " + Tr("the keyboard that types the card went away"));
      return kExitFailed;
    }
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
