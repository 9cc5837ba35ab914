// A program's windows belong to its menu entry: named after the entry's desktop file (Wayland's
// app_id), with the entry's icon at every size a task bar asks for; and with no display at
// all the program says so instead of letting Qt abort.
#include "ui/qt/shared/application.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QWidget>

namespace stripe::qt {
namespace {

TEST(ApplicationTest, TheWindowsCarryTheirMenuEntrysNameAndIcon) {
  const QString before = QGuiApplication::desktopFileName();
  NameAfterMenuEntry(kConfiguratorDesktopFile);
  EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), "cartavox-stripeprog");
  const QIcon icon = QApplication::windowIcon();
  ASSERT_FALSE(icon.isNull());
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
  }
  QWidget window;
  EXPECT_FALSE(window.windowIcon().isNull());
  EXPECT_EQ(window.windowIcon().availableSizes(), icon.availableSizes());
  QGuiApplication::setDesktopFileName(before);
}

TEST(ApplicationTest, WindowsNeedADisplayOrAPlatformTheUserChose) {
  const struct {
    DesktopSession Session;
    const char* Platform;
    bool Can;
  } cases[] = {
      {{true, false, true}, nullptr, true},       {{false, true, false}, nullptr, true},
      {{false, false, false}, "offscreen", true}, {{false, false, false}, nullptr, false},
      {{false, false, true}, nullptr, false},  // a Wayland session's type, but no compositor
  };
  const QByteArray before = qgetenv("QT_QPA_PLATFORM");
  for (const auto& c : cases) {
    if (c.Platform) {
      qputenv("QT_QPA_PLATFORM", c.Platform);
    } else {
      qunsetenv("QT_QPA_PLATFORM");
    }
    EXPECT_EQ(CanShowWindows(c.Session), c.Can) << (c.Platform ? c.Platform : "-");
  }
  qputenv("QT_QPA_PLATFORM", before);
}

}  // namespace
}  // namespace stripe::qt
