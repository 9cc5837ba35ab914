#include <cstdio>

#include "cli/commands.h"
#include "core/path_text.h"
#include "core/program_reader.h"

namespace stripe::cli {
namespace {

std::string Hex(const Report& report) {
  std::string text;
  for (const std::uint8_t byte : report) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02x", byte);
    if (!text.empty()) text += ' ';
    text += digits;
  }
  return text;
}

}  // namespace

int PrintReports(Session& session, const std::string& file, std::uint16_t length) {
  const auto contents = ReadSettingsInput(session, file);
  if (!contents) return kExitFailed;
  const ReaderSettings& settings = contents->Settings;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    session.Output.Out(Hex(BuildSlotReport(settings.Slot(slot), slot, length)));
  }
  session.Output.Out(Hex(BuildSwitchesReport(settings.EnableFlags, length)));
  return kExitOk;
}

}  // namespace stripe::cli
