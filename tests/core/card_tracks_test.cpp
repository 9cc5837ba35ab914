// What is a card: within ISO/IEC 7813's lengths and alphabets, track by track; anything else
// is said as no card, bounded and masked.
#include "core/card_tracks.h"

#include <gtest/gtest.h>

#include "core/card_mask.h"
#include "core/outside_text.h"

namespace stripe {
namespace {

TEST(CardTracksTest, ACardIsWithinEachTracksLengthAndAlphabet) {
  const std::string track1Longest = "%B" + std::string(75, '4') + "?";  // 76 between sentinels
  const std::string track2Longest = ";" + std::string(37, '4') + "?";
  const struct {
    std::string Line;
    bool Card;
  } cases[] = {
      {"%B4111111111111111^SILVA/JOAO M^2512101?;4111111111111111=2512101?", true},
      {track1Longest, true},
      {track2Longest, true},
      {track1Longest + track2Longest, true},
      {"%B" + std::string(76, '4') + "?", false},
      {";" + std::string(38, '4') + "?", false},
      // Track 2 is digits and '=' alone; track 1 has no lower case.
      {";12a4?", false},
      {";12^4?", false},
      {";12 4?", false},
      {"%Bsilva?", false},
      {"%B41^SILVA_JOAO[1]^2512?", true},
      {"%ção?", false},
      {";41=2512?\x1b[2J", false},
      {";41\n=2512?", false},
      {std::string(10'000, '4'), false},
      {";" + std::string(10'000, '4') + "?", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseCard(c.Line).has_value(), c.Card) << c.Line;
}

TEST(CardTracksTest, WhatIsNoCardIsShownBoundedEscapedAndMasked) {
  const std::string shown = CardLineShown(std::string(10'000'000, '7') + "\x1b[2J");
  EXPECT_LE(shown.size(), 2 * kLongestCardLine + 4);
  EXPECT_TRUE(IsPlainText(shown));
  EXPECT_EQ(shown.find('7'), std::string::npos) << shown;
  EXPECT_EQ(CardLineShown(";4111111111111111=2512?\x1b]0;x\a"),
            ";411111******1111=****?\\x1b]*;x\\x07");
  // A run of digits that no account number has: masked whole, however long.
  const std::string digits = "12345678901234567890" + std::string(180, '3');
  EXPECT_EQ(CardLineShown(digits).find_first_of("0123456789"), std::string::npos);
  // Words of the user's own, with digits in them, stay readable.
  EXPECT_EQ(CardLineShown("track3"), "track3");
  EXPECT_EQ(CardLineShown("tracks21 ;12345=6789?"), "tracks21 ;*****=****?");
}

}  // namespace
}  // namespace stripe
