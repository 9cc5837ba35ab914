#include "cli/commands.h"
#include "core/card_mask.h"
#include "core/keyboard_reports.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {

int SwipeCard(Session& session, const std::string& card, const ReaderSettings& settings,
              ReaderDeviceSide& typist) {
  Console& console = session.Output;
  const auto tracks = CardOfLine(card);
  if (!tracks) return kExitUsage;  // said by the caller, before a keyboard was made
  const auto keys = CardKeystrokes(settings, *tracks);
  for (const KeyboardReport& report : KeyboardReports(keys)) {
    if (!typist.Type(report)) {
      console.Err("stripectl: " + Tr("the keyboard that types the card went away"));
      return kExitFailed;
    }
  }
  if (console.Json()) {
    console.Event({{"event", "swiped"},
                   {"card", MaskedCardLine(card)},
                   {"keystrokes", keys.size()},
                   {"node", typist.Where().empty() ? nlohmann::ordered_json()
                                                   : nlohmann::ordered_json(typist.Where())}});
  }
  const std::string where = typist.Where();
  console.Err(Fill(TrPlural("swiped {1} ({2} keystroke)", "swiped {1} ({2} keystrokes)",
                            static_cast<unsigned long>(keys.size())),
                   {MaskedCardLine(card), std::to_string(keys.size())}) +
              (where.empty() ? std::string() : Fill(Tr(" through {1}"), {where})));
  return kExitOk;
}

}  // namespace stripe::cli
