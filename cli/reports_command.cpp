#include <cstdio>

#include "cli/commands.h"
#include "core/path_text.h"
#include "core/program_reader.h"

namespace stripe::cli {

std::string HexBytes(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02x", byte);
    if (!text.empty()) text += ' ';
    text += digits;
  }
  return text;
}

int PrintReports(Session& session, const std::string& file, std::uint16_t length) {
  const auto contents = ReadSettingsInput(session, file, SettingsUse::kShown);
  if (!contents) return kExitFailed;
  const ReaderSettings& settings = contents->Settings;
  std::vector<std::string> reports;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    reports.push_back(HexBytes(BuildSlotReport(settings.Slot(slot), slot, length)));
  }
  reports.push_back(HexBytes(BuildSwitchesReport(settings.EnableFlags, length)));
  if (session.Output.Json()) {
    session.Output.Out(JsonText(Versioned({{"length", length}, {"reports", reports}}), 2));
    return kExitOk;
  }
  for (const std::string& report : reports) session.Output.Out(report);
  return kExitOk;
}

}  // namespace stripe::cli
