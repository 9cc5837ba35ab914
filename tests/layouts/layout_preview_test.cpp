// The preview against the system: the reader's keys go into a plain text field on a real X
// server whose layout is the one under test, as into any application, and what the field
// shows must be what the preview says the application receives, dead keys and all. The test
// presets adapted to the layout too: each part the adapter made right shows the US text.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/keyboard_layouts.h"
#include "core/card_tracks.h"
#include "core/key_names.h"
#include "core/key_positions.h"
#include "core/layout_adaptation.h"
#include "core/presets.h"
#include "core/system_layouts.h"
#include "core/typed_card.h"
#include "hosts/linux/xkb_layout.h"
#include "tests/layouts/keyboard_focus.h"
#include "tests/layouts/xtest_keyboard.h"
#include "tests/ui/window_rig.h"
#include "ui/qt/configurator/configurator_window.h"

namespace stripe::testing {
namespace {

constexpr unsigned kLeftShift = 42;  // evdev
constexpr unsigned kLeftCtrl = 29;
constexpr unsigned kKeyX = 45;  // a letter on every layout of the tier

// Both tracks of a card as the reader types them, then every key that is a dead key on one of
// the layouts, before a letter, a digit and a blank (and an acute before c, which the
// Brazilian locale composes as 'ç', another as 'ć'), and dead keys one after another.
constexpr const char* kCard =
    "%B4111111111111111^SILVA/JOAO^2512101?;4111111111111111=2512101?"
    "`e`1[e[c[ 'e'1'c\"e\"S~e~2^e^S{e}e'[e[[e";

// The key the reader presses for a character, by the name its key has in the list.
Keystroke KeyOf(char c) {
  if (c == '\r') return KeystrokeFromName("RETURN");
  if (c == ' ') return KeystrokeFromName("SPACE");
  return KeystrokeFromName(std::string(1, c));
}

class LayoutPreviewTest : public ::testing::Test {
 protected:
  LayoutPreviewTest() {
    EXPECT_TRUE(ShowWithTheKeyboard(field));
    // An X client of Xwayland is active for X before the compositor gives its surface the
    // keyboard: keys go in until one arrives, and the field starts empty.
    for (int tries = 0; tries < 20 && field.toPlainText().isEmpty(); ++tries) {
      keyboard.Key(kKeyX, true);
      keyboard.Key(kKeyX, false);
      keyboard.Flush();
      (void)QTest::qWaitFor([&] { return !field.toPlainText().isEmpty(); }, 500);
    }
    EXPECT_FALSE(field.toPlainText().isEmpty()) << "no key reaches the field";
    field.clear();
  }

  // The layout the X server was set to, as the tier names it; of a list ("us,br"), the first,
  // which is active at start (a list is no layout's name).
  void SetUp() override {
    const char* named = std::getenv("STRIPE_LAYOUT");
    if (!named) GTEST_SKIP() << "no layout named";
    name = named;
    std::string error;
    layout = SystemLayouts(CurrentDesktopSession(), AsWritten)
                 .Open(name.substr(0, name.find(',')), error);
    ASSERT_TRUE(layout) << error;
  }

  // The keys of the text as the reader presses them, then Enter, one at a time: Qt hands a
  // composed character to the field ahead of plain keys still queued, so each key that types
  // something is waited for before the next goes. `silent` says which keys begin a dead-key
  // sequence or type nothing (nothing to wait for); a key wrongly thought so is waited for
  // with the next.
  void Type(const std::string& text, const std::vector<bool>& silent) {
    std::vector<Keystroke> keys;
    for (std::size_t i = 0; i <= text.size(); ++i) {
      keys.push_back(KeyOf(i < text.size() ? text[i] : '\r'));
      ASSERT_NE(keys.back().Usage, 0) << "no key types " << text[i];
    }
    std::vector<bool> waitless = silent;
    waitless.push_back(false);  // the Enter
    Press(keys, waitless);
  }

