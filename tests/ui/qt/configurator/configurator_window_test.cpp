/*
 * Drives the configurator window as a user does, through its boxes, buttons and menu entries, and
 * checks what comes out at the other end. The fixture inherits the window together with a
 * recording host, notifier, sleeper and a temporary folder, so one test can go from a click to the
 * bytes written, the message shown or the settings file saved. Widgets are found by object name,
 * built from slot and position, so those names are part of what the tests rely on. The message box
 * tests at the end use the real notifier in place of the recording one.
 */
#include "ui/qt/configurator/configurator_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest/QTest>

#include "app/control_places.h"
#include "core/key_names.h"
#include "tests/fakes/fake_hid_host.h"
#include "tests/fakes/programming_outcomes.h"
#include "tests/fakes/recording_notifier.h"
#include "tests/fakes/recording_sleeper.h"
#include "tests/fakes/temp_dir.h"
#include "tests/fakes/worked_example.h"
#include "tests/ui/qt/layout_checks.h"
#include "tests/ui/qt/message_box_probe.h"
#include "tests/ui/window_rig.h"
#include "ui/qt/shared/message_box_notifier.h"

namespace stripe::configurator {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Joins the parts without a separator: "Ccode", 3, 2 gives "Ccode32". That stays unambiguous
// because slots run from 1 to 8 and positions from 1 to 3, one digit each.
QString Name(const char* prefix, int slot, int position) {
  return QString("%1%2%3").arg(prefix).arg(slot).arg(position);
}

class ConfiguratorWindowTest : public ::testing::Test,
                               protected testing::WindowRig<ConfiguratorWindow> {
 protected:
  // ASSERT_ macros work only in functions that return void, so a helper that returns the box
  // reports a missing one with EXPECT_.
  QComboBox* Key(int slot, int position) {
    auto* box = window.findChild<QComboBox*>(Name("Ccode", slot, position));
    EXPECT_NE(box, nullptr);
    return box;
  }
  QCheckBox* Ctrl(int slot, int position) {
    auto* box = window.findChild<QCheckBox*>(Name("ctrl", slot, position));
    EXPECT_NE(box, nullptr);
    return box;
  }
  // Boxes 1 to 4 stand for the bits 1, 2, 4 and 8 of the settings' EnableFlags.
  QCheckBox* Enable(int number) {
    return window.findChild<QCheckBox*>(QString("CheckBox%1").arg(number));
  }
  // Chooses from the list, where case matters: "a" and "A" are separate entries that differ in the
  // modifier they send. A name not in the list ends only this helper, since ASSERT_ returns from
  // the function it stands in.
  void Pick(int slot, int position, const QString& name) {
    QComboBox* box = Key(slot, position);
    const int index = box->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(index, 0) << name.toStdString();
    box->setCurrentIndex(index);
  }
  // Sends real key events to the box's line edit, so the text passes through the same signals as a
  // user's typing and need not be a key name. Without the clear, it would be added to the text
  // already there.
  void Type(int slot, int position, const QString& text) {
    QComboBox* box = Key(slot, position);
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), text);
  }
  void Trigger(const char* action) {
    auto* item = window.findChild<QAction*>(action);
    ASSERT_NE(item, nullptr) << action;
    item->trigger();
  }
  void Program() { window.findChild<QPushButton*>("Button1")->click(); }
  // The file that "Salvar1" writes and "Abrir1" reads; a test puts its own content here before it
  // triggers "Abrir1".
  std::filesystem::path SettingsPath() const { return dir.path() / "tarjex.ini"; }

  // Every key box's text, CTRL box and enable box, to compare a whole window at once.
  std::vector<std::string> Snapshot() {
    std::vector<std::string> state;
    for (int slot = 1; slot <= 8; ++slot) {
      for (int position = 1; position <= 3; ++position) {
        state.push_back(Key(slot, position)->currentText().toStdString() + "|" +
                        (Ctrl(slot, position)->isChecked() ? "ctrl" : ""));
      }
    }
    for (int box = 1; box <= 4; ++box) state.push_back(Enable(box)->isChecked() ? "on" : "off");
    return state;
  }
};

