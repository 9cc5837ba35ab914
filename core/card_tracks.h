#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/swipe_check.h"

namespace stripe {

// A card's data as the reader reads it: each track's characters between its sentinels, with
// the track's field separators ('^' in track 1, '=' in track 2) where the card has them.
// Within a card's limits (ParseCard): what no card holds is never typed as one.
struct CardTracks {
  std::optional<std::string> Track1;
  std::optional<std::string> Track2;
};

// The most characters a track holds between its sentinels: ISO/IEC 7813 gives track 1 79
// characters and track 2 40, each counting its two sentinels and the check character.
inline constexpr std::size_t kLongestTrack1 = 76;
inline constexpr std::size_t kLongestTrack2 = 37;
// The longest line that can be a card: both tracks with their sentinels.
inline constexpr std::size_t kLongestCardLine = kLongestTrack1 + kLongestTrack2 + 4;

// The tester's test card, what its tracks hold between their sentinels: 66 ones on track 1,
// 27 twos on track 2. What a test waits for is this card as the reader types it.
inline constexpr const char* kTestCardTrack1 =
    "111111111111111111111111111111111111111111111111111111111111111111";
inline constexpr const char* kTestCardTrack2 = "222222222222222222222222222";

// The test card of a test: tracks12 holds both tracks, track2 the second only.
CardTracks TestCard(TestMode mode);
// A card as it is written: "%<track 1>?" and/or ";<track 2>?", each optional, in that order.
// Track 1 holds upper-case letters, digits, a blank (the space bar) and the symbols of its
// 6-bit alphabet; track 2 digits and '='; each within its length. Nothing for any other text.
std::optional<CardTracks> ParseCard(std::string_view text);

// A line that may hold a card (typed by a reader, or given as a card and found to be none) as
// it may be shown anywhere but the application it was typed into: its digits masked as a
// card's (MaskedCardLine), its control bytes escaped, cut short past twice a card's length.
std::string CardLineShown(std::string_view text);

}  // namespace stripe
