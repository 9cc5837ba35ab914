#pragma once

#include <QCheckBox>
#include <array>
#include <cstdint>

// The four switch boxes of both windows: box n (from 0) stands for bit n of EnableFlags.
namespace stripe::gui {

using EnableBoxes = std::array<QCheckBox*, 4>;

inline std::uint8_t ReadEnableBoxes(const EnableBoxes& boxes) {
  std::uint8_t flags = 0;
  for (std::size_t bit = 0; bit < boxes.size(); ++bit) {
    if (boxes[bit]->isChecked()) flags = static_cast<std::uint8_t>(flags | (1u << bit));
  }
  return flags;
}

// Ticks each box whose bit is set and clears the others.
inline void ShowEnableBoxes(const EnableBoxes& boxes, unsigned flags) {
  for (std::size_t bit = 0; bit < boxes.size(); ++bit) {
    boxes[bit]->setChecked((flags & (1u << bit)) != 0);
  }
}

}  // namespace stripe::gui
