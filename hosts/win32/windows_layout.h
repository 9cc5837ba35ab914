#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "core/keyboard_layout.h"

namespace stripe {

// The two calls of user32 that turn a key into characters on a layout: MapVirtualKeyExW and
// ToUnicodeEx, with their own parameters. The system's, or a test's table of a layout.
struct LayoutCalls {
  std::function<UINT(UINT code, UINT mapType, HKL layout)> MapKey;
  std::function<int(UINT virtualKey, UINT scanCode, const BYTE* keyState, wchar_t* text, int size,
                    UINT flags, HKL layout)>
      ToText;
};

// One of Windows' layouts as it turns the reader's key presses into characters, dead keys
// waiting in the thread's keyboard state as they do for the user's own typing.
std::unique_ptr<KeyboardLayout> MakeWindowsLayout(LayoutCalls calls, HKL layout, std::string name);

}  // namespace stripe
