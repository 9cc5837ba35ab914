#include <nlohmann/json.hpp>
#include <set>

#include "cli/commands.h"
#include "cli/site_settings.h"
#include "core/outside_text.h"
#include "core/path_text.h"
#include "core/reader_link.h"
#include "core/reader_search.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {
namespace {

nlohmann::ordered_json RecordJson(const ReaderRecord* record) {
  if (!record) return nullptr;
  return {{"settings_file", record->File},
          {"settings_sha256", record->Sha256},
          {"tag", record->Tag},
          {"time", record->Time},
          {"by", record->By},
          {"result", record->Result},
          {"node", record->Node}};
}

// "programmed here with FILE (sha256 …) at TIME by BY", as honest as a record can be.
std::string RecordWords(const ReaderRecord* record) {
  if (!record) return Tr("no record");
  return Fill(
      Tr("{1} here with {2} (sha256 {3}) at {4} by {5}"),
      {record->Result, record->File, record->Sha256.substr(0, 12), record->Time, record->By});
}

// Every reader attached now with its last record, then the records of readers not attached:
// what configuration management collects.
Outcome Inventory(Session& session) {
  const auto site = ReadSiteSettings(session);
  if (!site) return site.Error();
  const ReaderRecords records = ReadRecords(session.Files, session.Context.Fleet.RecordsFile);
  if (records.Damaged) {
    session.Output.Note(Fill(Tr("{1} holds no records as written: the next programming "
                                "replaces it"),
                             {ShownPath(session.Context.Fleet.RecordsFile)}));
  }
  const bool json = session.Output.Json();
  nlohmann::ordered_json readers = nlohmann::ordered_json::array();
  std::set<std::string> attached;
  for (const ReaderCandidate& candidate :
       SurveyReaders(session.Host, {ReaderVendorId, ReaderProductId})) {
    if (candidate.State == ReaderState::kKeptBySystem) continue;  // its keyboard
    const UsbPlace place = session.Host.LocateOnUsb(candidate.Interface);
    const std::string key = ShownText(RecordKey(place));
    attached.insert(key);
    const ReaderRecord* record = records.Find(key);
    const std::string state = RecordState(record, *site);
    if (json) {
      readers.push_back({{"key", key},
                         {"attached", true},
                         {"node", ShownText(candidate.Node)},
                         {"usb_path", ShownText(place.Path)},
                         {"serial", ShownText(place.Serial)},
                         {"state", state},
                         {"record", RecordJson(record)}});
    } else {
      session.Output.Out(ShownText(candidate.Node) + "  " + (key.empty() ? "-" : key) + "  " +
                         state + ": " + RecordWords(record));
    }
  }
  for (const ReaderRecord& record : records.Readers) {
    if (attached.contains(record.Key)) continue;
    const std::string state = RecordState(&record, *site);
    if (json) {
      readers.push_back({{"key", record.Key},
                         {"attached", false},
                         {"node", nullptr},
                         {"usb_path", record.UsbPath},
                         {"serial", record.Serial},
                         {"state", state},
                         {"record", RecordJson(&record)}});
    } else {
      session.Output.Out(
          Fill(Tr("not attached  {1}  {2}: {3}"), {record.Key, state, RecordWords(&record)}));
    }
  }
  if (json) {
    nlohmann::ordered_json report{{"site", nullptr}};
    if (*site) {
      report["site"] = {{"settings_file", (*site)->Name},
                        {"settings_sha256", (*site)->Sha256},
                        {"tag", (*site)->Tag}};
    }
    report["records_damaged"] = records.Damaged;
    report["readers"] = readers;
    session.Output.Out(JsonText(Versioned(report), 2));
  }
  return kExitOk;
}

}  // namespace

const CommandRow& InventoryCommand() {
  static const CommandRow row{
      "inventory",
      Marked("Every reader attached, with what was last programmed into it here and whether "
             "that is the site's settings file (current, other, unknown), then the records of "
             "readers not attached."),
      Marked("One JSON object, for configuration management"),
      [](CLI::App&) -> CommandRun { return Inventory; }};
  return row;
}

}  // namespace stripe::cli