TEST_F(ConfiguratorWindowTest, OpensWithItsLayoutAndEmptyControls) {
  EXPECT_EQ(window.objectName(), "Form1");
  EXPECT_EQ(window.windowTitle(), "Cartavox");
  EXPECT_EQ(window.centralWidget()->size(), QSize(809, 360));
  EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "fixed border";
  EXPECT_EQ(window.pos(), QPoint(189, 201));

  // A widget's own position is relative to its parent, which may be a group box, so it is mapped
  // to the central widget before it is compared with the table.
  const auto clientRect = [&](QWidget* widget) {
    return QRect(widget->mapTo(window.centralWidget(), QPoint(0, 0)), widget->size());
  };
  for (const ControlPlace& place : ConfiguratorPlaces()) {
    auto* widget = window.findChild<QWidget*>(QString::fromStdString(place.Name));
    ASSERT_NE(widget, nullptr) << place.Name;
    const Box& box = place.Place;
    EXPECT_EQ(clientRect(widget), QRect(box.Left, box.Top, box.Width, box.Height)) << place.Name;
  }
  for (int slot = 1; slot <= 8; ++slot) {
    for (int position = 1; position <= 3; ++position) {
      QComboBox* key = Key(slot, position);
      EXPECT_TRUE(key->isEditable());
      EXPECT_EQ(key->count(), 111);
      EXPECT_EQ(key->itemText(0), "a");
      EXPECT_EQ(key->itemText(110), "TAB");
      // The list is filled but nothing is chosen: index -1 with empty text, not the first entry
      // "a".
      EXPECT_EQ(key->currentIndex(), -1);
      EXPECT_EQ(key->currentText(), "");
      EXPECT_FALSE(Ctrl(slot, position)->isChecked());
      EXPECT_EQ(Ctrl(slot, position)->text(), "CTRL");
    }
  }
  EXPECT_FALSE(window.findChild<QLabel*>("Image1")->pixmap().isNull());
  // The captions beside the boxes: one "Código:" per key box, each as large as its text.
  int codeCaptions = 0;
  for (QLabel* caption : window.findChildren<QLabel*>()) {
    if (caption->objectName() == "Image1") continue;
    EXPECT_EQ(caption->size(), caption->sizeHint()) << caption->text().toStdString();
    if (caption->text() == "Código:") ++codeCaptions;
  }
  // 8 slots of 3 positions each.
  EXPECT_EQ(codeCaptions, 24);
  EXPECT_EQ(window.findChild<QPushButton*>("Button1")->text(), "&Programar");
  EXPECT_EQ(window.findChild<QGroupBox*>("GroupBox2")->title(), "Trilha 2");
  EXPECT_EQ(Enable(2)->text(), "Habilitar String de erro Trilha 1");
  for (int box = 1; box <= 4; ++box) EXPECT_FALSE(Enable(box)->isChecked());

  EXPECT_EQ(window.menuBar()->objectName(), "MainMenu1");
  auto* menu = window.findChild<QMenu*>("Arquivo1");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), "&Arquivo");
  QStringList items;
  for (QAction* action : menu->actions()) {
    // Name and text are joined so that one comparison covers both and the order too; an entry
    // without text still shows, as "N1:".
    items << action->objectName() + ":" + action->text();
    EXPECT_TRUE(action->shortcut().isEmpty());
  }
  EXPECT_EQ(items, (QStringList{"Abrir1:A&brir", "Salvar1:&Salvar", "N1:", "Sair1:Sai&r"}));
}

