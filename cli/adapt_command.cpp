#include <nlohmann/json.hpp>

#include "app/test_plan.h"
#include "cli/commands.h"
#include "cli/option_checks.h"
#include "core/key_names.h"
#include "core/layout_adaptation.h"
#include "core/outside_text.h"
#include "core/path_text.h"
#include "core/portuguese.h"
#include "core/presets.h"
#include "core/settings_file.h"
#include "core/system_translation.h"
#include "core/track_parts.h"
#include "core/translation.h"
#include "core/visible_text.h"

namespace stripe::cli {
namespace {

// A slot's keystrokes by their key names, as the key boxes show them: "? RETURN", "CTRL+j".
std::string SequenceText(const KeySequence& keys) {
  std::string text;
  for (const Keystroke& key : keys) {
    if (key.Usage == 0) continue;
    if (!text.empty()) text += ' ';
    if ((key.Modifiers & kCtrl) != 0) text += "CTRL+";
    text += NameFromKeystroke(key);
  }
  return text.empty() ? Tr("(none)") : text;
}

nlohmann::ordered_json SequenceJson(const KeySequence& keys) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Keystroke& key : keys) {
    if (key.Usage == 0) continue;
    list.push_back({{"key", NameFromKeystroke(key)}, {"ctrl", (key.Modifiers & kCtrl) != 0}});
  }
  return list;
}

const char* OutcomeName(PartOutcome outcome) {
  switch (outcome) {
    case PartOutcome::Adapted:
      return "adapted";
    case PartOutcome::CannotType:
      return "cannot type";
    // Leaves the switch for the return below it. There is no default case, so a compiler that
    // checks enum switches can point out an outcome added later.
    case PartOutcome::Right:
      break;
  }
  return "right";
}

// Which part of which track a slot is, in words: "track 2, start".
std::string PartWords(int slot) {
  const std::string track = std::to_string(TrackOfSlot(slot));
  switch (PartOfSlot(slot)) {
    case TrackPart::Start:
      return Fill(Tr("track {1}, start"), {track});
    case TrackPart::Separator:
      return Fill(Tr("track {1}, separator"), {track});
    case TrackPart::End:
      return Fill(Tr("track {1}, end"), {track});
    case TrackPart::ErrorString:
      break;
  }
  return Fill(Tr("track {1}, error string"), {track});
}

// The part's keys as the file holds them and what they become, and what then arrives.
std::string PartLine(const PartAdaptation& part) {
  const std::string slot = std::to_string(part.Slot);
  const std::string arrives = QuotedText(part.Received);
  std::string line = part.KeysChanged()
                         ? Fill(Tr("slot {1} ({2}): {3} -> {4}, arrives as {5}"),
                                {slot, PartWords(part.Slot), SequenceText(part.Held),
                                 SequenceText(part.After), arrives})
                         : Fill(Tr("slot {1} ({2}): {3} unchanged, arrives as {4}"),
                                {slot, PartWords(part.Slot), SequenceText(part.Held), arrives});
  if (const std::string why = ObstacleText(part, Tr); !why.empty()) line += ": " + why;
  return line;
}

// Slot by slot what changed and what was already right, and the advice.
void PrintAdaptation(Console& console, const LayoutAdaptation& adapted,
                     const KeyboardLayout& layout, const std::string& output) {
  console.Out(LayoutLine(layout.Name(), layout.Source()));
  for (const PartAdaptation& part : adapted.Parts) console.Out(PartLine(part));
  console.Out(AdaptationAdvice(adapted));
  if (!output.empty()) console.Out(Fill(Tr("written: {1}"), {output}));
  console.Out("");
}

nlohmann::ordered_json PartsJson(const LayoutAdaptation& adapted) {
  nlohmann::ordered_json parts = nlohmann::ordered_json::array();
  for (const PartAdaptation& part : adapted.Parts) {
    nlohmann::ordered_json entry{{"slot", part.Slot},
                                 {"part", PartName(part.Slot)},
                                 {"before", SequenceJson(part.Held)},
                                 {"after", SequenceJson(part.After)},
                                 {"us", part.Us},
                                 {"received", part.Received},
                                 {"outcome", OutcomeName(part.Outcome)}};
    // As the windows and the advice word it, the same in every language.
    if (const std::string problem = ObstacleText(part, Portuguese); !problem.empty()) {
      entry["problem"] = problem;
    }
    parts.push_back(entry);
  }
  return parts;
}

struct AdaptOptions {
  std::string File;  // none: the track-2 test preset
  std::string LayoutName;
  std::string Output;  // none: nothing is written
};

