#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/test_plan.h"
#include "cli/card_lines.h"
#include "cli/commands.h"
#include "cli/option_checks.h"
#include "core/card_tracks.h"
#include "core/layout_advice.h"
#include "core/path_text.h"
#include "core/presets.h"
#include "core/preview_report.h"
#include "core/system_translation.h"
#include "core/translation.h"
#include "core/typed_card.h"
#include "core/visible_text.h"

namespace stripe::cli {
namespace {

// Without a default label, a compiler can warn when a new role is not handled here.
const char* RoleName(KeyRole role) {
  switch (role) {
    case KeyRole::Start:
      return "start";
    case KeyRole::Separator:
      return "separator";
    case KeyRole::End:
      return "end";
    case KeyRole::Data:
      break;
  }
  return "data";
}

const char* FateName(KeyFate fate) {
  switch (fate) {
    case KeyFate::Different:
      return "different";
    case KeyFate::Dead:
      return "dead key";
    case KeyFate::Merged:
      return "merged";
    case KeyFate::CannotType:
      return "cannot type";
    case KeyFate::Same:
      break;
  }
  return "same";
}

// A key's part of the track, in words.
std::string RoleWords(KeyRole role) {
  switch (role) {
    case KeyRole::Start:
      // TRANSLATORS: a key's part of a track: typed before the track (start), between the
      // tracks (separator), after it (end), or one of the card's own characters (data).
      return Tr("start");
    case KeyRole::Separator:
      return Tr("separator");
    case KeyRole::End:
      return Tr("end");
    case KeyRole::Data:
      break;
  }
  return Tr("data");
}

// The keys of a track that do not arrive as the US layout gives them, one phrase for each
// kind, with how many times it happens.
std::string Differences(const TypedTrack& track) {
  std::vector<std::pair<std::string, int>> phrases;
  for (const TypedKey& key : track.Keys) {
    if (key.Fate == KeyFate::Same) continue;
    const std::string phrase = RoleWords(key.Role) + " " + KeyFateText(key, Tr);
    auto same = std::find_if(phrases.begin(), phrases.end(),
                             [&](const auto& each) { return each.first == phrase; });
    if (same == phrases.end()) {
      phrases.emplace_back(phrase, 1);
    } else {
      ++same->second;
    }
  }
  std::string text;
  for (const auto& [phrase, count] : phrases) {
    if (!text.empty()) text += ", ";
    text +=
        count > 1
            ? Fill(TrPlural("{1} ({2} time)", "{1} ({2} times)", static_cast<unsigned long>(count)),
                   {phrase, std::to_string(count)})
            : phrase;
  }
  return text;
}

// "us" is what the US layout types with the keys, "wanted" what the application waits for,
// "received" what it gets; "differs" as the report judged it (against what adapted settings
// mean), and for settings not adapted the keys that differ from the US layout.
nlohmann::ordered_json TrackJson(const TrackReport& track, bool adapted) {
  const TypedTrack& typed = track.Typed;
  nlohmann::ordered_json json{{"track", typed.Track},
                              {"us", typed.Us()},
                              {"wanted", track.Wanted},
                              {"received", typed.Received()},
                              {"visible", VisibleText(typed.Received())},
                              {"differs", track.Differs}};
  if (adapted) return json;
  nlohmann::ordered_json keys = nlohmann::ordered_json::array();
  for (const TypedKey& key : typed.Keys) {
    if (key.Fate == KeyFate::Same) continue;
    nlohmann::ordered_json entry{{"role", RoleName(key.Role)},
                                 {"us", key.Us},
                                 {"received", key.Received},
                                 {"fate", FateName(key.Fate)}};
    if (key.Fate == KeyFate::Dead) entry["dead_key"] = key.DeadText;
    keys.push_back(entry);
  }
  json["differences"] = keys;
  return json;
}

// One track as the preview shows it: what the application waits for (the US layout's text,
// or for adapted settings what they mean) and what arrives, and which keys differ. The
// labels are aligned whatever their length in the user's language.
void PrintTrack(Console& console, const TrackReport& track, bool adapted) {
  const std::string label = "  " + Fill(Tr("track {1}"), {std::to_string(track.Typed.Track)});
  const std::string indent(TextWidth(label), ' ');
  const std::string wanted = Tr("wanted:");
  const std::string us = Tr("US layout:");
  const std::string received = Tr("received:");
  const std::string differs = Tr("differs:");
  std::vector<std::pair<std::string, std::string>> rows{
      {adapted ? wanted : us, VisibleText(track.Wanted)},
      {received, VisibleText(track.Typed.Received())}};
  if (track.Differs && !adapted) rows.emplace_back(differs, Differences(track.Typed));
  std::size_t width = 0;
  for (const std::string* each : {&wanted, &us, &received, &differs}) {
    width = std::max(width, TextWidth(*each));
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    console.Out((i == 0 ? label : indent) + "  " + rows[i].first +
                std::string(width + 1 - TextWidth(rows[i].first), ' ') + rows[i].second);
  }
}

nlohmann::ordered_json CardJson(const CardReport& card, bool adapted) {
  nlohmann::ordered_json tracks = nlohmann::ordered_json::array();
  for (const TrackReport& track : card.Tracks) tracks.push_back(TrackJson(track, adapted));
  return {{"card", card.Name},
          {"tracks", tracks},
          {"differs", card.Differs},
          {"advice", card.Advice},
          {"data_advice", card.DataAdvice}};
}

}  // namespace

std::string LayoutLine(const std::string& name, const LayoutSource& source) {
  const std::string from = LayoutSourceText(source, Tr);
  return from.empty() ? Fill(Tr("layout: {1}"), {name})
                      : Fill(Tr("layout: {1} ({2})"), {name, from});
}

void AddLayoutSource(nlohmann::ordered_json& json, const LayoutSource& source) {
  const std::string token = LayoutOriginToken(source.From);
  json["layout_source"] = token.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(token);
  json["layouts_first_of"] =
      source.FirstOf > 1 ? nlohmann::ordered_json(source.FirstOf) : nlohmann::ordered_json();
}

nlohmann::ordered_json PreviewJson(const PreviewReport& report) {
  nlohmann::ordered_json json{{"layout", report.Layout}};
  AddLayoutSource(json, report.Source);
  json["adapted_for"] = report.AdaptedFor;
  json["cards"] = nlohmann::ordered_json::array();
  json["differs"] = report.Differs();
  for (const CardReport& card : report.Cards)
    json["cards"].push_back(CardJson(card, report.Adapted()));
  return json;
}

void PrintPreviewLines(Console& console, const PreviewReport& report) {
  std::string names;
  for (const std::string& name : report.AdaptedFor) names += (names.empty() ? "" : ", ") + name;
  if (!names.empty()) console.Out(Fill(Tr("adapted for: {1}"), {names}));
  console.Out(LayoutLine(report.Layout, report.Source));
  for (const CardReport& card : report.Cards) {
    console.Out(Fill(Tr("card {1}:"), {card.Name}));
    for (const TrackReport& track : card.Tracks) PrintTrack(console, track, report.Adapted());
    if (card.Tracks.empty()) console.Out("  " + Tr("nothing typed (its tracks are off)"));
    if (const std::string line = card.Line(); !line.empty()) console.Out("  " + line);
  }
}

Expected<std::unique_ptr<KeyboardLayout>> OpenLayout(Session& session, const std::string& name) {
  std::string error;
  auto layout = session.Context.OpenLayout(name, error);
  if (!layout) return Failure{kExitFailed, error};
  return layout;
}

namespace {

struct PreviewOptions {
  std::string File;
  std::string LayoutName;
  std::string Card;  // none: the test cards
};

// What an application receives of the test cards (or the card given) typed with the settings
// of the file (each test's preset without one) on the layout named (the current one for none).
Outcome Preview(Session& session, const PreviewOptions& options) {
  std::optional<ReaderSettings> fromFile;
  if (!options.File.empty()) {
    const auto contents = ReadSettingsInput(session, options.File, SettingsUse::kShown);
    if (!contents) return contents.Error();
    fromFile = contents->Settings;
  }
  std::vector<PreviewedCard> cards;
  if (options.Card.empty()) {
    for (const TestPlan* plan : TestPlans()) {
      cards.push_back({plan->Name, TestCard(plan->Mode), fromFile.value_or(plan->Preset)});
    }
  } else {
    const auto card = CardGiven("--card", options.Card, session.Context.In);
    if (!card) return card.Error();
    const TestPlan* plan = FindTestPlan(card->Line);
    cards.push_back(
        {card->Line, card->Tracks, fromFile.value_or(plan ? plan->Preset : Tracks12Preset)});
  }
  const auto layout = OpenLayout(session, options.LayoutName);
  if (!layout) return layout.Error();
  const PreviewReport report = MakePreviewReport(cards, **layout, session.Context.OpenLayout);
  if (session.Output.Json()) {
    session.Output.Out(JsonText(Versioned(PreviewJson(report)), 2));
  } else {
    PrintPreviewLines(session.Output, report);
  }
  return report.Differs() ? kExitDiffers : kExitOk;
}

CommandRun DefinePreview(CLI::App& command) {
  auto options = std::make_shared<PreviewOptions>();
  command
      .add_option(Tr("SETTINGS"), options->File,
                  Tr("Settings file (each test's preset without one)"))
      ->check(NotAFolder());
  command
      .add_option("--layout", options->LayoutName,
                  Tr("Keyboard layout, e.g. br, 'br(nativo)', us, 'us(intl)', pt, de (default: the "
                     "current one)"))
      ->type_name(Tr("NAME"));
  command
      .add_option("--card", options->Card,
                  Tr("track2, tracks12, a card as %<track 1>?;<track 2>?, or - for a card on "
                     "standard input"))
      ->check(NotEmptyCard())
      ->type_name(Tr("CARD"));
  return [options](Session& session) { return Preview(session, *options); };
}

}  // namespace

const CommandRow& PreviewCommand() {
  static const CommandRow row{
      "preview",
      Marked("What an application receives when the reader types the test cards, on this "
             "machine's keyboard layout (or --layout). Exit 3 when it is not what the US layout "
             "gives."),
      Marked("One JSON object, for scripts"), DefinePreview};
  return row;
}

}  // namespace stripe::cli
