// The configurator's preview as a native Wayland window, on a compositor whose keymap has two
// layouts ("us,br") with the second active: only the window's own connection is told which is
// active, once the window has the keyboard. The preview must open on it by the keymap's name,
// type the card as it does, and follow the user's switch back to the first.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QtTest/QTest>
#include <cstdlib>
#include <string>

#include "core/presets.h"
#include "core/system_host.h"
#include "tests/fakes/fake_hid_host.h"
#include "tests/fakes/recording_notifier.h"
#include "tests/fakes/recording_sleeper.h"
#include "tests/fakes/system_files.h"
#include "tests/fakes/temp_dir.h"
#include "tests/layouts/xtest_keyboard.h"
#include "ui/qt/configurator/configurator_window.h"
#include "ui/qt/shared/window_keyboard.h"

namespace stripe::testing {
namespace {

TEST(WaylandPreviewTest, ThePreviewOpensOnTheLayoutActiveForItsWindowAndFollowsTheSwitch) {
  if (QGuiApplication::platformName() != QLatin1String("wayland")) {
    GTEST_SKIP() << "for a native Wayland window";
  }
  if (std::getenv("STRIPE_LAYOUT") == nullptr ||
      std::string(std::getenv("STRIPE_LAYOUT")) != "us,br") {
    GTEST_SKIP() << "for us,br, its second layout active";
  }
  // The compositor takes its keymap and the layout switch from the X server it runs in.
  XTestKeyboard outer;
  outer.LockGroup(1);
  FakeHidHost host({SaneReader()});
  RecordingNotifier notifier;
  RecordingSleeper sleeper;
  ReaderLink link{host, notifier};
  TempDir dir;
  configurator::ConfiguratorWindow window(
      link, sleeper, notifier, PlacesIn(dir.path()),
      qt::WithWindowKeyboard(
          {SystemKeyboardLayouts, OpenSystemKeyboardLayout, WatchKeyboardLayoutSwitch}));
  window.show();
  window.Controller().ChangeSettings(Track2Preset);
  window.Controller().ShowPreview();
  ASSERT_NE(window.Preview(), nullptr);
  const auto* list = window.Preview()->findChild<QComboBox*>("LayoutBox");
  const auto* received = window.Preview()->findChild<QPlainTextEdit*>("ReceivedText");
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return list->itemText(0) == QStringLiteral("Portuguese (Brazil)"); }, 10000))
      << list->itemText(0).toStdString();
  EXPECT_EQ(list->currentIndex(), 0);
  EXPECT_NE(received->toPlainText().toStdString().find("recebido:  ç222"), std::string::npos)
      << received->toPlainText().toStdString();

  outer.LockGroup(0);
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return list->itemText(0) == QStringLiteral("English (US)"); }, 10000))
      << list->itemText(0).toStdString();
  EXPECT_NE(received->toPlainText().toStdString().find("recebido:  ;222"), std::string::npos)
      << received->toPlainText().toStdString();
  RecordProperty("Shown", received->toPlainText().toStdString());
}

}  // namespace
}  // namespace stripe::testing
