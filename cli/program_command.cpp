#include <cstdio>
#include <thread>
#include <vector>

#include "app/programming_records.h"
#include "cli/commands.h"
#include "cli/option_checks.h"
#include "cli/site_settings.h"
#include "core/outside_text.h"
#include "core/path_text.h"
#include "core/program_reader.h"
#include "core/reader_link.h"
#include "core/reader_search.h"
#include "core/sha256.h"
#include "core/system_texts.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {
namespace {

// Keeps the link's message for the reader's result line instead of showing it at once.
class CollectingNotifier final : public Notifier {
 public:
  // Messages and errors share one field, and a later one replaces an earlier one.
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
  // Zero padding keeps each ID at four digits: product 0x501 gives "0501", not "501".
  std::snprintf(text, sizeof text, "%04x:%04x", ids.VendorId, ids.ProductId);
  return text;
}

Expected<std::string> GivenReader(Session& session, const std::string& node) {
  auto hid_interface = InterfaceForNode(session.Host, node);
  if (!hid_interface ||
      session.Host.ReadIds(*hid_interface) != HidIds{ReaderVendorId, ReaderProductId}) {
    return UsageFailure(
        Fill(Tr("--device {1} is no reader's interface (stripectl list shows them)"),
             {ShownText(node)}));
  }
  return *hid_interface;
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

Failure ProgrammingFailure(const ProgramOutcome& outcome) {
  return {kExitFailed, FailureLine(outcome)};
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
  outcome.Interface = link.Interface();
  outcome.InUse = link.FoundInUse();
  outcome.Gone = link.WentAway();
  outcome.Message = notifier.last;
  return outcome;
}

namespace {

struct ProgramOptions {
  std::string File;
  std::string Device;
  bool All = false;
};

// Which readers to program: every usable one, the one given, or the first usable one, as the
// windows choose (nullopt).
Expected<std::vector<std::optional<std::string>>> Targets(Session& session,
                                                          const ProgramOptions& options) {
  std::vector<std::optional<std::string>> targets;
  if (options.All) {
    for (const std::string& hid_interface : UsableReaders(session.Host))
      targets.emplace_back(hid_interface);
    if (targets.empty()) return Failure{kExitFailed, kReaderNotFoundMessage};
  } else if (!options.Device.empty()) {
    auto given = GivenReader(session, options.Device);
    if (!given) return given.Error();
    targets.emplace_back(*given);
  } else {
    targets.emplace_back(std::nullopt);
  }
  return targets;
}

Outcome ProgramReaders(Session& session, const ProgramOptions& options) {
  const auto contents = ReadSettingsInput(session, options.File, SettingsUse::kProgrammed);
  if (!contents) return contents.Error();
  const ReaderSettings& settings = contents->Settings;
  const auto targets = Targets(session, options);
  if (!targets) return targets.Error();

  // Each run is paced by the reader's own pauses, so readers are programmed side by side.
  std::vector<ProgramOutcome> outcomes(targets->size());
  {
    std::vector<std::jthread> runs;
    for (std::size_t i = 0; i < targets->size(); ++i) {
      runs.emplace_back(
          [&, i] { outcomes[i] = ProgramOneReader(session, (*targets)[i], settings); });
    }
  }
  session.Output.EndProgress();

  // One reader: its programming is the command's result, or its failure. Every reader: one
  // line each on stdout, failures too, so that a script that keeps only stdout (progress is
  // on stderr) sees which readers were not programmed and why; the failure counts them.
  // What each reader found was programmed with, for the inventory.
  const std::string sha = Sha256Hex(contents->Bytes);
  const std::string name = options.File == "-"
                               ? std::string("-")
                               : ShownText(PathText(PathFromText(options.File).filename()));
  const std::string tag = TagIfSite(session, sha);
  for (const ProgramOutcome& outcome : outcomes) {
    if (outcome.Interface.empty() || outcome.InUse) continue;
    RecordProgramming(session, outcome.Interface, name, sha, tag, "program",
                      RecordedResult(outcome.Programmed, outcome.Gone));
  }
  if (!options.All && !outcomes.front().Programmed) return ProgrammingFailure(outcomes.front());
  std::size_t failed = 0;
  for (const ProgramOutcome& outcome : outcomes) {
    if (!outcome.Programmed) ++failed;
    if (session.Output.Json()) {
      session.Output.Event(ProgramOutcomeJson(outcome));
    } else {
      session.Output.Out(outcome.Programmed ? outcome.Node + ": " + kProgrammedText
                                            : FailureLine(outcome));
    }
  }
  if (failed == 0) return kExitOk;
  return Failure{kExitFailed, Fill(TrPlural("{1} of {2} reader was not programmed",
                                            "{1} of {2} readers were not programmed",
                                            static_cast<unsigned long>(outcomes.size())),
                                   {std::to_string(failed), std::to_string(outcomes.size())})};
}

CommandRun DefineProgram(CLI::App& command) {
  auto options = std::make_shared<ProgramOptions>();
  command.add_option(Tr("FILE"), options->File, Tr("Settings file"))
      ->required()
      ->check(NotAFolder());
  auto* device = command
                     .add_option("--device", options->Device,
                                 Tr("The reader's hidraw node, e.g. /dev/hidraw3"))
                     ->check(NamesANode())
                     ->type_name(Tr("NODE"));
  command.add_flag("--all", options->All, Tr("Every usable reader attached"))->excludes(device);
  return [options](Session& session) { return ProgramReaders(session, *options); };
}

}  // namespace

const CommandRow& ProgramCommand() {
  static const CommandRow row{
      "program",
      Marked("Program FILE into the first usable reader, one reader (--device) or every usable "
             "reader at once (--all)."),
      Marked("JSON lines, one object per reader"), DefineProgram};
  return row;
}

}  // namespace stripe::cli
