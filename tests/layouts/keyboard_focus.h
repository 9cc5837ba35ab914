#pragma once

#include <private/qguiapplication_p.h>
#include <qpa/qplatformintegration.h>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

namespace stripe::testing {

// Shows the window and waits until the keys typed go to it. Where Qt can tell a window's
// activation (X11), that; a Wayland compositor tells the client only where its keyboard is
// (Qt has no activation there), and keys sent before would go elsewhere.
inline bool ShowWithTheKeyboard(QWidget& window) {
  window.show();
  window.activateWindow();
  if (QGuiApplicationPrivate::platformIntegration()->hasCapability(
          QPlatformIntegration::WindowActivation)) {
    return QTest::qWaitForWindowActive(&window);
  }
  return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window.windowHandle(); },
                         10000);
}

}  // namespace stripe::testing
