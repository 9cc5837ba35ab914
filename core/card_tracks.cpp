#include "core/card_tracks.h"

#include <algorithm>

#include "core/card_mask.h"
#include "core/key_names.h"
#include "core/outside_text.h"

namespace stripe {
namespace {

// How much of a line is shown: a card whole, and enough of what is none to see what was
// wrong with it.
constexpr std::size_t kCardLineShownLength = 2 * kLongestCardLine;

// Track 1's 6-bit alphabet is ' ' to '_' (no lower case); '%' and '?' are its sentinels.
bool InTrack1(char c) {
  return c >= ' ' && c <= '_' && c != '%' && c != '?';
}

bool InTrack2(char c) {
  return (c >= '0' && c <= '9') || c == '=';
}

// The reader presses a key of its own for each character; a blank is the space bar.
bool Typeable(char c) {
  return KeystrokeFromName(c == ' ' ? std::string("SPACE") : std::string(1, c)).Usage != 0;
}

// One track's data from "<sentinel><data>?" at the front of text; the text after it.
std::optional<std::string> TakeTrack(std::string_view& text, char sentinel) {
  if (text.empty() || text.front() != sentinel) return std::nullopt;
  const std::size_t end = text.find('?', 1);
  if (end == std::string_view::npos) return std::nullopt;
  std::string data(text.substr(1, end - 1));
  text.remove_prefix(end + 1);
  return data;
}

bool FitsTrack(const std::string& data, std::size_t longest, bool (*inTrack)(char)) {
  return data.size() <= longest &&
         std::all_of(data.begin(), data.end(), [&](char c) { return inTrack(c) && Typeable(c); });
}

}  // namespace

CardTracks TestCard(TestMode mode) {
  CardTracks card;
  if (mode == TestMode::Tracks12) card.Track1 = kTestCardTrack1;
  if (mode != TestMode::None) card.Track2 = kTestCardTrack2;
  return card;
}

std::optional<CardTracks> ParseCard(std::string_view text) {
  CardTracks card;
  card.Track1 = TakeTrack(text, '%');
  card.Track2 = TakeTrack(text, ';');
  if (!text.empty() || (!card.Track1 && !card.Track2)) return std::nullopt;
  if (card.Track1 && !FitsTrack(*card.Track1, kLongestTrack1, InTrack1)) return std::nullopt;
  if (card.Track2 && !FitsTrack(*card.Track2, kLongestTrack2, InTrack2)) return std::nullopt;
  return card;
}

std::string CardLineShown(std::string_view text) {
  // Masked before it is cut, so that a number cut in two is masked as the whole was.
  return ShownText(MaskedCardLine(text), kCardLineShownLength);
}

}  // namespace stripe
