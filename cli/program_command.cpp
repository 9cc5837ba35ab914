#include <cstdio>
#include <thread>
#include <vector>

#include "cli/commands.h"
#include "cli/usage_errors.h"
#include "core/outside_text.h"
#include "core/path_text.h"
#include "core/program_reader.h"
#include "core/reader_link.h"
#include "core/reader_search.h"
#include "core/system_texts.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {
namespace {

// Keeps the link's message for the reader's result line instead of showing it at once.
class CollectingNotifier final : public Notifier {
 public:
  void ShowMessage(const std::string& text) override { last = text; }
  void ShowError(const std::string& text) override { last = text; }
  std::string last;
};

// The interface whose node (or name) the user gave; nothing when none has it.
std::optional<std::string> InterfaceForNode(HidHost& host, const std::string& node) {
  for (const std::string& hid_interface : host.EnumerateInterfaces()) {
    if (host.NodePath(hid_interface) == node || hid_interface == node) return hid_interface;
  }
  return std::nullopt;
}

}  // namespace

std::string IdsText(HidIds ids) {
  char text[16];
  std::snprintf(text, sizeof text, "%04x:%04x", ids.VendorId, ids.ProductId);
  return text;
}

std::optional<std::string> GivenReader(Session& session, const std::string& node) {
  auto hid_interface = InterfaceForNode(session.Host, node);
  if (!hid_interface ||
      session.Host.ReadIds(*hid_interface) != HidIds{ReaderVendorId, ReaderProductId}) {
    session.Output.Err(
        UsageErrorLine(Fill(Tr("--device {1} is no reader's interface (stripectl list shows them)"),
                            {ShownText(node)})));
    return std::nullopt;
  }
  return hid_interface;
}

std::vector<std::string> UsableReaders(HidHost& host) {
  std::vector<std::string> usable;
  for (const auto& candidate : SurveyReaders(host, {ReaderVendorId, ReaderProductId})) {
    const bool inUse = candidate.State == ReaderState::kCannotOpen &&
                       candidate.OpenError.What == HostError::Kind::kInUse;
    if (candidate.State == ReaderState::kUsable || inUse) usable.push_back(candidate.Interface);
  }
  return usable;
}

nlohmann::ordered_json ProgramOutcomeJson(const ProgramOutcome& outcome) {
  return {{"event", "programmed"},
          {"node",
           outcome.Node.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(outcome.Node)},
          {"programmed", outcome.Programmed},
          {"in_use", outcome.InUse},
          {"message", outcome.Programmed ? std::string(kProgrammedText) : outcome.Message}};
}

std::string FailureLine(const ProgramOutcome& outcome) {
  return outcome.Node.empty() ? outcome.Message : outcome.Node + ": " + outcome.Message;
}

ProgramOutcome ProgramOneReader(Session& session, const std::optional<std::string>& hid_interface,
                                const ReaderSettings& settings,
                                const std::function<void()>& announceSuccess) {
  CollectingNotifier notifier;
  ReaderLink link(session.Host, notifier);
  if (hid_interface) link.RestrictTo(*hid_interface);
  const auto sleeper = session.Context.MakeSleeper();
  ProgramOutcome outcome;
  const auto nodeOfLink = [&] {
    if (outcome.Node.empty() && !link.Interface().empty()) {
      outcome.Node = session.Host.NodePath(link.Interface());
    }
    return outcome.Node;
  };
  outcome.Programmed = ProgramReader(link, *sleeper, settings, announceSuccess, [&](int slot) {
    session.Output.Progress(nodeOfLink(), slot);
  });
  nodeOfLink();
  outcome.InUse = link.FoundInUse();
  outcome.Message = notifier.last;
  return outcome;
}

int ProgramReaders(Session& session, const std::string& file, const std::string& device, bool all) {
  const auto contents = ReadSettingsInput(session, file, SettingsUse::kProgrammed);
  if (!contents) return kExitFailed;
  const ReaderSettings& settings = contents->Settings;

  std::vector<std::optional<std::string>> targets;
  if (all) {
    for (const std::string& hid_interface : UsableReaders(session.Host))
      targets.emplace_back(hid_interface);
    if (targets.empty()) {
      // A result, on stdout as the others are; in JSON, the failure object says it.
      if (session.Output.Json()) {
        session.Output.Err(kReaderNotFoundMessage);
      } else {
        session.Output.Out(kReaderNotFoundMessage);
      }
      return kExitFailed;
    }
  } else if (!device.empty()) {
    const auto given = GivenReader(session, device);
    if (!given) return kExitUsage;
    targets.emplace_back(given);
  } else {
    targets.emplace_back(std::nullopt);  // the first usable reader, as the windows choose
  }

  // Each run is paced by the reader's own pauses, so readers are programmed side by side.
  std::vector<ProgramOutcome> outcomes(targets.size());
  {
    std::vector<std::jthread> runs;
    for (std::size_t i = 0; i < targets.size(); ++i) {
      runs.emplace_back([&, i] { outcomes[i] = ProgramOneReader(session, targets[i], settings); });
    }
  }
  session.Output.EndProgress();

  // One result line per reader on stdout, failures too: a script that keeps only stdout
  // (progress is on stderr) still sees which readers were not programmed, and why.
  bool allProgrammed = true;
  for (const ProgramOutcome& outcome : outcomes) {
    allProgrammed = allProgrammed && outcome.Programmed;
    if (session.Output.Json()) {
      session.Output.Event(ProgramOutcomeJson(outcome));
    } else {
      session.Output.Out(outcome.Programmed ? outcome.Node + ": " + kProgrammedText
                                            : FailureLine(outcome));
    }
  }
  return allProgrammed ? kExitOk : kExitFailed;
}

}  // namespace stripe::cli
