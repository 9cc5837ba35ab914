// The Windows host's keyboard layouts: ToUnicodeEx's dead keys, and the adaptation of the
// settings to Windows' Brazilian ABNT2 layout, on a fake of user32 played from the layout's
// table; and Wine's own US layout for real.
#include "hosts/win32/windows_layout.h"

#include "hosts/win32/layout_opener.h"
#include "hosts/win32/win32_error.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/keyboard_layouts.h"
#include "core/card_tracks.h"
#include "core/layout_adaptation.h"
#include "core/layout_catalogue.h"
#include "core/presets.h"
#include "core/sequence_meaning.h"
#include "core/system_layouts.h"
#include "core/typed_card.h"
#include "tests/fakes/abnt2_accents.h"
#include "tests/hosts/win32/abnt2_layout.h"

namespace stripe::testing {
namespace {

// HID usages of the keys the reader presses.
constexpr Keystroke kSlash{0, 0x38};
constexpr Keystroke kQuote{kShift, 0x34};  // '"': the dead circumflex on ABNT2
constexpr Keystroke kSpace{0, 0x2C};

class Abnt2Test : public ::testing::Test {
 protected:
  FakeAbnt2User32 user32;
  std::unique_ptr<KeyboardLayout> layout =
      MakeWindowsLayout(user32.Calls(), FakeAbnt2User32::Layout(), "pt-BR");
};

TEST_F(Abnt2Test, TheReadersKeysTypeWhatTheLayoutSays) {
  const struct {
    Keystroke Key;
    std::string Text;
  } cases[] = {
      {{0, 0x33}, "ç"},                        // the US ';' key
      {kSlash, ";"},                           // the US '/' key
      {{kShift, 0x38}, ":"}, {{0, 0x34}, ""},  // the dead tilde: nothing yet
      {{kShift, 0x22}, "%"}, {{0, 0x28}, "\r"}, {{kCtrl, 0x0D}, "\n"},  // Ctrl+J
      {{0, 0x3A}, ""},                                                  // F1
  };
  for (const auto& c : cases) {
    layout->Reset();
    EXPECT_EQ(layout->Press(c.Key).Text, c.Text) << int(c.Key.Modifiers) << " " << int(c.Key.Usage);
  }
}

TEST_F(Abnt2Test, ADeadKeyCombinesOrGivesBothCharactersOrTheAccentAlone) {
  const struct {
    Keystroke Dead;
    std::string Accent;
    Keystroke Next;
    std::string Text;
  } cases[] = {
      {{kShift, 0x23}, "¨", {0, 0x08}, "ë"},  // Shift+6, then e
      {{0, 0x2F}, "´", {0, 0x04}, "á"},       // the US '[' key, then a
      {{0, 0x2F}, "´", {0, 0x1B}, "´x"},      // ... then x: both
      {kQuote, "^", kSpace, "^"},             // Shift+'\'', then Space: the accent alone
      {{0, 0x34}, "~", {0, 0x11}, "ñ"},
      {{0, 0x34}, "~", {kShift, 0x22}, "~%"},
  };
  for (const auto& c : cases) {
    layout->Reset();
    const LayoutOutput dead = layout->Press(c.Dead);
    EXPECT_TRUE(dead.Dead) << c.Accent;
    EXPECT_EQ(dead.DeadText, c.Accent);
    EXPECT_EQ(layout->Press(c.Next).Text, c.Text) << c.Accent;
  }
  // Reset lets a pending accent go: the next key types alone.
  layout->Press({0, 0x2F});
  layout->Reset();
  EXPECT_EQ(layout->Press({0, 0x04}).Text, "a");
}

TEST_F(Abnt2Test, TheTestPresetsAreAdaptedAndWhatCannotBeIsNamed) {
  const LayoutAdaptation track2 = AdaptToLayout(Track2Preset, *layout);
  EXPECT_EQ(track2.Layout, "pt-BR");
  ReaderSettings expected = Track2Preset;
  expected.At(4, 1) = kSlash;
  expected.Records[3] = SequenceRecord{";", "pt-BR"};
  EXPECT_EQ(track2.Settings, expected);
  EXPECT_EQ(AdaptationAdvice(track2),
            "Ajustado ao layout pt-BR: Trilha 2, Início. Não ajustado: Trilha 2, Finalizador: '?' "
            "não pode ser digitado neste layout com as teclas do leitor");

  const LayoutAdaptation both = AdaptToLayout(Tracks12Preset, *layout);
  EXPECT_EQ(both.Settings.Slot(2), (KeySequence{kQuote, kSpace, {}}));  // '^'
  const auto card = ParseCard("%B4000123412341234^SILVA/JOAO M^3012?;4000=3012?");
  ASSERT_TRUE(card);
  const TypedCard typed = TypeCard(both.Settings, *card, *layout);
  ASSERT_EQ(typed.Tracks.size(), 2u);
  EXPECT_EQ(typed.Tracks[0].Received(), "%B4000123412341234^SILVA;JOAO M^3012:\r");
  EXPECT_EQ(typed.Tracks[1].Received(), ";4000=3012:\r");
}

// An accent adapted to ABNT2 is the dead key, then Space, as on Linux's br (the Linux tests
// check xkeyboard-config's with the same cases): the dead key twice types two accents here.
TEST_F(Abnt2Test, AnAccentIsAdaptedAsLinuxAdaptsItToBr) {
  for (const Abnt2Accent& accent : kAbnt2Accents) {
    const auto us = UsKeysOf(accent.Wanted);
    ASSERT_TRUE(us) << accent.Wanted;
    const LayoutAdaptation adapted = AdaptToLayout(SeparatorWaitingFor(*us), *layout);
    ASSERT_EQ(adapted.Parts.size(), 1u) << accent.Wanted;
    EXPECT_EQ(adapted.Parts[0].After, accent.Keys) << accent.Wanted;
    EXPECT_EQ(adapted.Parts[0].Received, accent.Wanted) << accent.Wanted;
  }
  layout->Reset();
  layout->Press(kQuote);
  EXPECT_EQ(layout->Press(kQuote).Text, "^^");
}

// The thread's keyboard state is also the user's: after a preview or an adaptation the
// user's next key types as if neither had run, on a Windows with the flag that leaves the
// state alone and on one older than it.
class UsersDeadKeyTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { user32.IgnoresLeaveStateFlag = GetParam(); }

