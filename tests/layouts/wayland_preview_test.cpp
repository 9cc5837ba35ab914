// The configurator's preview as a native Wayland window: its first entry is the compositor's
// layout by the keymap's name (STRIPE_ACTIVE_LAYOUT). With two layouts ("us,br") and the
// second active, only the window's own connection is told which is active, once the window
// has the keyboard: the preview must open on it, type the card as it does, and follow the
// user's switch back to the first.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QtTest/QTest>
#include <cstdlib>
#include <string>

#include "app/keyboard_layouts.h"
#include "app/preview_controller.h"
#include "core/card_tracks.h"
#include "core/portuguese.h"
#include "core/presets.h"
#include "core/system_layouts.h"
#include "hosts/linux/xkb_layout.h"
#include "tests/layouts/xtest_keyboard.h"
#include "tests/ui/window_rig.h"
#include "ui/qt/configurator/configurator_window.h"
#include "ui/qt/shared/window_keyboard.h"

namespace stripe::testing {
namespace {

TEST(WaylandPreviewTest, ThePreviewOpensOnTheLayoutActiveForItsWindowAndFollowsTheSwitch) {
  if (QGuiApplication::platformName() != QLatin1String("wayland")) {
    GTEST_SKIP() << "for a native Wayland window";
  }
  const char* named = std::getenv("STRIPE_LAYOUT");
  const char* active = std::getenv("STRIPE_ACTIVE_LAYOUT");
  if (named == nullptr || active == nullptr) GTEST_SKIP() << "no layout named";
  const bool two = std::string(named) == "us,br";
  // The compositor takes its keymap and the layout switch from the X server it runs in.
  XTestKeyboard outer;
  if (two) outer.LockGroup(1);
  const DesktopSession session = CurrentDesktopSession();
  WindowRig<configurator::ConfiguratorWindow> rig(
      qt::WithWindowKeyboard(SystemLayouts(session, Portuguese), session));
  configurator::ConfiguratorWindow& window = rig.window;
  window.show();
  window.Controller().ChangeSettings(Track2Preset);
  window.Controller().ShowPreview();
  ASSERT_NE(window.Preview(), nullptr);
  const auto* list = window.Preview()->findChild<QComboBox*>("LayoutBox");
  const auto* received = window.Preview()->findChild<QPlainTextEdit*>("ReceivedText");
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return list->itemText(0) == QString::fromUtf8(active) + " (este computador)"; }, 10000))
      << list->itemText(0).toStdString();
  EXPECT_EQ(list->currentIndex(), 0);
  if (!two) {
    // What the window shows is what the layout by its name gives.
    std::string error;
    const auto byName = SystemLayouts(CurrentDesktopSession(), AsWritten).Open(named, error);
    ASSERT_TRUE(byName) << error;
    const PreviewReport report =
        MakePreviewReport({{"track2", TestCard(TestMode::Track2), Track2Preset}}, *byName, {});
    EXPECT_EQ(received->toPlainText().toStdString(), PreviewText(report.Cards.front(), false));
    return;
  }
  EXPECT_NE(received->toPlainText().toStdString().find("recebido:  ç222"), std::string::npos)
      << received->toPlainText().toStdString();

  outer.LockGroup(0);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return list->itemText(0) == QStringLiteral("English (US) (este computador)"); }, 10000))
      << list->itemText(0).toStdString();
  EXPECT_NE(received->toPlainText().toStdString().find("recebido:  ;222"), std::string::npos)
      << received->toPlainText().toStdString();
  RecordProperty("Shown", received->toPlainText().toStdString());
}

}  // namespace
}  // namespace stripe::testing
