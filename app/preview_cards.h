#pragma once

#include <array>

#include "core/swipe_check.h"

namespace stripe {

// The test cards the preview offers, in the order its card choice lists them: the window's
// table takes the captions from here, and the controller the card of the one chosen.
struct PreviewCardChoice {
  const char* Caption;
  TestMode Mode;
};

inline constexpr std::array<PreviewCardChoice, 2> kPreviewCards{{
    {"Trilha 2", TestMode::Track2},
    {"Trilha 1 e 2", TestMode::Tracks12},
}};

}  // namespace stripe
