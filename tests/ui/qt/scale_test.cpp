// The Qt windows at the screen's scale, as a laptop at 125 %, 150 % or 200 % has it (ctest
// runs these at QT_SCALE_FACTOR 1, 1.25, 1.5 and 2 on the offscreen platform): every control
// stands at its table place times the scale in the screen's pixels, within 2 px; no caption
// is clipped; the key boxes keep room for their text. And the logo follows the window to a
// screen of another scale (ctest gives the offscreen platform two screens for it).
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <cstdlib>

#include "app/window_tables.h"
#include "tests/ui/at_scale.h"
#include "tests/ui/qt/layout_checks.h"
#include "tests/ui/window_rig.h"
#include "ui/qt/configurator/configurator_window.h"
#include "ui/qt/tester/tester_window.h"

namespace stripe {
namespace {

using testing::AtScale;
using testing::kScaledPlaceTolerance;

class QtScaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* expected = std::getenv("STRIPE_EXPECT_SCALE")) {
      ASSERT_DOUBLE_EQ(Scale(), std::atof(expected)) << "the scale the run was given";
    }
  }
  static double Scale() { return qApp->devicePixelRatio(); }

  // A key box shows the longest key name from its start, as the form does (a box narrower
  // than the name shows "BACKSP", never "SPACE", itself a key name), the whole of it in its
  // tool tip.
  static void ExpectNameShownFromItsStart(const ControlRow& row, const QWidget* widget) {
    auto* box = const_cast<QComboBox*>(static_cast<const QComboBox*>(widget));
    QString longest;
    for (int i = 0; i < box->count(); ++i) {
      const QString name = box->itemText(i);
      if (box->fontMetrics().horizontalAdvance(name) >
          box->fontMetrics().horizontalAdvance(longest))
        longest = name;
    }
    // Chosen from the list, as a user does: the list opened, the name's row, Enter.
    box->showPopup();
    box->view()->setCurrentIndex(box->model()->index(box->findText(longest), 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
    QLineEdit* field = box->lineEdit();
    EXPECT_EQ(field->text(), longest) << row.Name;
    EXPECT_EQ(field->cursorPosition(), 0)
        << row.Name << " shows the end of " << longest.toStdString();
    EXPECT_EQ(box->toolTip(), longest) << row.Name;
    // Room for a short name whole.
    EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance("F12")) << row.Name;
  }

  // A configurator's CTRL box caption ends before the key box beside it begins, whatever the
  // scale.
  static void ExpectCaptionClearOfTheKeyBox(const ControlRow& row, const QWidget& window,
                                            const QWidget* widget) {
    const auto* tick = static_cast<const QCheckBox*>(widget);
    QStyleOptionButton option;
    option.initFrom(tick);
    option.text = tick->text();
    const QRect contents =
        tick->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, tick);
    const int captionEnd =
        tick->mapTo(
                &window,
                QPoint(contents.left() + tick->fontMetrics().horizontalAdvance(tick->text()), 0))
            .x();
    const std::string keyName = "Ccode" + row.Name.substr(std::string("ctrl").size());
    const auto* key = window.findChild<QWidget*>(QString::fromStdString(keyName));
    if (!key) return;  // the tester's CTRL boxes stand beside no key box
    EXPECT_LT(captionEnd, key->mapTo(&window, QPoint(0, 0)).x())
        << row.Name << " touches " << keyName;
  }

  // Each named control of the table, in the screen's pixels, where the scale puts its place.
  static void ExpectScaled(const QWidget& window, const WindowTable& table) {
    const double scale = Scale();
    for (const ControlRow& row : table.Controls) {
      if (row.Name.empty()) continue;
      const auto* widget = window.findChild<QWidget*>(QString::fromStdString(row.Name));
      ASSERT_NE(widget, nullptr) << row.Name;
      const QRect at = widget->geometry();
      EXPECT_NEAR(AtScale(at.x(), scale), AtScale(row.Place.Left, scale), kScaledPlaceTolerance)
          << row.Name;
      EXPECT_NEAR(AtScale(at.y(), scale), AtScale(row.Place.Top, scale), kScaledPlaceTolerance)
          << row.Name;
      if (row.Place.Width > 0) {
        EXPECT_NEAR(AtScale(at.width(), scale), AtScale(row.Place.Width, scale),
                    kScaledPlaceTolerance)
            << row.Name;
        EXPECT_NEAR(AtScale(at.height(), scale), AtScale(row.Place.Height, scale),
                    kScaledPlaceTolerance)
            << row.Name;
      }
      if (row.Kind == ControlKind::KeyBox) ExpectNameShownFromItsStart(row, widget);
      if (row.Role == ControlRole::Ctrl) ExpectCaptionClearOfTheKeyBox(row, window, widget);
    }
    EXPECT_EQ(testing::ClippedCaptions(window), std::vector<std::string>{});
  }
};

TEST_F(QtScaleTest, TheConfiguratorAndItsPreviewStandAtTheScaledPlaces) {
  testing::WindowRig<configurator::ConfiguratorWindow> rig;
  rig.window.show();
  ExpectScaled(*rig.window.centralWidget(), ConfiguratorWindowTable());
  // The logo drawn for the scale, pixel for pixel, rather than stretched from 100 %.
  const QPixmap logo = rig.window.findChild<QLabel*>("Image1")->pixmap();
  EXPECT_DOUBLE_EQ(logo.devicePixelRatio(), Scale());
  EXPECT_NEAR(logo.width(), AtScale(209, Scale()), 1);
  EXPECT_NEAR(logo.height(), AtScale(65, Scale()), 1);
  rig.window.Controller().ShowPreview();
  ASSERT_NE(rig.window.Preview(), nullptr);
  ExpectScaled(*rig.window.Preview(), PreviewWindowTable());
}

TEST_F(QtScaleTest, TheTesterStandsAtTheScaledPlaces) {
  testing::WindowRig<tester::TesterWindow> rig;
  rig.window.show();
  ExpectScaled(rig.window, TesterWindowTable());
}

// A docked laptop at 150 % beside a desk monitor at 100 %: the configurator opened on the
// laptop, moved to the desk and back, draws its logo in each screen's own pixels.
TEST(QtScreenChangeTest, TheLogoFollowsTheWindowToAScreenOfAnotherScale) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.size() < 2) GTEST_SKIP() << "one screen here; ctest runs this on two";
  testing::WindowRig<configurator::ConfiguratorWindow> rig;
  rig.window.show();
  const auto* logo = rig.window.findChild<QLabel*>("Image1");
  for (QScreen* screen : {screens[0], screens[1], screens[0]}) {
    rig.window.windowHandle()->setScreen(screen);
    const qreal scale = screen->devicePixelRatio();
    ASSERT_DOUBLE_EQ(rig.window.devicePixelRatioF(), scale) << screen->name().toStdString();
    EXPECT_DOUBLE_EQ(logo->pixmap().devicePixelRatio(), scale) << screen->name().toStdString();
    EXPECT_NEAR(logo->pixmap().width(), AtScale(209, scale), 1) << screen->name().toStdString();
    EXPECT_NEAR(logo->pixmap().height(), AtScale(65, scale), 1) << screen->name().toStdString();
  }
}

}  // namespace
}  // namespace stripe
