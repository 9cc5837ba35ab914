#include "cli/commands.h"
#include "cli/option_checks.h"
#include "core/hex_text.h"
#include "core/path_text.h"
#include "core/program_reader.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {

std::string HexBytes(std::span<const std::uint8_t> bytes) {
  return HexText(bytes, " ");
}

namespace {

struct ReportsOptions {
  std::string File;
  std::uint16_t Length = 8;
};

Outcome PrintReports(Session& session, const ReportsOptions& options) {
  const auto contents = ReadSettingsInput(session, options.File, SettingsUse::kShown);
  if (!contents) return contents.Error();
  const ReaderSettings& settings = contents->Settings;
  std::vector<std::string> reports;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    reports.push_back(HexBytes(BuildSlotReport(settings.Slot(slot), slot, options.Length)));
  }
  reports.push_back(HexBytes(BuildSwitchesReport(settings.EnableFlags, options.Length)));
  if (session.Output.Json()) {
    session.Output.Out(JsonText(Versioned({{"length", options.Length}, {"reports", reports}}), 2));
    return kExitOk;
  }
  for (const std::string& report : reports) session.Output.Out(report);
  return kExitOk;
}

CommandRun DefineReports(CLI::App& command) {
  auto options = std::make_shared<ReportsOptions>();
  // TRANSLATORS: an argument's or a value's name, in capitals, as the help and its errors show
  // it ("stripectl reports FILE", "--device NODE"); one word, no blank.
  command
      .add_option(Tr("FILE"), options->File, Tr("Settings file, read as the configurator opens it"))
      ->required()
      ->check(NotAFolder());
  // Shorter, a report would lose what it says: not what a user asking for reports means.
  command.add_option("--length", options->Length, Tr("Output report length in bytes"))
      ->check(ReportLength())
      ->type_name(Tr("BYTES"))
      ->capture_default_str();
  return [options](Session& session) { return PrintReports(session, *options); };
}

}  // namespace

const CommandRow& ReportsCommand() {
  static const CommandRow row{
      "reports",
      Marked("The nine reports that programming FILE would send, one line of hexadecimal bytes "
             "each."),
      Marked("One JSON object, for scripts"), DefineReports};
  return row;
}

}  // namespace stripe::cli
