#include "core/swipe_check.h"

namespace stripe {
namespace {

constexpr const char* kEndOfTest = "Fim do Teste";

}  // namespace

void SwipeCheck::StartTest(TestMode mode) {
  mode_ = mode;
  swipeCount_ = 0;
  // Only the two-track test reads the pairing state, so only it starts that afresh; a
  // track-2 test leaves it as the last two-track test left it.
  if (mode == tmTracks12) {
    track1Failed_ = false;
    awaitedTrack_ = 1;
  }
}

void SwipeCheck::KeyPress(char key, SwipeMemo& memo) {
  if (key != kEnterKey) return;
  if (mode_ == tmTrack2) {
    memo.AppendLine(memo.LastLine() == ExpectedTrack2 ? kCardOk : kCardFailed);
    CountCard(memo);
  } else if (mode_ == tmTracks12) {
    if (awaitedTrack_ == 1) {
      awaitedTrack_ = 2;
      if (memo.LastLine() != ExpectedTrack1) track1Failed_ = true;
      return;
    }
    awaitedTrack_ = 1;
    const bool track2Good = memo.LastLine() == ExpectedTrack2;
    memo.AppendLine(track2Good && !track1Failed_ ? kCardOk : kCardFailed);
    track1Failed_ = false;
    CountCard(memo);
  }
}

void SwipeCheck::DiscardCard() {
  if (mode_ != tmTracks12) return;
  awaitedTrack_ = 1;
  track1Failed_ = false;
}

void SwipeCheck::CountCard(SwipeMemo& memo) {
  if (++swipeCount_ < SwipesPerTest) return;
  mode_ = tmNone;
  swipeCount_ = 0;
  memo.AppendLine(kEndOfTest);
  memo.Disable();
}

}  // namespace stripe
