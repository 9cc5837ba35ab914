#pragma once

#include <string>

namespace stripe {

enum class TestMode { None = 0, Track2 = 1, Tracks12 = 2 };

inline constexpr int kSwipesPerTest = 4;
inline constexpr char kEnterKey = '\r';
// The line each track of a good test card gives, as the check waits for it: the card as the
// reader types it with the settings it holds (TestLinesFor), the test's preset or another.
struct TestLines {
  std::string Track1;
  std::string Track2;
  friend bool operator==(const TestLines&, const TestLines&) = default;
};

// The verdict of a card, as the check writes it into the memo.
inline constexpr const char* kCardOk = "OK";
inline constexpr const char* kCardFailed = "FALHOU";

// What the check needs of the memo the reader types into.
class SwipeMemo {
 public:
  virtual ~SwipeMemo() = default;
  virtual std::string LastLine() const = 0;
  virtual void AppendLine(const std::string& line) = 0;
  virtual void Disable() = 0;
};

// What a typed key decided: a card judged (its verdict written into the memo), and whether
// that was the test's last card ("Fim do Teste" written, the memo disabled).
struct SwipeOutcome {
  enum class Verdict { None, Ok, Failed };
  Verdict Card = Verdict::None;
  bool TestEnded = false;
};

// Judges the lines of a test card as the reader types them: a verdict per card, "OK" or
// "FALHOU", and "Fim do Teste" after four cards.
class SwipeCheck {
 public:
  void StartTest(TestMode mode, TestLines lines);
  // Called for each typed character before the memo inserts it; only Enter is looked at.
  SwipeOutcome KeyPress(char key, SwipeMemo& memo);
  // The card being swiped is not judged (its keystrokes were lost): the next line starts a
  // card again.
  void DiscardCard();

  TestMode Mode() const { return mode_; }
  int SwipeCount() const { return swipeCount_; }
  int AwaitedTrack() const { return awaitedTrack_; }
  bool Track1Failed() const { return track1Failed_; }

 private:
  SwipeOutcome Judge(bool good, SwipeMemo& memo);

  TestMode mode_ = TestMode::None;
  TestLines lines_;
  int swipeCount_ = 0;
  int awaitedTrack_ = 1;
  bool track1Failed_ = false;
};

// One character typed into the memo the check reads, as the tester's window and stripectl
// take it alike: the check sees it first, then `insert` puts it into the memo, unless it
// ended the test. Characters beyond ASCII, which no reader types, go into the line unseen
// by the check, which then fails it.
template <typename Insert>
SwipeOutcome TypeIntoMemo(char32_t character, SwipeCheck& check, SwipeMemo& memo, Insert insert) {
  SwipeOutcome outcome;
  if (character < 0x80) outcome = check.KeyPress(static_cast<char>(character), memo);
  if (!outcome.TestEnded) insert(character);
  return outcome;
}

}  // namespace stripe
