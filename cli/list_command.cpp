#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "core/reader_link.h"
#include "core/reader_search.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {
namespace {

bool Writable(const ReaderCandidate& candidate) {
  return candidate.State == ReaderState::kUsable;
}

Outcome ListReaders(Session& session) {
  const auto candidates = SurveyReaders(session.Host, {ReaderVendorId, ReaderProductId});
  const bool json = session.Output.Json();
  bool anyUsable = false;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const ReaderCandidate& candidate : candidates) {
    anyUsable = anyUsable || Writable(candidate);
    if (json) {
      list.push_back(
          {{"node", candidate.Node},
           {"ids", IdsText(candidate.Ids)},
           {"output_report_length", candidate.OutputReportLength},
           {"writable", Writable(candidate)},
           {"reason", Writable(candidate) ? nlohmann::ordered_json()
                                          : nlohmann::ordered_json(DescribeState(candidate, Tr))}});
      continue;
    }
    const auto length = static_cast<unsigned long>(candidate.OutputReportLength);
    std::string line = candidate.Node + "  " + IdsText(candidate.Ids) + "  " +
                       Fill(TrPlural("output report {1} byte", "output report {1} bytes", length),
                            {std::to_string(length)}) +
                       "  ";
    // TRANSLATORS: this user may write to the interface, that is, program the reader with it.
    line += Writable(candidate) ? Tr("writable")
                                : Fill(Tr("not usable: {1}"), {DescribeState(candidate, Tr)});
    session.Output.Out(line);
  }
  // What was found is the result, a usable reader or not; none usable is the failure.
  if (json) session.Output.Out(JsonText(Versioned({{"readers", list}}), 2));
  if (anyUsable) return kExitOk;
  return Failure{kExitFailed, kReaderNotFoundMessage};
}

}  // namespace

const CommandRow& ListCommand() {
  static const CommandRow row{
      "list",
      Marked("Every HID interface with the reader's IDs: node, IDs, output report length and "
             "whether you may write to it. Exit 1 when none is usable."),
      Marked("One JSON object, for scripts"), [](CLI::App&) -> CommandRun { return ListReaders; }};
  return row;
}

}  // namespace stripe::cli