  // The card typed into the field; what the preview on `previewed` says the field receives.
  std::string TypeTheCard(KeyboardLayout& previewed) {
    std::string preview;
    std::vector<bool> silent;
    for (const char c : std::string(kCard)) {
      const LayoutOutput out = previewed.Press(KeyOf(c));
      preview += out.Text;
      silent.push_back(out.Text.empty());
    }
    Type(kCard, silent);
    return preview;
  }

  void Press(const std::vector<Keystroke>& keys, const std::vector<bool>& silent) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const Keystroke key = keys[i];
      const auto before = field.toPlainText().size();
      const unsigned code = *PcScanCode(key.Usage);
      if ((key.Modifiers & kCtrl) != 0) keyboard.Key(kLeftCtrl, true);
      if ((key.Modifiers & kShift) != 0) keyboard.Key(kLeftShift, true);
      keyboard.Key(code, true);
      keyboard.Key(code, false);
      if ((key.Modifiers & kShift) != 0) keyboard.Key(kLeftShift, false);
      if ((key.Modifiers & kCtrl) != 0) keyboard.Key(kLeftCtrl, false);
      keyboard.Flush();
      if (silent[i]) continue;
      ASSERT_TRUE(QTest::qWaitFor([&] { return field.toPlainText().size() > before; }, 5000))
          << "nothing came of key " << i << " in " << field.toPlainText().toStdString();
    }
  }

  QPlainTextEdit field;
  XTestKeyboard keyboard;
  std::string name;
  std::unique_ptr<KeyboardLayout> layout;
};

TEST_F(LayoutPreviewTest, TheFieldShowsWhatThePreviewSays) {
  const std::string preview = TypeTheCard(*layout);
  const std::string shown = field.toPlainText().toStdString();
  EXPECT_EQ(shown, preview + "\n") << "layout " << name;
  RecordProperty("Shown", shown);
}

// The field shows a line end where the application receives Enter.
std::string AsShown(std::string text) {
  std::replace(text.begin(), text.end(), '\r', '\n');
  return text;
}

TEST_F(LayoutPreviewTest, TheAdaptedPresetsArriveAsTheirPreviewSays) {
  const struct {
    const char* Preset;
    const ReaderSettings& Settings;
    TestMode Card;
  } presets[] = {{"track2", Track2Preset, TestMode::Track2},
                 {"tracks12", Tracks12Preset, TestMode::Tracks12}};
  for (const auto& preset : presets) {
    const LayoutAdaptation adapted = AdaptToLayout(preset.Settings, *layout);
    const TypedCard typed = TypeCard(adapted.Settings, TestCard(preset.Card), *layout);
    // Adapted again, as a file adapted last week is: the reader types those keys, and the
    // field shows what the first adaptation gave.
    const LayoutAdaptation again = AdaptToLayout(
        adapted.Settings, *layout, SystemLayouts(CurrentDesktopSession(), AsWritten).Open);
    EXPECT_EQ(again.Settings, adapted.Settings) << "layout " << name << ", " << preset.Preset;
    std::vector<Keystroke> keys;
    std::vector<bool> silent;
    for (const TypedTrack& track :
         TypeCard(again.Settings, TestCard(preset.Card), *layout).Tracks) {
      for (const TypedKey& key : track.Keys) {
        keys.push_back(key.Key);
        silent.push_back(key.Received.empty());
      }
    }
    std::string preview;
    for (const TypedTrack& track : typed.Tracks) preview += track.Received();
    field.clear();
    Press(keys, silent);
    const std::string shown = field.toPlainText().toStdString();
    ASSERT_EQ(shown, AsShown(preview)) << "layout " << name << ", " << preset.Preset;

    // Each part made right (or right already) shows its US text where the reader typed it.
    std::size_t at = 0;
    for (const TypedTrack& track : typed.Tracks) {
      const int first = track.Track == 1 ? 1 : 4;
      std::string part;
      KeyRole role = KeyRole::Data;
      const auto check = [&](KeyRole ended) {
        const int slot = first + (ended == KeyRole::Start       ? 0
                                  : ended == KeyRole::Separator ? 1
                                                                : 2);
        for (const PartAdaptation& each : adapted.Parts) {
          if (each.Slot != slot || each.Outcome == PartOutcome::CannotType) continue;
          EXPECT_EQ(part, AsShown(each.Us))
              << "layout " << name << ", " << preset.Preset << ", " << PartName(slot);
        }
      };
      for (const TypedKey& key : track.Keys) {
        const std::string piece = shown.substr(at, key.Received.size());
        at += key.Received.size();
        if (key.Role != role) {
          if (role != KeyRole::Data) check(role);
          part.clear();
          role = key.Role;
        }
        part += piece;
      }
      if (role != KeyRole::Data) check(role);
    }
    RecordProperty(preset.Preset, AdaptationAdvice(adapted));
  }
}

