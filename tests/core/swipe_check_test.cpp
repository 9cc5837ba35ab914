/*
 * Types whole card swipes, key by key, into a plain-text memo and checks the lines that the swipe
 * check leaves there and what each Enter decides. StartTest fixes the mode and the expected lines.
 * Each key then goes to KeyPress first, which may read the memo's last line, append a verdict or
 * disable the memo, and only afterwards into the text. The parameterised cases compare the final
 * lines, while the state tests look at the outcome, mode, counters and restart.
 */
#include "core/swipe_check.h"

#include <gtest/gtest.h>

#include "core/memo_lines.h"
#include "tests/fakes/expected_lines.h"

namespace stripe {
namespace {

// A memo kept as plain text with the real line rules; Enter arrives as '\r' and is inserted
// as a line break after the check has seen it.
class TextMemo final : public SwipeMemo {
 public:
  explicit TextMemo(std::string text) : text_(std::move(text)) {}
  // The qualifier is needed: a bare LastLine would find this method and not the free function.
  std::string LastLine() const override { return stripe::LastLine(text_); }
  void AppendLine(const std::string& line) override { text_ += LineInsertion(text_, line); }
  void Disable() override { enabled_ = false; }

  // Types the keys; returns how many the memo took before it was disabled.
  std::size_t Type(SwipeCheck& check, const std::string& keys) {
    std::size_t taken = 0;
    for (const char key : keys) {
      if (!enabled_) break;
      last = check.KeyPress(key, *this);
      ++taken;
      // Asked again because KeyPress may just have disabled the memo. The Enter that ends a test
      // counts as taken but adds no break, so "Fim do Teste" stays the last line with no empty one
      // after it.
      if (enabled_) text_ += key == kEnterKey ? '\n' : key;
    }
    return taken;
  }
  SwipeOutcome last;  // what the last key typed decided

  std::vector<std::string> Lines() const {
    // Every segment between breaks, so that the caret's empty last line shows.
    std::vector<std::string> lines{""};
    // The list starts with one empty string, so back() is valid from the first character on:
    // "abc\n" gives "abc" and "".
    for (const char c : text_) {
      if (c == '\n') {
        lines.emplace_back();
      } else {
        lines.back() += c;
      }
    }
    return lines;
  }
  bool Enabled() const { return enabled_; }

