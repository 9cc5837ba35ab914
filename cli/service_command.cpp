#include <algorithm>
#include <chrono>
#include <ostream>

#include "cli/commands.h"
#include "core/line_buffer.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {
namespace {

// Each reader that appears is programmed with the site's settings file, as the package's
// systemd unit does on Linux: its line, and its failure, go to the system's log. Readers
// attached when the service starts (with the machine, or just installed) are as just plugged
// in: nothing says where they were programmed last. With --json each entry is sync's JSON.
int ServeReaders(Session& session, ServiceLink& link) {
  // What would go to stderr (a note, such as a record the disk would not take) as log entries
  // of their own: with --json, each an object {"event": "note", "message"}, so that every
  // entry is JSON.
  const bool json = session.Output.Json();
  LineBuffer notes([&](const std::string& line) {
    link.Log << (json ? JsonText(Versioned({{"event", "note"}, {"message", line}})) : line) << '\n'
             << std::flush;
  });
  std::ostream noteStream(&notes);
  // Its progress is left out by sync itself, as for the unit's journal.
  Console log(link.Log, noteStream, false, json);
  Session logged{session.Context, session.Host, log, session.Files};
  const auto sync = [&](const std::string& hid_interface) {
    const Outcome outcome = SyncPlugged(logged, hid_interface);
    if (const Failure* failure = outcome.Failed()) log.Fail(*failure);
  };
  for (const std::string& hid_interface : UsableReaders(session.Host)) sync(hid_interface);
  while (!link.Stop) {
    const auto event = link.Arrivals.Wait(std::chrono::milliseconds(500));
    if (!event || event->What != DeviceEvent::Kind::kAdded) continue;
    // The system tells of every HID interface: only a reader's programming interface is
    // programmed.
    const auto readers = UsableReaders(session.Host);
    if (std::find(readers.begin(), readers.end(), event->Interface) == readers.end()) continue;
    sync(event->Interface);
  }
  return kExitOk;
}

Outcome Serve(Session& session) {
  std::string error;
  const auto code = session.Context.RunAsService(
      [&](ServiceLink& link) { return ServeReaders(session, link); }, error);
  if (!code) return Failure{kExitFailed, error};
  return *code;
}

CommandRun DefineService(CLI::App&) {
  return [](Session& session) { return Serve(session); };
}

}  // namespace

const CommandRow& ServiceCommand() {
  static const CommandRow row{
      "service",
      Marked("Run as the service the installer sets up (not from a prompt): each reader "
             "plugged in is programmed with the site's settings file, as sync --plugged does, "
             "and each line goes to the system's log."),
      Marked("JSON lines to the system's log, as sync gives them"), DefineService,
      [](const CliContext& context) { return static_cast<bool>(context.RunAsService); }};
  return row;
}

}  // namespace stripe::cli