  FakeAbnt2User32 user32;
  std::unique_ptr<KeyboardLayout> layout =
      MakeWindowsLayout(user32.Calls(), FakeAbnt2User32::Layout(), "pt-BR");
};

TEST_P(UsersDeadKeyTest, SettingsEndingOnADeadKeyLeaveNothingPendingForTheUser) {
  ReaderSettings settings = Track2Preset;
  settings.At(6, 1) = kQuote;  // the end a lone dead '^'
  settings.At(6, 2) = {};
  const auto card = ParseCard(";5555666677778888=2901101?");
  ASSERT_TRUE(card);
  const TypedCard typed = TypeCard(settings, *card, *layout);
  ASSERT_EQ(typed.Tracks.size(), 1u);
  EXPECT_EQ(typed.Tracks[0].Received(), "ç5555666677778888=2901101");
  EXPECT_EQ(user32.UserTypes('E'), L"e") << "after the preview";
  AdaptToLayout(Tracks12Preset, *layout);
  EXPECT_EQ(user32.UserTypes('A'), L"a") << "after the adaptation";
}

TEST_P(UsersDeadKeyTest, ADeadKeyTheUserPressedStillJoinsTheirNextKey) {
  EXPECT_EQ(user32.UserTypes(VK_OEM_4), L"");  // the dead acute
  const auto card = ParseCard(";5555666677778888=2901101?");
  ASSERT_TRUE(card);
  ReaderSettings settings = Track2Preset;
  settings.At(5, 1) = kQuote;  // the separator a dead '^' and '='
  settings.At(5, 2) = {0, 0x2E};
  const TypedCard typed = TypeCard(settings, *card, *layout);
  ASSERT_EQ(typed.Tracks.size(), 1u);
  EXPECT_EQ(typed.Tracks[0].Received(), "ç5555666677778888^=2901101:\r")
      << "the preview as without the user's accent";
  EXPECT_EQ(user32.UserTypes('A'), L"á") << "after the preview";

  EXPECT_EQ(user32.UserTypes(VK_OEM_7, true), L"");  // the dead circumflex
  AdaptToLayout(Tracks12Preset, *layout);
  EXPECT_EQ(user32.UserTypes('O'), L"ô") << "after the adaptation";
}

INSTANTIATE_TEST_SUITE_P(WindowsWithAndWithoutTheFlag, UsersDeadKeyTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "OlderThan1607" : "From1607";
                         });