 private:
  std::string text_;
  bool enabled_ = true;
};

// Held as std::string so that the cases can join them with +, which two const char pointers do not
// allow.
const std::string kT1 = kExpectedTrack1;
const std::string kT2 = kExpectedTrack2;
const std::string kPrompt = "Programando Trilha 2...\nProgramação OK\nPasse o Cartão...\n";

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

struct SwipeCase {
  const char* Name;
  TestMode Mode;
  // What the memo holds before the first key; the check may judge it, as the stray Enter cases
  // show.
  std::string Start;
  std::string Keys;
  std::vector<std::string> Lines;
  bool EnabledAfter;
};

// GoogleTest finds this by argument lookup, so a failing case is reported by its name and not as
// raw bytes.
void PrintTo(const SwipeCase& c, std::ostream* out) {
  *out << c.Name;
}

class SwipeCheckTest : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeCheckTest, LeavesTheExpectedLines) {
  const SwipeCase& c = GetParam();
  SwipeCheck check;
  check.StartTest(c.Mode, ExpectedLines());
  TextMemo memo(c.Start);
  memo.Type(check, c.Keys);
  EXPECT_EQ(memo.Lines(), c.Lines);
  EXPECT_EQ(memo.Enabled(), c.EnabledAfter);
}

const std::vector<std::string> kPromptLines{"Programando Trilha 2...", "Programação OK",
                                            "Passe o Cartão..."};

// Takes the first list by value, so the shared kPromptLines stays as it is.
std::vector<std::string> With(std::vector<std::string> lines,
                              const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// With two tracks a verdict comes only after the second line. In the shifted case kT2 is judged as
// track 1 and kT1 as track 2, giving FALHOU, and the last kT2 is again taken as a track 1 with no
// verdict yet. An Enter on an empty last line leaves two empty lines after FALHOU: one from the
// insertion, one from the Enter itself.
INSTANTIATE_TEST_SUITE_P(
    Streams, SwipeCheckTest,
    ::testing::Values(
        SwipeCase{"track2_four_good_cards", TestMode::Track2, kPrompt, Repeat(kT2 + "\r", 4),
                  With(kPromptLines, {kT2, "OK", kT2, "OK", kT2, "OK", kT2, "OK", "Fim do Teste"}),
                  false},
        SwipeCase{"track2_trailing_blank_fails", TestMode::Track2, kPrompt, kT2 + " \r",
                  With(kPromptLines, {kT2 + " ", "FALHOU", ""}), true},
        SwipeCase{"track2_error_string_fails", TestMode::Track2, kPrompt, "f\r" + kT2 + "\r",
                  With(kPromptLines, {"f", "FALHOU", kT2, "OK", ""}), true},
        // Enter on the empty line judges the prompt above it.
        SwipeCase{"track2_stray_enter_judges_line_above", TestMode::Track2, kPrompt, "\r",
                  With(kPromptLines, {"FALHOU", "", ""}), true},
        SwipeCase{"track2_empty_memo", TestMode::Track2, "", "\r", {"FALHOU", "", ""}, true},
        SwipeCase{"two_tracks_four_good_cards",
                  TestMode::Tracks12,
                  "",
                  Repeat(kT1 + "\r" + kT2 + "\r", 4),
                  {kT1, kT2, "OK", kT1, kT2, "OK", kT1, kT2, "OK", kT1, kT2, "OK", "Fim do Teste"},
                  false},
        SwipeCase{"two_tracks_bad_track1_then_good_card",
                  TestMode::Tracks12,
                  "",
                  "F\r" + kT2 + "\r" + kT1 + "\r" + kT2 + "\r",
                  {"F", kT2, "FALHOU", kT1, kT2, "OK", ""},
                  true},
        SwipeCase{"two_tracks_bad_track2",
                  TestMode::Tracks12,
                  "",
                  kT1 + "\r" + kT2 + "x\r",
                  {kT1, kT2 + "x", "FALHOU", ""},
                  true},
        // A card that gives one line shifts the pairing.
        SwipeCase{"two_tracks_single_line_shifts_pairing",
                  TestMode::Tracks12,
                  "",
                  kT2 + "\r" + kT1 + "\r" + kT2 + "\r",
                  {kT2, kT1, "FALHOU", kT2, ""},
                  true},
        SwipeCase{"no_test_enter_changes_nothing", TestMode::None, "abc", "\r", {"abc", ""}, true}),
    [](const auto& param) { return std::string(param.param.Name); });

// Each card is its text plus one Enter, so typing stops after four times that length though five
// cards were offered. The end of the test also resets the mode and the count.
TEST(SwipeCheckStateTest, FifthCardCannotBeTyped) {
  SwipeCheck check;
  check.StartTest(TestMode::Track2, ExpectedLines());
  TextMemo memo("");
  const std::string keys = Repeat(kT2 + "\r", 5);
  EXPECT_EQ(memo.Type(check, keys), 4 * (kT2.size() + 1));
  EXPECT_EQ(check.Mode(), TestMode::None);
  EXPECT_EQ(check.SwipeCount(), 0);
}

// What each Enter decided, as the window and stripectl take it: a verdict per card, and the
// fourth card's end of the test.
TEST(SwipeCheckStateTest, EachEnterReturnsWhatItDecided) {
  using V = SwipeOutcome::Verdict;
  SwipeCheck check;
  check.StartTest(TestMode::Tracks12, ExpectedLines());
  TextMemo memo("");
  // Type overwrites last on each key, so what is returned is the decision on the closing Enter.
  const auto enter = [&](const std::string& line) {
    memo.Type(check, line + kEnterKey);
    return memo.last;
  };
  // Two steps make one card. The second card has a bad track 1 and fails only when its track 2
  // arrives, yet it counts towards the four: the test ends at the eighth step.
  const struct {
    std::string Line;
    V Card;
    bool Ended;
  } steps[] = {
      {kT1, V::None, false}, {kT2, V::Ok, false}, {"bad", V::None, false}, {kT2, V::Failed, false},
      {kT1, V::None, false}, {kT2, V::Ok, false}, {kT1, V::None, false},   {kT2, V::Ok, true},
  };
  for (const auto& step : steps) {
    const SwipeOutcome outcome = enter(step.Line);
    EXPECT_EQ(outcome.Card, step.Card) << step.Line;
    EXPECT_EQ(outcome.TestEnded, step.Ended) << step.Line;
  }
  check.StartTest(TestMode::Track2, ExpectedLines());
  // KeyPress is called directly because the fourth card disabled this memo, and Type would stop
  // before the first key.
  EXPECT_EQ(check.KeyPress('x', memo).Card, V::None) << "only Enter is judged";
}

TEST(SwipeCheckStateTest, StartingAgainCountsFromZero) {
  SwipeCheck check;
  check.StartTest(TestMode::Tracks12, ExpectedLines());
  TextMemo memo("");
  // Stops halfway through the fourth card: three are counted, and the bad first line is remembered
  // while track 2 is awaited. A restart has to clear all three values, or the next card would
  // start at track 2 already failed.
  memo.Type(check, Repeat(kT1 + "\r" + kT2 + "\r", 3) + "bad\r");
  EXPECT_EQ(check.SwipeCount(), 3);
  EXPECT_EQ(check.AwaitedTrack(), 2);
  EXPECT_TRUE(check.Track1Failed());
  check.StartTest(TestMode::Tracks12, ExpectedLines());
  EXPECT_EQ(check.SwipeCount(), 0);
  EXPECT_EQ(check.AwaitedTrack(), 1);
  EXPECT_FALSE(check.Track1Failed());
  check.StartTest(TestMode::Track2, ExpectedLines());
  EXPECT_EQ(check.Mode(), TestMode::Track2);
}

}  // namespace
}  // namespace stripe
