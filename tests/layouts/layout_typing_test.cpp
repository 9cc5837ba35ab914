// The tester's memo on a real X server whose keyboard layout is the one under test (`make
// test-layouts` sets it on both keyboards first): the reader's keys go in as XTEST key codes
// of the US key positions, as a US-capped HID keyboard sends them, and the memo must show what
// the US layout types, dead keys of the desktop's layout included.
#include <gtest/gtest.h>

#include <cstdio>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/swipe_check.h"
#include "core/system_layouts.h"
#include "core/us_keyboard.h"
#include "tests/fakes/expected_lines.h"
#include "tests/fakes/fake_hid_host.h"
#include "tests/layouts/keyboard_focus.h"
#include "tests/layouts/xtest_keyboard.h"
#include "tests/ui/window_rig.h"
#include "ui/qt/shared/whole_keys.h"
#include "ui/qt/tester/tester_window.h"

namespace stripe::testing {
namespace {

// Every key the reader may press, from the US layout's own table: the evdev code and Shift
// that type the character.
struct UsKey {
  unsigned Code;
  bool Shift;
};
std::optional<UsKey> UsKeyOf(char character) {
  for (const bool shift : {false, true}) {
    for (unsigned code = 1; code < 128; ++code) {
      if (UsCharacterOfEvdev(code, shift, false) == character) return UsKey{code, shift};
    }
  }
  return std::nullopt;
}

constexpr unsigned kLeftShift = 42;  // evdev

// What the reader typed: both tracks of a card, and after them every key that is a
// dead key on one of the layouts, each before an "e".
constexpr const char* kProbe =
    "%B4111111111111111^SILVA/JOAO^2512101?;4111111111111111=2512101?=e`e[e'e\"e~e^e";

class LayoutTypingTest : public ::testing::Test, protected WindowRig<tester::TesterWindow> {
 protected:
  LayoutTypingTest() { EXPECT_TRUE(ShowWithTheKeyboard(window)); }

  QStringList Lines() {
    return window.findChild<QPlainTextEdit*>("Memo1")->toPlainText().split('\n');
  }
  void Click(const char* button) {
    window.findChild<QPushButton*>(button)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lines().contains("Passe o Cartão..."); }));
  }
  void Key(unsigned evdev, bool down) { keyboard_.Key(evdev, down); }
  // One line as the reader types it, then Enter; done once the memo has taken the Enter.
  void Swipe(const std::string& line) {
    const auto before = Lines().size();
    for (const char c : line + "\r") {
      const auto key = UsKeyOf(c);
      ASSERT_TRUE(key) << "no US key types " << c;
      if (key->Shift) Key(kLeftShift, true);
      Key(key->Code, true);
      Key(key->Code, false);
      if (key->Shift) Key(kLeftShift, false);
    }
    keyboard_.Flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lines().size() > before; }, 10000))
        << Lines().join('|').toStdString();
  }

  XTestKeyboard keyboard_;
};

// Xvfb accepts a new layout and goes on typing US; so the tier makes sure that the server's
// keyboard really has the layout under test: STRIPE_LAYOUT_PROBE names one key (an evdev
// code) and what that layout puts there ("39=ccedilla" on ABNT2). The core keyboard takes on
// the XTEST keyboard's map at its first key, so Shift goes first.
TEST_F(LayoutTypingTest, TheServerHasTheLayoutUnderTest) {
  const char* probe = std::getenv("STRIPE_LAYOUT_PROBE");
  if (!probe) GTEST_SKIP() << "no layout named";
  const std::string text = probe;
  const auto equals = text.find('=');
  ASSERT_NE(equals, std::string::npos) << text;
  Key(kLeftShift, true);
  Key(kLeftShift, false);
  keyboard_.Flush();
  EXPECT_EQ(keyboard_.KeysymName(static_cast<unsigned>(std::stoul(text.substr(0, equals)))),
            text.substr(equals + 1));
}

TEST_F(LayoutTypingTest, TheMemoShowsEveryKeyAsTheUsLayoutTypesIt) {
  Click("Button1");
  Swipe(kProbe);
  const QStringList lines = Lines();
  ASSERT_GE(lines.size(), 5) << lines.join('|').toStdString();
  EXPECT_EQ(lines[3].toStdString(), kProbe);
  EXPECT_EQ(lines[4], "FALHOU");
}

TEST_F(LayoutTypingTest, FourCardsOfTheTrack2Test) {
  Click("Button1");
  for (int card = 0; card < kSwipesPerTest; ++card) Swipe(kExpectedTrack2);
  QStringList expected{"Programando Trilha 2...", "Programação OK", "Passe o Cartão..."};
  for (int card = 0; card < kSwipesPerTest; ++card) expected << kExpectedTrack2 << "OK";
  expected << "Fim do Teste";
  EXPECT_EQ(Lines().join('|').toStdString(), expected.join('|').toStdString());
}

TEST_F(LayoutTypingTest, FourCardsOfTheTracks12Test) {
  Click("Button5");
  for (int card = 0; card < kSwipesPerTest; ++card) {
    Swipe(kExpectedTrack1);
    Swipe(kExpectedTrack2);
  }
  EXPECT_EQ(Lines().count("OK"), kSwipesPerTest) << Lines().join('|').toStdString();
  EXPECT_EQ(Lines().count("FALHOU"), 0);
  EXPECT_TRUE(Lines().contains("Fim do Teste"));
}

}  // namespace
}  // namespace stripe::testing

int main(int argc, char** argv) {
  // On the X server the tier started, or natively on its compositor (STRIPE_QT_PLATFORM
  // wayland), never offscreen: the layout is the server's.
  const char* platform = std::getenv("STRIPE_QT_PLATFORM");
  setenv("QT_QPA_PLATFORM", platform != nullptr ? platform : "xcb", 1);
  // As the tester starts, for a run of its tests alone (a plain text field, as any
  // application has, composes as the desktop does).
  if (std::getenv("STRIPE_AS_TESTER") != nullptr)
    stripe::qt::TakeKeysWhole(stripe::CurrentDesktopSession());
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  if (platform != nullptr) {
    ::testing::Test::RecordProperty("QtPlatform", application.platformName().toStdString());
    if (application.platformName() != platform) {
      std::fprintf(stderr, "Qt runs on %s, not %s\n", qPrintable(application.platformName()),
                   platform);
      return 1;
    }
  }
  if (const char* layout = std::getenv("STRIPE_LAYOUT")) {
    ::testing::Test::RecordProperty("KeyboardLayout", layout);
  }
  return RUN_ALL_TESTS();
}
