/*
 * Drives the tester's real window through its named controls and judges it by what the widgets
 * then show: places, captions, memo lines, scroll position, a message box. The key tests click a
 * button to start, send key events to the memo and read its text back. QTest's typing supplies
 * plain characters, while the hand-built events pair a hardware key code with the desktop's own
 * text. The fixture gives each of its tests a fresh window; the message box test builds its own
 * rig, since it needs a notifier that opens real boxes.
 */
#include "ui/qt/tester/tester_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest/QTest>

#include "app/control_places.h"
#include "core/presets.h"
#include "core/program_reader.h"
#include "tests/fakes/expected_lines.h"
#include "tests/fakes/fake_hid_host.h"
#include "tests/fakes/preset_reports.h"
#include "tests/fakes/recording_notifier.h"
#include "tests/fakes/recording_sleeper.h"
#include "tests/fakes/temp_dir.h"
#include "tests/fakes/worked_example.h"
#include "tests/ui/qt/layout_checks.h"
#include "tests/ui/qt/message_box_probe.h"
#include "tests/ui/window_rig.h"
#include "ui/qt/shared/message_box_notifier.h"

namespace stripe::tester {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kT1 = kExpectedTrack1;
const std::string kT2 = kExpectedTrack2;

using testing::kTrack2Reports;
using testing::kTracks12Reports;

// The leading :: picks GoogleTest's namespace; a bare testing here means stripe::testing, where
// the rig lives.
class TesterWindowTest : public ::testing::Test, protected testing::WindowRig<TesterWindow> {
 protected:
  // TEST_F default-constructs the fixture, so the default argument is what attaches one working
  // reader.
  explicit TesterWindowTest(std::vector<testing::FakeDevice> devices = {testing::SaneReader()})
      : WindowRig(std::move(devices)) {}

  template <typename Widget = QWidget>
  Widget* Find(const QString& name) {
    auto* widget = window.findChild<Widget*>(name);
    // ASSERT needs a void function, so a missing control is only recorded here by name and null is
    // still returned to the caller.
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }
  QPlainTextEdit* Memo() { return Find<QPlainTextEdit>("Memo1"); }
  // Blank lines stay as empty strings, and a trailing newline would make last() empty.
  QStringList Lines() { return Memo()->toPlainText().split('\n'); }
  void Click(const char* button) { Find<QPushButton>(button)->click(); }
  // What the reader types, as key events without a physical key (the event's text counts).
  void Swipe(const std::string& line) {
    QTest::keyClicks(Memo(), QString::fromStdString(line));
    QTest::keyClick(Memo(), Qt::Key_Return);
  }
};

TEST_F(TesterWindowTest, OpensWithItsLayoutAndTheCoveredPanel) {
  EXPECT_EQ(window.objectName(), "Form1");
  EXPECT_EQ(window.windowTitle(), "Programa de Teste do Leitor Magnético USB - Versão 1.0");
  EXPECT_EQ(window.size(), QSize(505, 325));
  // A window of fixed size would have equal minimum and maximum sizes.
  EXPECT_NE(window.minimumSize(), window.maximumSize()) << "sizeable border";
  EXPECT_EQ(Find<QGroupBox>("GroupBox1")->title(), "Teste do Leitor Magnético USB ");
  for (const ControlPlace& place : TesterPlaces()) {
    const Box& box = place.Place;
    // geometry() is relative to the control's parent, so the table's places must be too.
    EXPECT_EQ(Find(QString::fromStdString(place.Name))->geometry(),
              QRect(box.Left, box.Top, box.Width, box.Height))
        << place.Name;
  }
  EXPECT_EQ(Find<QPushButton>("Button5")->text(), "Trilha 1 e 2");
  EXPECT_EQ(Lines(),
            (QStringList{"", "", "", "Teste do Leitor Magnético USB Trilha 2 / Trilha 1 e 2", "",
                         "Para iniciar o teste, click nos botões abaixo"}));
  EXPECT_FALSE(Memo()->isEnabled());

  // The panel is there, enabled, under the test group.
  EXPECT_EQ(Find<QPushButton>("Button4")->text(), "Trilha 2 vurt");
  // The window is never shown in this test, so isVisible() would be false for any control;
  // isVisibleTo asks whether it would appear along with the window.
  EXPECT_FALSE(Find("Label33")->isVisibleTo(&window));
  EXPECT_EQ(Find<QLabel>("Label33")->text(), "Programação OK");
  for (int slot = 1; slot <= 8; ++slot) {
    for (int position = 1; position <= 3; ++position) {
      // Slot 1, position 2 gives "12", hence code12, ctrl12 and shift12; the loops cover 24 cells.
      const QString cell = QString("%1%2").arg(slot).arg(position);
      EXPECT_EQ(Find<QLineEdit>("code" + cell)->text(), "0");
      EXPECT_FALSE(Find<QCheckBox>("ctrl" + cell)->isChecked());
      EXPECT_FALSE(Find<QCheckBox>("shift" + cell)->isChecked());
    }
  }
  for (const char* covered : {"CheckBox1", "GroupBox2", "GroupBox5", "Button2", "Button4"}) {
    QWidget* widget = Find(covered);
    EXPECT_TRUE(widget->isEnabled()) << covered;
    const QPoint center = widget->mapTo(&window, widget->rect().center());
    // childAt finds the topmost child at a point in window coordinates, hence the mapping above.
    // Landing on the group shows that it lies over the panel, though the panel's controls are
    // enabled.
    QWidget* top = window.childAt(center);
    ASSERT_NE(top, nullptr) << covered;
    // isAncestorOf is false for the widget itself, so the group box is compared separately.
    EXPECT_TRUE(top == Find("GroupBox1") || Find("GroupBox1")->isAncestorOf(top)) << covered;
  }
}

// The desktop runs a German layout: its key events carry German text, but the physical keys
// are what the reader pressed, so the memo reads them as US characters.
TEST_F(TesterWindowTest, KeysAreReadAsUsCharactersWhateverTheLayout) {
  struct Key {
    char Us;
    std::uint32_t Evdev;
    bool Shift;
    const char* German;
  };
  const Key keys[] = {
      {';', 39, false, "ö"}, {'2', 3, false, "2"}, {'?', 53, true, "_"}, {'\r', 28, false, "\r"}};
  const auto press = [&](const Key& key) {
    const auto modifiers = key.Shift ? Qt::ShiftModifier : Qt::NoModifier;
    // XKB key codes are evdev codes plus 8: the semicolon key, 39, is sent as 47. Key_unknown
    // keeps Qt's key value from giving the character away.
    QKeyEvent event(QEvent::KeyPress, key.Us == '\r' ? Qt::Key_Return : Qt::Key_unknown, modifiers,
                    key.Evdev + 8, 0, 0, QString::fromUtf8(key.German));
    QApplication::sendEvent(Memo(), &event);
  };
  Click("Button1");
  // Each card types ';', 27 times '2', '?' and Enter, which must come out as the line kT2. The
  // fourth card ends the run.
  for (int card = 0; card < 4; ++card) {
    press(keys[0]);
    for (int i = 0; i < 27; ++i) press(keys[1]);
    press(keys[2]);
    press(keys[3]);
  }
  const QStringList lines = Lines();
  EXPECT_EQ(lines.count("OK"), 4) << lines.join('|').toStdString();
  EXPECT_EQ(lines.count(QString::fromStdString(kT2)), 4);
  EXPECT_EQ(lines.last(), "Fim do Teste");
}

TEST_F(TesterWindowTest, CapsLockTurnsLettersOnlyAsOnAUsLayout) {
  Click("Button1");
  // Caps Lock on: the desktop gives upper-case letters without Shift and lower-case with it.
  const struct {
    // The events carry no Caps Lock state; the letter's case set against Shift is the only sign of
    // it. The last entry, "a" without Shift, is Caps Lock turned off again.
    std::uint32_t Evdev;
    bool Shift;
    const char* DesktopText;
  } keys[] = {{30, false, "A"}, {30, true, "a"}, {33, false, "F"},
              {3, false, "2"},  {6, true, "%"},  {30, false, "a"}};
  for (const auto& key : keys) {
    QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown,
                    key.Shift ? Qt::ShiftModifier : Qt::NoModifier, key.Evdev + 8, 0, 0,
                    QString::fromUtf8(key.DesktopText));
    QApplication::sendEvent(Memo(), &event);
  }
  // No Enter was sent, so the six characters are still the memo's last line.
  EXPECT_EQ(Lines().last(), "AaF2%a");
}

