// Text from outside as the programs show it: nothing a terminal obeys, nothing a JSON writer
// refuses, nothing without end.
#include "core/outside_text.h"

#include <gtest/gtest.h>

namespace stripe {
namespace {

TEST(OutsideTextTest, ControlBytesAndBrokenUtf8AreWrittenAsEscapes) {
  const struct {
    std::string Text;
    std::string Shown;
  } cases[] = {
      {"CVX-0001", "CVX-0001"},
      {"/home/joão/Configuração.ini", "/home/joão/Configuração.ini"},
      {"⏎ ⇥", "⏎ ⇥"},
      // A terminal's title, then a cleared screen.
      {"\x1b]0;pwned\a\x1b[2J", "\\x1b]0;pwned\\x07\\x1b[2J"},
      {"line\nevil::0:0::/root:/bin/sh", "line\\x0aevil::0:0::/root:/bin/sh"},
      {"tab\there\r", "tab\\x09here\\x0d"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"\x7f", "\\x7f"},
      // A C1 control (CSI, U+009B), which some terminals obey as ESC [.
      {"\xc2\x9b"
       "2J",
       "\\xc2\\x9b2J"},
      // Latin-1, not UTF-8: "Configuração".
      {"Configura\xe7\xe3o.ini", "Configura\\xe7\\xe3o.ini"},
      {"\xff.ini", "\\xff.ini"},
      // Overlong, surrogate, cut short.
      {"\xc0\xaf", "\\xc0\\xaf"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"\xe2\x8f", "\\xe2\\x8f"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownText(c.Text), c.Shown) << c.Shown;
    EXPECT_TRUE(IsPlainText(ShownText(c.Text))) << c.Shown;
  }
  EXPECT_TRUE(IsPlainText("Configuração ⏎"));
  EXPECT_FALSE(IsPlainText("a\x1b"));
  EXPECT_FALSE(IsPlainText("\xe7"));
  EXPECT_TRUE(IsUtf8("ç41=2512:\r"));
  EXPECT_FALSE(IsUtf8("Configura\xe7\xe3o"));
}

TEST(OutsideTextTest, LongTextIsCutOnACharactersBoundary) {
  EXPECT_EQ(ShownText(std::string(10'000'000, 'x')), std::string(kShownTextLength, 'x') + "…");
  // "ç" is two bytes: the cut never splits it.
  const std::string shown = ShownText(std::string(1, 'a') + std::string(400, '\0'), 10);
  EXPECT_EQ(shown, "a\\x00\\x00…");
  EXPECT_EQ(ShownText("ççççç", 5), "çç…");
  EXPECT_TRUE(IsPlainText(ShownText("ççççç", 5)));
  EXPECT_EQ(ShownText(std::string(kShownTextLength, 'x')), std::string(kShownTextLength, 'x'));
}

}  // namespace
}  // namespace stripe
