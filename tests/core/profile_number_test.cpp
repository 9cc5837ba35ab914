/*
 * Checks strict text-to-number parsing, where the whole text must be a number that fits 32 signed
 * bits.
 */
#include "core/profile_number.h"

#include <gtest/gtest.h>

namespace stripe {
namespace {

// One sign is allowed, blanks are not, and 2147483648, one past the maximum, is refused and not
// wrapped.
TEST(ProfileNumberTest, DecimalTakesOnlyWholeNumbers) {
  struct Case {
    const char* Text;
    std::optional<std::int32_t> Expected;
  };
  const Case cases[] = {
      {"3", 3},
      {"03", 3},
      {"10", 10},
      {"-1", -1},
      {"+2", 2},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"0A", {}},
      {"x", {}},
      {"", {}},
      {"3.5", {}},
      {" 3", {}},
      {"--1", {}},
      {"+-1", {}},
      {"2147483648", {}},
      {"0x10", {}},
      {"99999999999999999999", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDecimal(c.Text), c.Expected) << c.Text;
}

// No valid case equals the default 7, so a fallback cannot pass for a parsed number. A bare "0x"
// has no digits and falls back.
TEST(ProfileNumberTest, NumbersTakeDecimalOrHexElseTheDefault) {
  struct Case {
    const char* Text;
    std::int32_t Expected;
  };
  const Case cases[] = {
      {"12", 12}, {"0x0C", 12}, {"0X0c", 12}, {"-1", -1}, {"16", 16}, {"abc", 7},
      {"3.5", 7}, {"", 7},      {"12abc", 7}, {"0x", 7},  {"0xZ", 7}, {"0xFFFFFFFFF", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseProfileNumber(c.Text, 7), c.Expected) << c.Text;
}

}  // namespace
}  // namespace stripe