// The names Linux takes open the layouts Windows ships, installed or not: a US user can
// prepare the file for the shops' ABNT2 machines. One not installed is loaded for the use and
// unloaded after, the user's layout staying the active one and the list as it was.
TEST(WindowsLayoutNamesTest, AShippedLayoutOpensByItsLinuxOrWindowsNameOrIdentifier) {
  for (const std::string name :
       {"br", "Portuguese (Brazil ABNT2)", "portuguese (brazil abnt2)", "00010416"}) {
    FakeAbnt2User32 user32;
    user32.Active = FakeAbnt2User32::UsLayout();
    user32.Installed = {FakeAbnt2User32::UsLayout()};
    std::string error;
    auto layout = OpenWindowsLayout(user32.Calls(), user32.ListCalls(), name, error);
    ASSERT_TRUE(layout) << name << ": " << error;
    EXPECT_EQ(layout->Name(), name);
    EXPECT_EQ(layout->RecordedName(), "br") << "a file records the name both systems open";
    EXPECT_EQ(layout->Press({0, 0x33}).Text, "ç") << name;  // the US ';' key
    EXPECT_EQ(user32.Active, FakeAbnt2User32::UsLayout()) << name;
    EXPECT_EQ(user32.Loaded.size(), 1u) << name;
    layout.reset();
    EXPECT_TRUE(user32.Loaded.empty()) << name;
    EXPECT_EQ(user32.Unloads, 1) << name;
    EXPECT_EQ(user32.Installed, std::vector<HKL>{FakeAbnt2User32::UsLayout()}) << name;
  }
}

TEST(WindowsLayoutNamesTest, AnInstalledLayoutIsUsedAsItIsAndNeverUnloaded) {
  FakeAbnt2User32 user32;
  user32.Installed = {FakeAbnt2User32::UsLayout(), FakeAbnt2User32::Layout()};
  for (const std::string name : {"pt-BR", "br", ""}) {
    std::string error;
    auto layout = OpenWindowsLayout(user32.Calls(), user32.ListCalls(), name, error);
    ASSERT_TRUE(layout) << name << ": " << error;
    EXPECT_EQ(layout->Press({0, 0x33}).Text, "ç") << name;
    // Windows calls it by its language; a file records it as the layout Linux opens too.
    EXPECT_EQ(layout->RecordedName(), "br") << name;
  }
  EXPECT_EQ(user32.Unloads, 0);
}

TEST(WindowsLayoutNamesTest, ANameNoWindowsLayoutAnswersToIsOneLineWithTheNamesThatWork) {
  for (const std::string name : {"br(nativo)", "xx-XX"}) {
    FakeAbnt2User32 user32;
    user32.Active = FakeAbnt2User32::UsLayout();
    user32.Installed = {FakeAbnt2User32::UsLayout()};
    std::string error;
    EXPECT_FALSE(OpenWindowsLayout(user32.Calls(), user32.ListCalls(), name, error)) << name;
    EXPECT_EQ(error, "no Windows keyboard layout is called " + name +
                         " (names that work: br, us, us(intl), pt, latam, es, fr, de, gb, a "
                         "layout identifier such as 00010416, or an installed layout: en-US)");
    EXPECT_TRUE(user32.Loaded.empty()) << name;
  }
}

