#pragma once

#include <windows.h>

// Check boxes as both windows use them.
namespace stripe::win32 {

inline bool IsTicked(HWND box) {
  return ::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

inline void SetTicked(HWND box, bool ticked) {
  ::SendMessageW(box, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace stripe::win32
