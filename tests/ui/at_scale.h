#pragma once

#include <cmath>

namespace stripe::testing {

// How the scale runs of both kits measure a window against its table: a length of the
// tables (pixels at 100 %) at a scale, rounded to the nearest pixel, and how far from that a
// control may stand (each edge is rounded on its own).
inline constexpr int kScaledPlaceTolerance = 2;

inline int AtScale(int pixels, double scale) {
  return static_cast<int>(std::lround(pixels * scale));
}

}  // namespace stripe::testing
