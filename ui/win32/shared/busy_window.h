#pragma once

#include <windows.h>

namespace stripe::win32 {

// While the reader is programmed the window takes no input, and says so with the wait
// cursor; afterwards both come back. A disabled window cannot give a control the focus:
// the caller gives it once the window is enabled again.
void ShowBusy(HWND window, bool busy);

}  // namespace stripe::win32
