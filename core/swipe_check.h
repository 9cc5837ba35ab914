#pragma once

#include <string>

namespace stripe {

enum TestMode { tmNone = 0, tmTrack2 = 1, tmTracks12 = 2 };

inline constexpr const char* ExpectedTrack2 = ";222222222222222222222222222?";
inline constexpr const char* ExpectedTrack1 =
    "%111111111111111111111111111111111111111111111111111111111111111111?";
inline constexpr int SwipesPerTest = 4;
inline constexpr char kEnterKey = '\r';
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

// Judges the lines of a test card as the reader types them: a verdict per card, "OK" or
// "FALHOU", and "Fim do Teste" after four cards.
class SwipeCheck {
 public:
  void StartTest(TestMode mode);
  // Called for each typed character before the memo inserts it; only Enter is looked at.
  void KeyPress(char key, SwipeMemo& memo);
  // The card being swiped is not judged (its keystrokes were lost): the next line starts a
  // card again.
  void DiscardCard();

  TestMode Mode() const { return mode_; }
  int SwipeCount() const { return swipeCount_; }
  int AwaitedTrack() const { return awaitedTrack_; }
  bool Track1Failed() const { return track1Failed_; }

 private:
  void CountCard(SwipeMemo& memo);

  TestMode mode_ = tmNone;
  int swipeCount_ = 0;
  int awaitedTrack_ = 1;
  bool track1Failed_ = false;
};

}  // namespace stripe
