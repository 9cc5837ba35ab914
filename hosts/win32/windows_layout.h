#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "core/keyboard_layout.h"

namespace stripe {

// ToUnicodeEx's flag that leaves the thread's keyboard state as it is (Windows 10 1607 and
// later; older systems ignore it and change the state as with no flag).
inline constexpr UINT kLeaveKeyboardStateAlone = 0x4;

// The calls of user32 that turn a key into characters on a layout: MapVirtualKeyExW and
// ToUnicodeEx with their own parameters, and GetKeyboardLayout(0), the layout the user types
// on. The system's, or a test's table of a layout.
struct LayoutCalls {
  std::function<UINT(UINT code, UINT mapType, HKL layout)> MapKey;
  std::function<int(UINT virtualKey, UINT scanCode, const BYTE* keyState, wchar_t* text, int size,
                    UINT flags, HKL layout)>
      ToText;
  std::function<HKL()> UserLayout;
};

// One of Windows' layouts as it turns the reader's key presses into characters, dead keys
// included. The thread's keyboard state is also the user's: a dead key the user has pressed
// waits there for the user's next key. Each press leaves it as it found it. A settings file
// records it as `recorded` (its name where empty).
std::unique_ptr<KeyboardLayout> MakeWindowsLayout(LayoutCalls calls, HKL layout, std::string name,
                                                  std::string recorded = {});

}  // namespace stripe