TEST_F(TesterWindowTest, MemoKeepsTheLastLinesInSight) {
  window.show();
  Click("Button5");
  // Misread tracks that wrap over several memo lines make the run longer than the memo.
  for (int card = 0; card < 4; ++card) {
    Swipe(std::string(300, '1'));
    Swipe(kT2);
  }
  // Unless the run has ended, the scroll check below would judge a half-filled memo.
  ASSERT_EQ(Lines().last(), "Fim do Teste");
  QScrollBar* bar = Memo()->verticalScrollBar();
  // With nothing to scroll, value and maximum would both be 0 and the next check would pass
  // emptily.
  EXPECT_GT(bar->maximum(), 0) << "the run is longer than the memo";
  EXPECT_EQ(bar->value(), bar->maximum());
}

// Captions are drawn in a font that the layout's sizes were not drawn for; each must still
// fit its box, indicator and spacing included, so that a font change cannot clip one.
TEST_F(TesterWindowTest, EveryCaptionFitsItsBox) {
  window.show();
  // Comparing with an empty list makes a failure print the captions that do not fit.
  EXPECT_EQ(testing::ClippedCaptions(window), std::vector<std::string>{});
}

TEST(TesterMessageBoxTest, NotFoundBoxShowsTheNormalCursor) {
  // The empty device list leaves no reader to find, which brings up the box.
  testing::WindowRig<TesterWindow, qt::MessageBoxNotifier> rig(std::vector<testing::FakeDevice>{});
  rig.window.show();
  // The modal box holds click() until it is answered, so the probe's timer accepts it from within
  // the box's own event loop.
  const auto shown =
      testing::AnswerMessageBoxes([&] { rig.window.findChild<QPushButton*>("Button1")->click(); });
  EXPECT_EQ(shown,
            (std::vector<testing::ShownBox>{
                {"Cartavox Brenmoor", "Dispositivo Não Encontrado", false, Qt::ArrowCursor}}));
  // An override cursor is application-wide: one left behind would outlast this window.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace stripe::tester
