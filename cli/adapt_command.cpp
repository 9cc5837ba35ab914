#include <nlohmann/json.hpp>

#include "app/test_plan.h"
#include "cli/commands.h"
#include "cli/usage_errors.h"
#include "core/key_names.h"
#include "core/layout_adaptation.h"
#include "core/path_text.h"
#include "core/presets.h"
#include "core/settings_file.h"
#include "core/system_files.h"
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

// Why a part cannot be made to arrive as on the US layout.
std::string ObstacleWords(const PartAdaptation& part) {
  switch (part.Why) {
    case PartAdaptation::Obstacle::KeyWithoutText:
      return Tr("it has a key that types no text (F1 to F12), which is not adapted");
    case PartAdaptation::Obstacle::TooManyKeys:
      return Fill(Tr("{1} takes more than three keystrokes on this layout"), {QuotedText(part.Us)});
    case PartAdaptation::Obstacle::Untypeable: {
      std::string words;
      for (const std::string& character : part.Untypeable) {
        words += (words.empty() ? "" : "; ") +
                 Fill(Tr("{1} cannot be typed on this layout with the reader's keys"),
                      {QuotedText(character)});
      }
      return words;
    }
    case PartAdaptation::Obstacle::None:
      break;
  }
  return {};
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
  if (const std::string why = ObstacleWords(part); !why.empty()) line += ": " + why;
  return line;
}

// Slot by slot what changed and what was already right, and the advice.
void PrintAdaptation(Session& session, const LayoutAdaptation& adapted,
                     const KeyboardLayout& layout, const std::string& output) {
  session.Output.Out(LayoutLine(layout.Name(), layout.Source()));
  for (const PartAdaptation& part : adapted.Parts) session.Output.Out(PartLine(part));
  session.Output.Out(AdaptationAdvice(adapted));
  if (!output.empty()) session.Output.Out(Fill(Tr("written: {1}"), {output}));
  session.Output.Out("");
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
    if (!part.Problem.empty()) entry["problem"] = part.Problem;
    parts.push_back(entry);
  }
  return parts;
}

}  // namespace

int AdaptToLayoutCommand(Session& session, const std::string& file, const std::string& layoutName,
                         const std::string& output, bool json) {
  if (json && output == "-") {
    session.Output.Err(
        UsageErrorLine(Tr("--output - and --json would both write to standard output")));
    return kExitUsage;
  }
  ReaderSettings settings = Track2Preset;
  std::optional<std::string> input;  // the input file's bytes, for the output's other lines
  if (!file.empty()) {
    auto contents = ReadSettingsInput(session, file, SettingsUse::kShown);
    if (!contents) return kExitFailed;
    settings = contents->Settings;
    input = std::move(contents->Bytes);
  }
  std::string error;
  const auto layout = session.Context.OpenLayout(layoutName, error);
  if (!layout) {
    session.Output.Err("stripectl: " + error);
    return kExitFailed;
  }

  const LayoutAdaptation adapted = AdaptToLayout(settings, *layout, session.Context.OpenLayout);
  // To standard output, the file is all stdout carries, and what is said of it goes to stderr
  // (a pipe into another program gets a settings file and nothing else).
  const bool toStdout = output == "-";
  Console toErr(session.Context.Err, session.Context.Err, false);
  Session saying{session.Context, session.Host, toStdout ? toErr : session.Output};
  if (toStdout) {
    session.Output.Write(UpdatedSettingsFile(input.value_or(std::string()), adapted.Settings));
  } else if (!output.empty()) {
    // Written as the configurator saves, all or nothing: the input with its settings
    // adapted, its other lines and sections with it (or, from the preset, the output's own).
    try {
      const auto files = MakeSystemFileSystem();
      if (input) {
        SaveSettingsFileAs(*files, PathFromText(output), adapted.Settings, *input);
      } else {
        SaveSettingsFile(*files, PathFromText(output), adapted.Settings);
      }
    } catch (const SettingsWriteError& refused) {
      session.Output.Err("stripectl: " +
                         Fill(Tr("cannot write {1}: {2}"), {output, refused.Reason()}));
      return kExitFailed;
    }
  }

  if (!json) PrintAdaptation(saying, adapted, *layout, toStdout ? std::string() : output);

  // The preview of the result: the test cards as the adapted settings type them, against what
  // they mean, wherever they were adapted to before.
  // Without a file, the track-2 preset's card alone, which the preset types.
  std::vector<PreviewedCard> cards;
  for (const TestPlan* plan : TestPlans()) {
    if (!file.empty() || plan == &kTrack2Plan) {
      cards.push_back({plan->Name, TestCard(plan->Mode), adapted.Settings});
    }
  }
  nlohmann::ordered_json preview;
  const bool differs = PrintPreview(
      saying, MakePreviewReport(cards, *layout, session.Context.OpenLayout), json, preview);
  if (json) {
    nlohmann::ordered_json report{{"layout", adapted.Layout}};
    AddLayoutSource(report, layout->Source());
    report["parts"] = PartsJson(adapted);
    report["changed"] = adapted.Changed();
    report["all_right"] = adapted.AllRight();
    report["advice"] = AdaptationAdvice(adapted);
    report["output"] = output.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(output);
    report["preview"] = preview;
    session.Output.Out(JsonText(Versioned(report), 2));
  }
  // As the preview of the output would exit: the card arrives as the application waits for it
  // only where every part could be made right and the card's own characters arrive as they
  // are, which no sequence changes.
  return adapted.AllRight() && !differs ? kExitOk : kExitDiffers;
}

}  // namespace stripe::cli
