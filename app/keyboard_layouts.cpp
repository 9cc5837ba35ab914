#include "app/keyboard_layouts.h"

#include "core/system_layouts.h"

namespace stripe {

KeyboardLayouts SystemLayouts(const DesktopSession& session) {
  return {[session] { return SystemKeyboardLayouts(session); },
          [session](const std::string& name, std::string& error) {
            return OpenSystemKeyboardLayout(session, name, error);
          },
          [session] { return WatchKeyboardLayoutSwitch(session); }};
}

}  // namespace stripe
