#pragma once
// The lines the tester waits for from its test card, as the tester's own description gives
// them: what the test presets make a good reader type. The code derives them from the card;
// the tests hold them as written.
#include "core/swipe_check.h"

namespace stripe {

inline constexpr const char* kExpectedTrack2 = ";222222222222222222222222222?";
inline constexpr const char* kExpectedTrack1 =
    "%111111111111111111111111111111111111111111111111111111111111111111?";

// Both, as a test waits for them.
inline TestLines ExpectedLines() {
  return {kExpectedTrack1, kExpectedTrack2};
}

}  // namespace stripe
