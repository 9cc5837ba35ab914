#include "core/swipe_check.h"

namespace stripe {
namespace {

constexpr const char* kEndOfTest = "Fim do Teste";

}  // namespace

void SwipeCheck::StartTest(TestMode mode, TestLines lines) {
  mode_ = mode;
  lines_ = std::move(lines);
  swipeCount_ = 0;
  // Only the two-track test reads the pairing state, so only it starts that afresh; a
  // track-2 test leaves it as the last two-track test left it.
  if (mode == TestMode::Tracks12) {
    track1Failed_ = false;
    awaitedTrack_ = 1;
  }
}

SwipeOutcome SwipeCheck::KeyPress(char key, SwipeMemo& memo) {
  if (key != kEnterKey) return {};
  if (mode_ == TestMode::Track2) return Judge(memo.LastLine() == lines_.Track2, memo);
  if (mode_ != TestMode::Tracks12) return {};
  if (awaitedTrack_ == 1) {
    awaitedTrack_ = 2;
    if (memo.LastLine() != lines_.Track1) track1Failed_ = true;
    return {};
  }
  awaitedTrack_ = 1;
  const bool good = memo.LastLine() == lines_.Track2 && !track1Failed_;
  track1Failed_ = false;
  return Judge(good, memo);
}

void SwipeCheck::DiscardCard() {
  if (mode_ != TestMode::Tracks12) return;
  awaitedTrack_ = 1;
  track1Failed_ = false;
}

SwipeOutcome SwipeCheck::Judge(bool good, SwipeMemo& memo) {
  memo.AppendLine(good ? kCardOk : kCardFailed);
  SwipeOutcome outcome{good ? SwipeOutcome::Verdict::Ok : SwipeOutcome::Verdict::Failed};
  if (++swipeCount_ < kSwipesPerTest) return outcome;
  mode_ = TestMode::None;
  swipeCount_ = 0;
  memo.AppendLine(kEndOfTest);
  memo.Disable();
  outcome.TestEnded = true;
  return outcome;
}

}  // namespace stripe