TEST_F(ConfiguratorWindowTest, ProgramRightAfterStartSendsEmptySettings) {
  Program();
  std::vector<Bytes> expected;
  // Each report holds the slot number and then three pairs of modifier and key usage, one per
  // position. Slot 9 carries the enable flags where the others have their first modifier.
  for (std::uint8_t slot = 1; slot <= 9; ++slot) expected.push_back({0, slot, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(host.WrittenReports(), expected);
  EXPECT_EQ(notifier.Messages(), std::vector<std::string>{"Programação OK"});
  // One pause fewer than the nine reports.
  EXPECT_EQ(sleeper.pauses.size(), 8u);
}

TEST_F(ConfiguratorWindowTest, KeyBoxesAndSwitchesBecomeReports) {
  Pick(1, 1, "A");
  Ctrl(1, 1)->setChecked(true);
  Type(1, 2, "A");    // typed, not picked: the same key
  // Names are matched by case: the list has "TAB", so "Tab" gives usage 0. The CTRL box counts all
  // the same, which makes the third pair of the first report 1, 0x00.
  Type(1, 3, "Tab");  // no key name
  Ctrl(1, 3)->setChecked(true);
  Pick(7, 1, "\\");
  Pick(7, 2, "|");
  Type(8, 3, "RETURN");
  Enable(2)->setChecked(true);
  Enable(3)->setChecked(true);
  // Modifier 3 is 1 for the CTRL box plus 2 for the Shift that "A" needs; 0x04 is the usage of the
  // A key.
  EXPECT_EQ(window.Controller().Settings().At(1, 1), (Keystroke{3, 0x04}));
  // Boxes 2 and 3: 2 + 4 = 6.
  EXPECT_EQ(window.Controller().Settings().EnableFlags, 6);

  Program();
  ASSERT_EQ(host.writes.size(), 9u);
  EXPECT_EQ(host.writes[0].Bytes, (Bytes{0, 1, 3, 0x04, 2, 0x04, 1, 0x00}));
  // "\" and "|" share the usage 0x31 and differ only in the Shift modifier, 0 against 2.
  EXPECT_EQ(host.writes[6].Bytes, (Bytes{0, 7, 0, 0x31, 2, 0x31, 0, 0}));
  EXPECT_EQ(host.writes[7].Bytes, (Bytes{0, 8, 0, 0, 0, 0, 0, 0x28}));
  EXPECT_EQ(host.writes[8].Bytes, (Bytes{0, 9, 6, 0, 0, 0, 0, 0}));
  EXPECT_EQ(notifier.Messages(), std::vector<std::string>{"Programação OK"});
}

TEST_F(ConfiguratorWindowTest, SaveWritesTheWorkedExampleByteForByte) {
  Pick(1, 1, "%");
  Pick(3, 1, "?");
  Pick(3, 2, "RETURN");
  Type(4, 1, ";");
  Pick(6, 1, "?");
  Pick(6, 2, "RETURN");
  Pick(7, 1, "E");
  Ctrl(7, 1)->setChecked(true);
  Enable(1)->setChecked(true);
  Enable(3)->setChecked(true);
  Trigger("Salvar1");
  // Compares the whole file, so section order, line ends and the entries of untouched boxes count
  // as well.
  EXPECT_EQ(testing::ReadFile(SettingsPath()), testing::WorkedExampleFile());
  EXPECT_TRUE(notifier.Messages().empty());
  EXPECT_TRUE(notifier.Errors().empty());
}

TEST_F(ConfiguratorWindowTest, SaveThenOpenRoundTripsEveryControl) {
  const auto& names = KeyNames();
  for (int slot = 1; slot <= 8; ++slot) {
    for (int position = 1; position <= 3; ++position) {
      // Spreads the choice so that the 24 boxes get 24 different keys, and the remainder keeps the
      // index within the 111 names: slot 1, position 1 gives 18; slot 8, position 3 gives 119 %
      // 111 = 8.
      const auto index = static_cast<std::size_t>((slot * 13 + position * 5) % 111);
      Pick(slot, position, QString::fromStdString(names[index]));
      Ctrl(slot, position)->setChecked((slot + position) % 2 == 0);
    }
  }
  Type(2, 2, "not a key");
  Enable(1)->setChecked(true);
  Enable(4)->setChecked(true);
  auto saved = Snapshot();
  Trigger("Salvar1");

  // Scramble the window, then load.
  for (int slot = 1; slot <= 8; ++slot) {
    for (int position = 1; position <= 3; ++position) {
      Type(slot, position, "x");
      // Every switch is inverted, so one that the load leaves alone shows up in the comparison.
      Ctrl(slot, position)->setChecked(!Ctrl(slot, position)->isChecked());
    }
  }
  for (int box = 1; box <= 4; ++box) Enable(box)->setChecked(!Enable(box)->isChecked());
  Trigger("Abrir1");

  // Three entries per slot put slot 2, position 2 at index 3 + 1 = 4. Its sum is even, so CTRL is
  // on, and "not a key|ctrl" becomes "|ctrl": the text is lost but the switch is kept.
  saved[4] = "|" + saved[4].substr(saved[4].find('|') + 1);  // no key name comes back empty
  EXPECT_EQ(Snapshot(), saved);
  EXPECT_TRUE(notifier.Messages().empty());
}

// A name longer than its box shows its start, as the form's boxes do: opened from a file,
// and typed then left with Enter (while typing, the text goes where the cursor is). The whole
// name is the box's tool tip.
TEST_F(ConfiguratorWindowTest, ALongKeyNameShowsItsStart) {
  // Entries come in pairs, modifier then key name, so 0 and 1 belong to position 1, and 2 and 3 to
  // position 2.
  testing::WriteFile(SettingsPath(), "[1]\r\n0=00\r\n1=BACKSPACE\r\n2=00\r\n3=ESCAPE\r\n");
  Trigger("Abrir1");
  for (int position : {1, 2}) {
    QComboBox* box = Key(1, position);
    EXPECT_EQ(box->lineEdit()->cursorPosition(), 0) << box->currentText().toStdString();
    EXPECT_EQ(box->toolTip(), box->currentText());
  }
  EXPECT_EQ(Key(1, 1)->toolTip(), "BACKSPACE");
  Type(1, 3, "RETURN");
  EXPECT_EQ(Key(1, 3)->currentText(), "RETURN");
  // The cursor stands after the sixth letter while typing goes on; Enter ends the edit and brings
  // it back to the start.
  EXPECT_EQ(Key(1, 3)->lineEdit()->cursorPosition(), 6);
  QTest::keyClick(Key(1, 3)->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(Key(1, 3)->lineEdit()->cursorPosition(), 0);
  EXPECT_EQ(Key(1, 3)->toolTip(), "RETURN");
  EXPECT_EQ(window.Controller().Settings().At(1, 3).Usage, 0x28);
}

TEST_F(ConfiguratorWindowTest, OpenShowsStoredTextsAndDefaults) {
  testing::WriteFile(SettingsPath(),
                     "[1]\r\n0=03\r\n1=E\r\n2=00\r\n3=22\r\n4=01\r\n5=\r\n"
                     "[9]\r\n0=0x0C\r\n");
  // Ticked beforehand, so that the load has to clear it although the file has no section for slot
  // 3.
  Ctrl(3, 1)->setChecked(true);
  Trigger("Abrir1");
  EXPECT_EQ(Key(1, 1)->currentText(), "E");
  EXPECT_TRUE(Ctrl(1, 1)->isChecked());
  EXPECT_EQ(Key(1, 2)->currentText(), "22") << "a usage number stays as text";
  EXPECT_EQ(Key(1, 3)->currentText(), "");
  EXPECT_TRUE(Ctrl(1, 3)->isChecked());
  for (int position = 1; position <= 3; ++position) {
    EXPECT_EQ(Key(3, position)->currentText(), "0") << "missing section: the 0 key";
    EXPECT_FALSE(Ctrl(3, position)->isChecked());
  }
  // 0x0C is 4 + 8, boxes 3 and 4; the value is read as hexadecimal with its prefix.
  EXPECT_FALSE(Enable(1)->isChecked());
  EXPECT_TRUE(Enable(3)->isChecked());
  EXPECT_TRUE(Enable(4)->isChecked());

  Program();
  // "E" gives Shift and usage 0x08, with CTRL added. The text "22" is no key name and sends 0, 0,
  // and the empty third box still sends its CTRL.
  EXPECT_EQ(host.writes[0].Bytes, (Bytes{0, 1, 3, 0x08, 0, 0, 1, 0}));
  // The default "0" is a real key, so a missing section programs usage 0x27 three times rather
  // than nothing.
  EXPECT_EQ(host.writes[2].Bytes, (Bytes{0, 3, 0, 0x27, 0, 0x27, 0, 0x27}));
  EXPECT_EQ(notifier.Messages(), std::vector<std::string>{"Programação OK"});
}

// Files from Notepad: quoted values and "Unicode" text load whole, and a save loses nothing
// and keeps the file's encoding.
TEST_F(ConfiguratorWindowTest, OpenThenSaveKeepsQuotedAndUtf16Files) {
  std::string quoted = testing::WorkedExampleFile();
  quoted.replace(quoted.find("0=02\r\n1=%"), 10, "0=\"02\"\r\n1=\"%\"");
  quoted.replace(quoted.find("1=E"), 3, "1='E'");
  quoted.replace(quoted.rfind("0=5"), 3, "0=\"5\"");
  std::string utf16 = "\xFF\xFE";
  // A zero byte after each ASCII character makes little-endian UTF-16, matching the FF FE mark.
  // The braces matter: in parentheses, the character would be taken as a repeat count.
  for (const char c : testing::WorkedExampleFile()) utf16 += std::string{c, '\0'};

  for (const std::string& file : {quoted, utf16}) {
    testing::WriteFile(SettingsPath(), file);
    Trigger("Abrir1");
    EXPECT_EQ(Key(1, 1)->currentText(), "%");
    EXPECT_EQ(Key(7, 1)->currentText(), "E");
    EXPECT_TRUE(Ctrl(7, 1)->isChecked());
    EXPECT_TRUE(Enable(1)->isChecked());
    EXPECT_TRUE(Enable(3)->isChecked());
    Trigger("Salvar1");
    const std::string saved = testing::ReadFile(SettingsPath());
    if (file == utf16) {
      EXPECT_EQ(saved, utf16) << "saved back as UTF-16 with its mark";
    } else {
      EXPECT_EQ(saved, testing::WorkedExampleFile()) << "the quoted entries saved plainly";
    }
  }
  EXPECT_TRUE(notifier.Messages().empty());
  EXPECT_TRUE(notifier.Errors().empty());
}

// Captions are drawn in a font that the layout's sizes were not drawn for; each must still
// fit its box, indicator and spacing included, so that a font change cannot clip one.
TEST_F(ConfiguratorWindowTest, EveryCaptionFitsItsBox) {
  window.show();
  // Compared with an empty list rather than tested for emptiness, so that a failure prints the
  // captions at fault.
  EXPECT_EQ(testing::ClippedCaptions(window), std::vector<std::string>{});
}

TEST_F(ConfiguratorWindowTest, ControlsStayInsideTheirParentsAndApart) {
  window.show();
  EXPECT_EQ(testing::LayoutFaults(window), std::vector<std::string>{});
}

// Every box "&Programar" can end with bears the application's title and shows the normal
// cursor, not the busy one the run set.
TEST(ConfiguratorMessageBoxTest, BoxesShowTheNormalCursor) {
  using testing::ShownBox;
  for (const testing::ProgrammingOutcome& c : testing::ProgrammingOutcomes()) {
    // A new window for each outcome, with that outcome's devices, so no cursor or message carries
    // over from the run before.
    testing::WindowRig<ConfiguratorWindow, qt::MessageBoxNotifier> rig(c.Devices);
    rig.window.show();
    // The click is handed over as a function because the box opens while the click is still being
    // handled, and it must be answered there.
    const auto shown = testing::AnswerMessageBoxes(
        [&] { rig.window.findChild<QPushButton*>("Button1")->click(); });
    EXPECT_EQ(shown,
              (std::vector<ShownBox>{{"Cartavox Brenmoor", c.Message, false, Qt::ArrowCursor}}));
    // Qt returns null only when every override cursor set has been restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor is gone afterwards";
  }
}

// The application's error box, which the settings files' failures use too.
TEST(ConfiguratorMessageBoxTest, ErrorBoxesBearTheTitleAndAnIcon) {
  qt::MessageBoxNotifier notifier;
  const auto shown =
      testing::AnswerMessageBoxes([&] { notifier.ShowError("Invalid variant type conversion."); });
  EXPECT_EQ(shown, (std::vector<testing::ShownBox>{
                       {"Cartavox Brenmoor", "Invalid variant type conversion.", true}}));
}

}  // namespace
}  // namespace stripe::configurator
