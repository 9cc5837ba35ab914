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

}  // namespace

int ListReaders(Session& session, bool json) {
  const auto candidates = SurveyReaders(session.Host, {ReaderVendorId, ReaderProductId});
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
    line += Writable(candidate) ? Tr("writable")
                                : Fill(Tr("not usable: {1}"), {DescribeState(candidate, Tr)});
    session.Output.Out(line);
  }
  if (json) {
    nlohmann::ordered_json report{{"readers", list}};
    if (!anyUsable) report["error"] = {{"code", kExitFailed}, {"message", kReaderNotFoundMessage}};
    session.Output.Out(JsonText(Versioned(report), 2));
  }
  if (anyUsable) return kExitOk;
  session.Output.Err(kReaderNotFoundMessage);
  return kExitFailed;
}

}  // namespace stripe::cli
