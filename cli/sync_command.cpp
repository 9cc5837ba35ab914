#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/option_checks.h"
#include "cli/site_settings.h"
#include "cli/stops.h"
#include "core/outside_text.h"
#include "core/path_text.h"
#include "core/reader_link.h"
#include "core/system_texts.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {
namespace {

struct SyncOptions {
  std::string Device;  // none: every usable reader attached
  bool Check = false;
  // The reader was just plugged in: it may have been programmed on another machine since its
  // record here, so its record does not spare it.
  bool Plugged = false;
};

// What sync did, or would do, with one reader.
struct ReaderSync {
  std::string Node;
  UsbPlace Place;
  std::string State;   // before: "current", "other", "unknown" (RecordState)
  std::string Action;  // "none", "would program", "programmed", "failed", "in use", "unplugged"
  std::string Message;
};

bool Changed(const ReaderSync& reader) {
  return reader.Action == "programmed" || reader.Action == "would program";
}
bool Failed(const ReaderSync& reader) {
  return reader.Action == "failed" || reader.Action == "in use" || reader.Action == "unplugged";
}

// A reader's line, as the journal keeps it: where it is, what it is, what was done with
// which file.
std::string ReaderLine(const ReaderSync& reader, const SiteSettings& site) {
  const std::string sha = site.Sha256.substr(0, 12);
  const std::string tag = site.Tag.empty() ? std::string("-") : site.Tag;
  // TRANSLATORS: {1} the node, {2} the USB port path, {3} the USB serial, {4} the record's
  // state before ("current", "other", "unknown"), {5} what was done, {6} the site file,
  // {7} the start of its SHA-256, {8} its tag.
  std::string line = Fill(Tr("{1}: usb {2}, serial {3}: {4}, {5}; {6} sha256 {7}, tag {8}"),
                          {reader.Node, reader.Place.Path.empty() ? "-" : reader.Place.Path,
                           reader.Place.Serial.empty() ? "-" : reader.Place.Serial, reader.State,
                           reader.Action, site.Name, sha, tag});
  if (!reader.Message.empty()) line += " (" + reader.Message + ")";
  return line;
}

nlohmann::ordered_json ReaderJson(const ReaderSync& reader, const SiteSettings& site) {
  return {{"event", "reader"},
          {"node", reader.Node},
          {"usb_path", reader.Place.Path},
          {"serial", reader.Place.Serial},
          {"key", RecordKey(reader.Place)},
          {"state", reader.State},
          {"action", reader.Action},
          {"settings_file", site.Name},
          {"settings_sha256", site.Sha256},
          {"tag", site.Tag},
          {"message", reader.Message}};
}

// Brings one reader to the site file, unless its record says it is there already.
ReaderSync SyncReader(Session& session, const std::string& hid_interface, const SiteSettings& site,
                      const ReaderRecords& records, const SyncOptions& options) {
  ReaderSync reader{ShownText(session.Host.NodePath(hid_interface)),
                    session.Host.LocateOnUsb(hid_interface)};
  reader.Place = {ShownText(reader.Place.Path), ShownText(reader.Place.Serial)};
  reader.State = RecordState(records.Find(RecordKey(reader.Place)), site);
  if (reader.State == "current" && !options.Plugged) {
    reader.Action = "none";
    return reader;
  }
  if (options.Check) {
    reader.Action = "would program";
    return reader;
  }
  const ProgramOutcome outcome = ProgramOneReader(session, hid_interface, site.Contents.Settings);
  session.Output.EndProgress();
  // The write that failed says so, or the reader is no longer there to be asked.
  const bool gone = !outcome.Programmed && (outcome.Gone || !session.Host.ReadIds(hid_interface));
  reader.Action = outcome.Programmed ? "programmed"
                  : outcome.InUse    ? "in use"
                  : gone             ? "unplugged"
                                     : "failed";
  if (!outcome.Programmed) reader.Message = outcome.Message;
  // A reader another program is programming is left as it was, and its record with it.
  if (!outcome.InUse &&
      !RecordProgramming(session, hid_interface, site.Name, site.Sha256, site.Tag, "sync",
                         reader.Action) &&
      outcome.Programmed) {
    reader.Action = "failed";
    reader.Message = Tr("programmed, but not recorded");
  }
  return reader;
}

Outcome Sync(Session& session, const SyncOptions& options) {
  // The unit manager stops the run of a reader unplugged: the run ends by itself as soon as
  // its reader is gone, and records so, instead of being cut short before its record.
  // The unit's lines go to the journal: one per reader, without the slots as they go.
  if (options.Plugged) {
    CatchStops(session.Context);
    session.Output.LeaveOutProgress();
  }
  const auto site = ReadSiteSettings(session);
  if (!site) return site.Error();
  if (!*site) {
    return Failure{kExitFailed, Fill(Tr("there is no site settings file ({1}): nothing to bring "
                                        "the readers to"),
                                     {ShownPath(session.Context.Fleet.SiteFile)})};
  }
  std::vector<std::string> targets;
  if (!options.Device.empty()) {
    auto given = GivenReader(session, options.Device);
    if (!given) return given.Error();
    targets.push_back(*given);
  } else {
    targets = UsableReaders(session.Host);
  }
  const ReaderRecords records = ReadRecords(session.Files, session.Context.Fleet.RecordsFile);
  int changed = 0;
  int failed = 0;
  for (const std::string& hid_interface : targets) {
    const ReaderSync reader = SyncReader(session, hid_interface, **site, records, options);
    changed += Changed(reader);
    failed += Failed(reader);
    if (session.Output.Json()) {
      session.Output.Event(ReaderJson(reader, **site));
    } else {
      session.Output.Out(ReaderLine(reader, **site));
    }
  }
  const char* result = failed > 0 ? "failed" : changed > 0 ? "changed" : "ok";
  if (session.Output.Json()) {
    session.Output.Event({{"event", "summary"},
                          {"readers", targets.size()},
                          {"changed", changed},
                          {"failed", failed},
                          {"check", options.Check},
                          {"result", result}});
  }
  if (failed > 0) {
    return Failure{kExitFailed, Fill(TrPlural("{1} reader is not at the site file",
                                              "{1} readers are not at the site file",
                                              static_cast<unsigned long>(failed)),
                                     {std::to_string(failed)})};
  }
  return changed > 0 ? kExitChanged : kExitOk;
}

CommandRun DefineSync(CLI::App& command) {
  auto options = std::make_shared<SyncOptions>();
  command
      .add_option(
          "--device", options->Device,
          Tr("Only this reader, by its hidraw node (as the unit that a plug starts gives it)"))
      ->check(NamesANode())
      ->type_name(Tr("NODE"));
  command.add_flag("--check", options->Check,
                   Tr("Program nothing: say which readers would be programmed"));
  command.add_flag("--plugged", options->Plugged,
                   Tr("The reader was just plugged in (as the unit that a plug starts says): "
                      "programmed whatever its record here says, since it may have been "
                      "programmed elsewhere since"));
  return [options](Session& session) { return Sync(session, *options); };
}

}  // namespace

Outcome SyncPlugged(Session& session, const std::string& hid_interface) {
  SyncOptions options;
  options.Device = session.Host.NodePath(hid_interface);
  options.Plugged = true;
  return Sync(session, options);
}

const CommandRow& SyncCommand() {
  static const CommandRow row{
      "sync",
      Marked("Program every usable reader whose record is not the site's settings file (or "
             "--device's), and record it. Exit 0 when every reader was at it already, 4 when "
             "some were programmed (or, with --check, would be), 1 when one could not be."),
      Marked("JSON lines, one object per reader and a summary"), DefineSync};
  return row;
}

}  // namespace stripe::cli
