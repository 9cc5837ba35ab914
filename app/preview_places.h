#pragma once

#include "app/control_box.h"

// Where the preview's controls stand, in pixels at 96 dpi, relative to its client area.
namespace stripe::preview::places {

inline constexpr int kClientWidth = 560;
inline constexpr int kClientHeight = 255;

inline constexpr Box kLayoutCaption{8, 12, 0, 0};  // as large as its text
inline constexpr Box kLayoutBox{112, 8, 180, 21};
inline constexpr Box kCardCaption{312, 12, 0, 0};
inline constexpr Box kCardBox{408, 8, 144, 21};
inline constexpr Box kReceivedCaption{8, 40, 0, 0};
inline constexpr Box kReceivedText{8, 58, 544, 112};
// Three lines: what was adapted and what cannot be, by part.
inline constexpr Box kAdvice{8, 176, 544, 42};
inline constexpr Box kAdaptButton{8, 222, 121, 25};
inline constexpr Box kCloseButton{477, 222, 75, 25};

}  // namespace stripe::preview::places
