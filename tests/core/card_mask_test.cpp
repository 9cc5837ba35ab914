// A swiped line as stripectl and the station show it: the account number kept to its first
// six and last four digits, nothing else of a card's digits; the test card's lines whole.
#include "core/card_mask.h"

#include <gtest/gtest.h>

#include <string>

#include "core/swipe_check.h"
#include "tests/fakes/expected_lines.h"

namespace stripe {
namespace {

TEST(CardMaskTest, ACardsLineKeepsOnlyWhatAReceiptShows) {
  const struct {
    std::string Typed;
    std::string Shown;
  } cases[] = {
      // Track 2 of a payment card: number, '=', expiry, service code, discretionary data.
      {";4111111111111111=25121010000012300000?", ";411111******1111=********************?"},
      // Track 1: format code, number, name, expiry and the rest.
      {"%B5500005555555559^SILVA/JOAO^2512101000000000000000123000000?",
       "%B550000******5559^SILVA/JOAO^*******************************?"},
      // Nineteen digits, and twelve: still an account number.
      {";6062821234567890123=3001?", ";606282*********0123=****?"},
      {";123456789012=3001?", ";123456**9012=****?"},
      // Framed by the reader's settings: the frame's keys stay.
      {"T:4111111111111111=2512?#", "T:411111******1111=****?#"},
      // No run long enough to be an account number: every digit masked.
      {";12345=6789?", ";*****=****?"},
      // Twenty digits is no account number either.
      {";41111111111111111111=2512?", ";********************=****?"},
      // The test card, whole or damaged, and a line with no digits: as typed.
      {kExpectedTrack2, kExpectedTrack2},
      {kExpectedTrack1, kExpectedTrack1},
      {";2222222222E2222222?", ";2222222222E2222222?"},
      {"%E?", "%E?"},
      // One digit repeated past a card's length is no test card.
      {";" + std::string(200, '4') + "?", ";" + std::string(200, '*') + "?"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskedCardLine(c.Typed), c.Shown) << c.Typed;
}

}  // namespace
}  // namespace stripe
