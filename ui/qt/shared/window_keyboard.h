#pragma once

#include "app/keyboard_layouts.h"

namespace stripe::qt {

// The system's layouts, with the user's switches told as the program's windows are told
// them: on a Wayland session only the program's own connection learns which layout is
// active, and that while one of its windows has the keyboard. After the application is made.
KeyboardLayouts WithWindowKeyboard(KeyboardLayouts layouts, const DesktopSession& session);

}  // namespace stripe::qt