// The settings with their start, separator, end and error strings adapted to the layout
// named; written to the output when one is given. Exit 0 when every part now arrives as on the
// US layout, 3 when some cannot.
Outcome Adapt(Session& session, const AdaptOptions& options) {
  const bool json = session.Output.Json();
  if (json && options.Output == "-") {
    return UsageFailure(Tr("--output - and --json would both write to standard output"));
  }
  ReaderSettings settings = Track2Preset;
  std::optional<std::string> input;  // the input file's bytes, for the output's other lines
  if (!options.File.empty()) {
    auto contents = ReadSettingsInput(session, options.File, SettingsUse::kShown);
    if (!contents) return contents.Error();
    settings = contents->Settings;
    input = std::move(contents->Bytes);
  }
  const auto layout = OpenLayout(session, options.LayoutName);
  if (!layout) return layout.Error();

  const LayoutAdaptation adapted = AdaptToLayout(settings, **layout, session.Context.OpenLayout);
  // To standard output, the file is all stdout carries, and what is said of it goes to stderr
  // (a pipe into another program gets a settings file and nothing else).
  const bool toStdout = options.Output == "-";
  Console toErr(session.Context.Err, session.Context.Err, false);
  Console& saying = toStdout ? toErr : session.Output;
  if (toStdout) {
    session.Output.Write(UpdatedSettingsFile(input.value_or(std::string()), adapted.Settings));
  } else if (!options.Output.empty()) {
    // Written as the configurator saves, all or nothing: the input with its settings
    // adapted, its other lines and sections with it (or, from the preset, the output's own).
    try {
      if (input) {
        SaveSettingsFileAs(session.Files, PathFromText(options.Output), adapted.Settings, *input);
      } else {
        SaveSettingsFile(session.Files, PathFromText(options.Output), adapted.Settings);
      }
    } catch (const SettingsWriteError& refused) {
      return Failure{kExitFailed, Fill(Tr("cannot write {1}: {2}"),
                                       {ShownText(options.Output), refused.Reason()})};
    }
  }

  // The preview of the result: the test cards as the adapted settings type them, against what
  // they mean, wherever they were adapted to before.
  // Without a file, the track-2 preset's card alone, which the preset types.
  std::vector<PreviewedCard> cards;
  for (const TestPlan* plan : TestPlans()) {
    if (!options.File.empty() || plan == &kTrack2Plan) {
      cards.push_back({plan->Name, TestCard(plan->Mode), adapted.Settings});
    }
  }
  const PreviewReport preview = MakePreviewReport(cards, **layout, session.Context.OpenLayout);
  if (json) {
    nlohmann::ordered_json report{{"layout", adapted.Layout}};
    AddLayoutSource(report, (*layout)->Source());
    report["parts"] = PartsJson(adapted);
    report["changed"] = adapted.Changed();
    report["all_right"] = adapted.AllRight();
    report["advice"] = AdaptationAdvice(adapted);
    report["output"] =
        options.Output.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(options.Output);
    report["preview"] = PreviewJson(preview);
    session.Output.Out(JsonText(Versioned(report), 2));
  } else {
    PrintAdaptation(saying, adapted, **layout, toStdout ? std::string() : options.Output);
    PrintPreviewLines(saying, preview);
  }
  // As the preview of the output would exit: the card arrives as the application waits for it
  // only where every part could be made right and the card's own characters arrive as they
  // are, which no sequence changes.
  return adapted.AllRight() && !preview.Differs() ? kExitOk : kExitDiffers;
}

CommandRun DefineAdapt(CLI::App& command) {
  auto options = std::make_shared<AdaptOptions>();
  command.add_option(Tr("SETTINGS"), options->File, Tr("Settings file"))->check(NotAFolder());
  command
      .add_option("--layout", options->LayoutName,
                  Tr("Keyboard layout, e.g. br, 'br(nativo)', pt, de, fr, 'us(intl)' (default: "
                     "the current one)"))
      ->type_name(Tr("NAME"));
  command
      .add_option("--output", options->Output,
                  Tr("Where to write the adapted settings (nothing is written without it; the "
                     "input is overwritten only when given here; - for standard output)"))
      ->check(NotAFolder())
      ->type_name(Tr("FILE"));
  return [options](Session& session) { return Adapt(session, *options); };
}

}  // namespace

const CommandRow& AdaptCommand() {
  static const CommandRow row{
      "adapt",
      Marked("Adapt the start, separator, end and error-string keystrokes of SETTINGS (the "
             "track-2 test preset without one) so that they arrive on this machine's keyboard "
             "layout (or --layout) as on the US layout; print what changed and the preview of "
             "the result. Exit 3 when some part cannot be typed on that layout with the "
             "reader's keys."),
      Marked("One JSON object, for scripts"), DefineAdapt};
  return row;
}

}  // namespace stripe::cli
