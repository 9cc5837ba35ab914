#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

// Check boxes as both windows use them, and their four switch boxes: box n (from 0) stands
// for bit n of EnableFlags.
namespace stripe::win32 {

inline bool IsTicked(HWND box) {
  return ::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

inline void SetTicked(HWND box, bool ticked) {
  ::SendMessageW(box, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

using EnableBoxes = std::array<HWND, 4>;

inline std::uint8_t ReadEnableBoxes(const EnableBoxes& boxes) {
  std::uint8_t flags = 0;
  for (std::size_t bit = 0; bit < boxes.size(); ++bit) {
    if (IsTicked(boxes[bit])) flags = static_cast<std::uint8_t>(flags | (1u << bit));
  }
  return flags;
}

// Ticks each box whose bit is set and clears the others.
inline void ShowEnableBoxes(const EnableBoxes& boxes, unsigned flags) {
  for (std::size_t bit = 0; bit < boxes.size(); ++bit)
    SetTicked(boxes[bit], (flags & (1u << bit)) != 0);
}

}  // namespace stripe::win32