// A layout Windows has, asked for by a name it answers to, that this system does not give:
// said as such, with the system's reason or what it gave instead, never as an unknown name.
TEST(WindowsLayoutNamesTest, ALayoutThisSystemCannotGiveIsSaidAsSuch) {
  const struct {
    std::string Name;
    bool LoadFails;
    std::string Error;
  } cases[] = {
      {"br", true,
       "the Windows keyboard layout br (00010416) cannot be loaded here: " +
           Win32Error(ERROR_FILE_NOT_FOUND).Text},
      {"00010416", true,
       "the Windows keyboard layout 00010416 cannot be loaded here: " +
           Win32Error(ERROR_FILE_NOT_FOUND).Text},
      {"de", false,
       "the Windows keyboard layout de (00000407) cannot be loaded here: Windows gave its "
       "default layout, en-US, in its place"},
      {"00000407", false,
       "the Windows keyboard layout 00000407 cannot be loaded here: Windows gave its default "
       "layout, en-US, in its place"},
  };
  for (const auto& c : cases) {
    FakeAbnt2User32 user32;
    user32.Active = FakeAbnt2User32::UsLayout();
    user32.Installed = {FakeAbnt2User32::UsLayout()};
    user32.LoadFails = c.LoadFails;
    std::string error;
    EXPECT_FALSE(OpenWindowsLayout(user32.Calls(), user32.ListCalls(), c.Name, error)) << c.Name;
    EXPECT_EQ(error, c.Error);
    EXPECT_TRUE(user32.Loaded.empty()) << c.Name;
  }
}

// The list offers each layout once: the user's first, their other installed ones, then the
// layouts both systems have that are not installed, by Windows' names, in the order Linux
// offers them too.
TEST(WindowsLayoutTest, TheCatalogueShowsEachLayoutOnceByWindowsName) {
  const LayoutCatalogue catalogue = SystemLayouts(CurrentDesktopSession(), AsWritten).Catalogue();
  ASSERT_FALSE(catalogue.empty());
  EXPECT_TRUE(catalogue.front().Current);
  EXPECT_EQ(catalogue.front().Key, "");
  std::vector<std::string> recorded;
  for (const LayoutEntry& entry : catalogue) {
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), entry.Recorded), 0) << entry.Shown;
    recorded.push_back(entry.Recorded);
  }
  const LayoutEntry* brazil = FindLayout(catalogue, "br");
  ASSERT_NE(brazil, nullptr);
  if (!brazil->Current) {
    EXPECT_EQ(brazil->Shown, "Portuguese (Brazil ABNT2)");
  }
  EXPECT_EQ(ShownLayoutName(reinterpret_cast<HKL>(0x04090409)), "US");
  EXPECT_EQ(ShownLayoutName(reinterpret_cast<HKL>(0x04160416)), "Portuguese (Brazil ABNT)");
  EXPECT_EQ(ShownLayoutName(reinterpret_cast<HKL>(0xF0010409)), "en-US F001");
}

// Wine offers its US layout: the reader's keys arrive as they are meant, nothing to adapt.
TEST(WindowsLayoutTest, TheSystemsUsLayoutNeedsNoAdapting) {
  std::string error;
  const auto layout = SystemLayouts(CurrentDesktopSession(), AsWritten).Open("", error);
  ASSERT_TRUE(layout) << error;
  if (layout->Name().rfind("en-US", 0) != 0) GTEST_SKIP() << "current layout " << layout->Name();
  const LayoutAdaptation adapted = AdaptToLayout(Tracks12Preset, *layout);
  EXPECT_EQ(adapted.Settings, Tracks12Preset);
  EXPECT_TRUE(adapted.AllRight());
  EXPECT_EQ(AdaptationAdvice(adapted),
            "Nada a ajustar: neste layout as sequências já chegam como no layout US");
}

}  // namespace
}  // namespace stripe::testing
