/*
 * Turns a test card into the lines it must show: data to keystrokes, keystrokes to US text, text
 * to one checked line per track, stopping at the first track that fails.
 */
#include "core/test_lines.h"

#include <vector>

#include "core/card_tracks.h"
#include "core/typed_card.h"
#include "core/us_keyboard.h"

namespace stripe {

std::optional<TestLines> TestLinesFor(const ReaderSettings& settings, TestMode mode,
                                      std::string& why, Translate translate) {
  const CardTracks card = TestCard(mode);
  std::vector<std::string> lines;
  for (const int track : {1, 2}) {
    const auto& data = track == 1 ? card.Track1 : card.Track2;
    if (!data) continue;
    if (!TrackOn(settings, track)) {
      why = Fill(translate("track {1} is off"), {std::to_string(track)});
      return std::nullopt;
    }
    std::vector<Keystroke> keys;
    for (const TypedKey& key : TrackKeys(settings, track, *data)) keys.push_back(key.Key);
    // Enter is '\r' here: "AB\r" passes the check below, while "A\rB\r" fails because its first
    // Enter is not its last character.
    std::string text = UsText(keys);
    // Each track its own line, ended by the Enter the test waits for.
    if (text.empty() || text.back() != '\r' || text.find('\r') != text.size() - 1) {
      why = Fill(translate("track {1} is not one line ended by Enter"), {std::to_string(track)});
      return std::nullopt;
    }
    text.pop_back();
    lines.push_back(std::move(text));
  }
  TestLines expected;
  // Lines are in track order, so back() is the last track the card has; it needs at least one.
  if (mode == TestMode::Tracks12) expected.Track1 = lines.front();
  expected.Track2 = lines.back();
  return expected;
}

}  // namespace stripe
