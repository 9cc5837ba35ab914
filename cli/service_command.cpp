#include <algorithm>
#include <chrono>
#include <sstream>

#include "cli/commands.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {
namespace {

// What would go to stderr (a note, such as a record the disk would not take) as log entries
// of their own: with --json, each an object {"event": "note", "message"}, so that every entry
// is JSON.
class NoteLines final : public std::stringbuf {
 public:
  NoteLines(std::ostream& log, bool json) : log_(log), json_(json) {}
  ~NoteLines() override { sync(); }

 protected:
  int sync() override {
    const std::string text = str();
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string line = text.substr(start, end - start);
      log_ << (json_ ? JsonText(Versioned({{"event", "note"}, {"message", line}})) : line) << '\n'
           << std::flush;
    }
    str(text.substr(start));
    return 0;
  }

 private:
  std::ostream& log_;
  bool json_;
};

// Each reader that appears is programmed with the site's settings file, as the package's
// systemd unit does on Linux: its line, and its failure, go to the system's log. Readers
// attached when the service starts (with the machine, or just installed) are as just plugged
// in: nothing says where they were programmed last. With --json each entry is sync's JSON.
int ServeReaders(Session& session, ServiceLink& link) {
  NoteLines notes(link.Log, session.Output.Json());
  std::ostream noteStream(&notes);
  Console log(link.Log, noteStream, false, session.Output.Json());
  log.LeaveOutProgress();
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