// "us,br", the usual pair in Brazil, with the second layout active: the layout the user types
// on is the X server's active one, read from its keymap, and the field shows what its preview
// says.
TEST_F(LayoutPreviewTest, TheLayoutTheUserTypesOnIsTheXServersActiveOne) {
  if (name != "us,br") GTEST_SKIP() << "for us,br";
  keyboard.LockGroup(1);
  std::string error;
  const auto desktop = SystemLayouts(CurrentDesktopSession(), AsWritten).Open("", error);
  ASSERT_TRUE(desktop) << error;
  // Named as the desktop's settings name it, in its language (the tier runs in two).
  EXPECT_EQ(desktop->Name(), InDesktopLanguage("Portuguese (Brazil)"));
  EXPECT_EQ(desktop->Source(), LayoutSource{LayoutOrigin::kXServer});
  // Listed first by the name the desktop shows, and once: br is not offered again below.
  const LayoutCatalogue catalogue = SystemLayouts(CurrentDesktopSession(), AsWritten).Catalogue();
  EXPECT_EQ(catalogue.front(),
            (LayoutEntry{InDesktopLanguage("Portuguese (Brazil)"), "", "br", true}));
  for (std::size_t i = 1; i < catalogue.size(); ++i) {
    EXPECT_NE(catalogue[i].Recorded, "br") << catalogue[i].Shown;
    EXPECT_FALSE(catalogue[i].Current);
  }
  EXPECT_EQ(catalogue.at(1), (LayoutEntry{InDesktopLanguage("English (US)"), "us", "us", false}));
  const std::string preview = TypeTheCard(*desktop);
  const std::string shown = field.toPlainText().toStdString();
  keyboard.LockGroup(0);
  EXPECT_EQ(shown, preview + "\n");
  EXPECT_NE(shown.find("ç"), std::string::npos) << shown;
  RecordProperty("Shown", shown);
}

// Switched while the configurator's preview is open (the switch key of "us,br"): its first
// entry becomes the layout switched to, and the preview shows what that one receives.
TEST_F(LayoutPreviewTest, ThePreviewWindowFollowsTheUsersSwitch) {
  if (name != "us,br") GTEST_SKIP() << "for us,br";
  keyboard.LockGroup(0);
  WindowRig<configurator::ConfiguratorWindow> rig(
      SystemLayouts(CurrentDesktopSession(), AsWritten));
  configurator::ConfiguratorWindow& window = rig.window;
  window.Controller().ChangeSettings(Track2Preset);
  window.Controller().ShowPreview();
  ASSERT_NE(window.Preview(), nullptr);
  const auto* list = window.Preview()->findChild<QComboBox*>("LayoutBox");
  const auto* received = window.Preview()->findChild<QPlainTextEdit*>("ReceivedText");
  EXPECT_EQ(list->itemText(0).toStdString(),
            InDesktopLanguage("English (US)") + " (este computador)");
  keyboard.LockGroup(1);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return list->itemText(0).toStdString() ==
               InDesktopLanguage("Portuguese (Brazil)") + " (este computador)";
      },
      5000))
      << list->itemText(0).toStdString();
  EXPECT_EQ(list->currentIndex(), 0);
  EXPECT_NE(received->toPlainText().toStdString().find("recebido:  ç222"), std::string::npos)
      << received->toPlainText().toStdString();
  keyboard.LockGroup(0);
}

}  // namespace
}  // namespace stripe::testing
