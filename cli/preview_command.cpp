#include <algorithm>
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "core/path_text.h"
#include "core/presets.h"
#include "core/typed_text.h"

namespace stripe::cli {
namespace {

struct PreviewCard {
  std::string Name;
  CardTracks Tracks;
  ReaderSettings Settings;
};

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

nlohmann::json TrackJson(const TypedTrack& track) {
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
  return {{"track", track.Track},         {"us", track.Us()},
          {"received", track.Received()}, {"visible", VisibleText(track.Received())},
          {"differs", track.Differs()},   {"differences", keys}};
}

}  // namespace

int PreviewTyping(Session& session, const std::string& file, const std::string& layoutName,
                  const std::string& card, bool json) {
  std::optional<ReaderSettings> fromFile;
  if (!file.empty()) {
    const auto contents = ReadSettingsFile(PathFromText(file), session.Output);
    if (!contents) return kExitFailed;
    fromFile = contents->Settings;
  }
  std::vector<PreviewCard> cards;
  auto add = [&](const std::string& name, TestMode mode, const ReaderSettings& preset) {
    cards.push_back({name, TestCard(mode), fromFile.value_or(preset)});
  };
  if (card.empty() || card == "track2") add("track2", tmTrack2, Track2Preset);
  if (card.empty() || card == "tracks12") add("tracks12", tmTracks12, Tracks12Preset);
  if (cards.empty()) {
    const auto tracks = ParseCard(card);
    if (!tracks) {
      session.Output.Err("stripectl: not a card: " + card +
                         " (write it as %<track 1>? and/or ;<track 2>?)");
      return kExitUsage;
    }
    cards.push_back({card, *tracks, fromFile.value_or(Tracks12Preset)});
  }

  std::string error;
  const auto layout = session.Context.OpenLayout(layoutName, error);
  if (!layout) {
    session.Output.Err("stripectl: " + error);
    return kExitFailed;
  }

  bool differs = false;
  nlohmann::json report{{"layout", layout->Name()}, {"cards", nlohmann::json::array()}};
  if (!json) session.Output.Out("layout: " + layout->Name());
  for (const PreviewCard& each : cards) {
    const TypedCard typed = TypedText(each.Settings, each.Tracks, *layout);
    differs = differs || typed.Differs();
    const std::string advice = StartEndAdvice(typed);
    nlohmann::json tracks = nlohmann::json::array();
    if (!json) session.Output.Out("card " + each.Name + ":");
    for (const TypedTrack& track : typed.Tracks) {
      tracks.push_back(TrackJson(track));
      if (json) continue;
      const std::string label = "  track " + std::to_string(track.Track);
      session.Output.Out(label + "  US layout: " + VisibleText(track.Us()));
      session.Output.Out(std::string(label.size(), ' ') +
                         "  received:  " + VisibleText(track.Received()));
      if (track.Differs()) {
        session.Output.Out(std::string(label.size(), ' ') + "  differs:   " + Differences(track));
      }
    }
    if (!json && typed.Tracks.empty()) session.Output.Out("  nothing typed (its tracks are off)");
    if (!json && !advice.empty()) session.Output.Out("  " + advice);
    report["cards"].push_back({{"card", each.Name},
                               {"tracks", tracks},
                               {"differs", typed.Differs()},
                               {"advice", advice}});
  }
  report["differs"] = differs;
  if (json) session.Output.Out(report.dump(2));
  return differs ? kExitDiffers : kExitOk;
}

}  // namespace stripe::cli
