#include "ui/qt/shared/window_keyboard.h"

#include <qpa/qplatformnativeinterface.h>

#include <QGuiApplication>

#include "core/system_layouts.h"

namespace stripe::qt {

KeyboardLayouts WithWindowKeyboard(KeyboardLayouts layouts, const DesktopSession& session) {
  // A compositor's session, where Qt's windows are its clients too (not Xwayland's).
  if (!session.Compositor || QGuiApplication::platformName() != QLatin1String("wayland")) {
    return layouts;
  }
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  void* display = native != nullptr ? native->nativeResourceForIntegration("wl_display") : nullptr;
  if (display != nullptr) {
    layouts.Watch = [display] { return WatchWindowKeyboardLayoutSwitch(display); };
  }
  return layouts;
}

}  // namespace stripe::qt
