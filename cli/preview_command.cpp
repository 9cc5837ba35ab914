#include <algorithm>
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "core/path_text.h"
#include "core/presets.h"
#include "core/sequence_meaning.h"
#include "core/typed_text.h"

namespace stripe::cli {
namespace {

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

// The keys of a track that do not arrive as the US layout gives them, one phrase for each
// kind, with how many times it happens.
std::string Differences(const TypedTrack& track) {
  std::vector<std::pair<std::string, int>> phrases;
  for (const TypedKey& key : track.Keys) {
    if (key.Fate == KeyFate::Same) continue;
    std::string phrase = std::string(RoleName(key.Role)) + " " + QuotedText(key.Us);
    switch (key.Fate) {
      case KeyFate::Dead:
        phrase += " is a dead key (" + QuotedText(key.DeadText) + ")";
        break;
      case KeyFate::CannotType:
        phrase += " cannot be typed";
        break;
      default:
        phrase += " as " + QuotedText(key.Received);
        break;
    }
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
    text += phrase;
    if (count > 1) text += " (" + std::to_string(count) + " times)";
  }
  return text;
}

// "us" is what the US layout types with the keys, "wanted" what the application waits for,
// "received" what it gets.
nlohmann::json TrackJson(const TypedTrack& track, const std::string& wanted) {
  nlohmann::json keys = nlohmann::json::array();
  for (const TypedKey& key : track.Keys) {
    if (key.Fate == KeyFate::Same) continue;
    nlohmann::json entry{{"role", RoleName(key.Role)},
                         {"us", key.Us},
                         {"received", key.Received},
                         {"fate", FateName(key.Fate)}};
    if (key.Fate == KeyFate::Dead) entry["dead_key"] = key.DeadText;
    keys.push_back(entry);
  }
  return {{"track", track.Track},
          {"us", track.Us()},
          {"wanted", wanted},
          {"received", track.Received()},
          {"visible", VisibleText(track.Received())},
          {"differs", track.Differs()},
          {"differences", keys}};
}

// One track as the preview shows it: what the application waits for (the US layout's text,
// or for adapted settings what the settings they came from type there) and what arrives.
// Whether the two differ.
bool PrintTrack(Session& session, const TypedTrack& track, const std::string& wanted, bool adapted,
                bool json, nlohmann::json& tracks) {
  const bool differs = adapted ? wanted != track.Received() : track.Differs();
  nlohmann::json entry = TrackJson(track, wanted);
  if (adapted) {
    entry["differs"] = differs;
    entry.erase("differences");
  }
  tracks.push_back(entry);
  if (json) return differs;
  const std::string label = "  track " + std::to_string(track.Track);
  const std::string indent(label.size(), ' ');
  session.Output.Out(label + (adapted ? "  wanted:    " : "  US layout: ") + VisibleText(wanted));
  session.Output.Out(indent + "  received:  " + VisibleText(track.Received()));
  if (differs && !adapted) session.Output.Out(indent + "  differs:   " + Differences(track));
  return differs;
}

// One card typed on the layout, printed or added to `cards` for JSON; whether anything
// arrives otherwise than the application waits for.
bool PrintCard(Session& session, const PreviewCard& card, KeyboardLayout& layout, bool json,
               nlohmann::json& cards) {
  const TypedCard typed = TypeCard(card.Settings, card.Tracks, layout);
  // Adapted settings are measured against what the settings they came from type on the US
  // layout, which is what the application waits for.
  const TypedCard wanted = card.Wanted ? TypeCard(*card.Wanted, card.Tracks, layout) : TypedCard{};
  const std::string advice = card.Wanted ? std::string() : StartEndAdvice(typed);
  const std::string dataAdvice = DataAdvice(typed);
  bool differs = false;
  nlohmann::json tracks = nlohmann::json::array();
  if (!json) session.Output.Out("card " + card.Name + ":");
  for (std::size_t i = 0; i < typed.Tracks.size(); ++i) {
    const TypedTrack& track = typed.Tracks[i];
    const std::string us = card.Wanted ? wanted.Tracks.at(i).Us() : track.Us();
    differs = PrintTrack(session, track, us, card.Wanted.has_value(), json, tracks) || differs;
  }
  if (!json && typed.Tracks.empty()) session.Output.Out("  nothing typed (its tracks are off)");
  if (!json && !advice.empty()) session.Output.Out("  " + advice);
  if (!json && !dataAdvice.empty()) session.Output.Out("  " + dataAdvice);
  cards.push_back({{"card", card.Name},
                   {"tracks", tracks},
                   {"differs", differs},
                   {"advice", advice},
                   {"data_advice", dataAdvice}});
  return differs;
}

}  // namespace

std::string LayoutLine(const KeyboardLayout& layout) {
  const std::string origin = layout.Origin();
  return "layout: " + layout.Name() + (origin.empty() ? "" : " (" + origin + ")");
}

bool PrintPreview(Session& session, const std::vector<PreviewCard>& cards, KeyboardLayout& layout,
                  bool json, nlohmann::json& report) {
  const std::string origin = layout.Origin();
  report = {{"layout", layout.Name()},
            {"layout_source", origin.empty() ? nlohmann::json() : nlohmann::json(origin)},
            {"cards", nlohmann::json::array()}};
  if (!json) session.Output.Out(LayoutLine(layout));
  bool differs = false;
  for (const PreviewCard& card : cards) {
    differs = PrintCard(session, card, layout, json, report["cards"]) || differs;
  }
  report["differs"] = differs;
  return differs;
}

int PreviewTyping(Session& session, const std::string& file, const std::string& layoutName,
                  const std::string& card, bool json) {
  std::optional<ReaderSettings> fromFile;
  // A file adapted to a layout waits for what its records say.
  std::optional<ReaderSettings> meant;
  std::vector<std::string> adaptedFor;
  if (!file.empty()) {
    const auto contents = ReadSettingsFile(PathFromText(file), session.Output);
    if (!contents) return kExitFailed;
    fromFile = contents->Settings;
    const SequenceMeanings meanings = MeaningsOf(*fromFile, session.Context.OpenLayout);
    adaptedFor = AdaptedLayouts(meanings);
    if (!adaptedFor.empty()) meant = MeantSettings(*fromFile, meanings);
  }
  std::vector<PreviewCard> cards;
  auto add = [&](const std::string& name, TestMode mode, const ReaderSettings& preset) {
    cards.push_back({name, TestCard(mode), fromFile.value_or(preset), meant});
  };
  if (card.empty() || card == "track2") add("track2", TestMode::Track2, Track2Preset);
  if (card.empty() || card == "tracks12") add("tracks12", TestMode::Tracks12, Tracks12Preset);
  if (cards.empty()) {
    const auto tracks = ParseCard(card);
    if (!tracks) {
      session.Output.Err("stripectl: not a card: " + card +
                         " (write it as %<track 1>? and/or ;<track 2>?)");
      return kExitUsage;
    }
    cards.push_back({card, *tracks, fromFile.value_or(Tracks12Preset), meant});
  }

  std::string error;
  const auto layout = session.Context.OpenLayout(layoutName, error);
  if (!layout) {
    session.Output.Err("stripectl: " + error);
    return kExitFailed;
  }
  std::string names;
  for (const std::string& name : adaptedFor) names += (names.empty() ? "" : ", ") + name;
  if (!json && !names.empty()) session.Output.Out("adapted for: " + names);
  nlohmann::json report;
  const bool differs = PrintPreview(session, cards, *layout, json, report);
  report["adapted_for"] = adaptedFor;
  if (json) session.Output.Out(report.dump(2));
  return differs ? kExitDiffers : kExitOk;
}

}  // namespace stripe::cli
