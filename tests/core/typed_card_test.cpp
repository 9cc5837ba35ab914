/*
 * Follows a card from its written form to the text an application receives. ParseCard splits the
 * text into tracks, TypeCard turns them into keystrokes framed by the reader's settings and runs
 * these through a keyboard layout, and each typed track then offers both the US reading and the
 * received one. The fake layouts stand in for the system's, so US and ABNT2 results can be
 * compared on any host. TestLinesFor is checked beside this, since it derives the lines to wait
 * for from the same settings.
 */
#include "core/typed_card.h"
#include "core/card_tracks.h"
#include "core/layout_advice.h"
#include "core/test_lines.h"
#include "core/us_keyboard.h"
#include "core/visible_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/presets.h"
#include "tests/fakes/expected_lines.h"
#include "tests/fakes/fake_layout.h"

namespace stripe::testing {
namespace {

constexpr std::uint8_t kNone = 0;

// Keys are pairs of modifiers and HID usage. Ctrl with a letter gives its control character, so
// Ctrl+J (0x0D) is a line feed with or without Shift, while Ctrl+Enter stays a carriage return.
// Keys without a character, such as F1 (0x3A), and the empty usage 0 give empty text.
TEST(UsTextTest, GivesWhatTheUsLayoutTypes) {
  const struct {
    Keystroke Key;
    std::string Text;
  } cases[] = {
      {{kShift, 0x22}, "%"},   {{kNone, 0x33}, ";"},  {{kShift, 0x38}, "?"},
      {{kNone, 0x28}, "\r"},   {{kNone, 0x2B}, "\t"}, {{kNone, 0x29}, "\x1b"},
      {{kNone, 0x2C}, " "},    {{kCtrl, 0x0D}, "\n"}, {{kCtrl | kShift, 0x0D}, "\n"},
      {{kCtrl, 0x28}, "\r"},   {{kNone, 0x3A}, ""},   {{kNone, 0x45}, ""},
      {{kCtrl, 0x2F}, "\x1b"}, {{kNone, 0x00}, ""},
  };
  for (const auto& c : cases) {
    // The casts make the bytes print as numbers; a uint8_t would be streamed as a character.
    EXPECT_EQ(UsText(c.Key), c.Text) << int(c.Key.Modifiers) << " " << int(c.Key.Usage);
  }
}

// Enter and Tab have their own signs and the other control characters use caret notation. The
// two-byte "ç" must come through whole, so bytes above 0x7F are not treated as controls.
TEST(VisibleTextTest, ShowsControlCharacters) {
  EXPECT_EQ(VisibleText("%11?\r"), "%11?⏎");
  EXPECT_EQ(VisibleText("\n\t\x1b\x7f"), "^J⇥^[^?");
  EXPECT_EQ(VisibleText("ç:"), "ç:");
}

TEST(ParseCardTest, ReadsTracksAsTheyAreWritten) {
  const auto both = ParseCard("%B41^SILVA/JOAO^2512?;41=2512?");
  ASSERT_TRUE(both);
  EXPECT_EQ(both->Track1, "B41^SILVA/JOAO^2512");
  EXPECT_EQ(both->Track2, "41=2512");
  // A holder's name has blanks, which the reader types with the space bar.
  const auto named = ParseCard("%B4000123412341234^SILVA/JOAO M^3012?");
  ASSERT_TRUE(named);
  EXPECT_EQ(named->Track1, "B4000123412341234^SILVA/JOAO M^3012");
  FakeLayout us = UsLayout();
  const TypedCard typed = TypeCard(Tracks12Preset, *named, us);
  // Index 29 is the blank in the name: '%' is 0, 'B' 1, the sixteen digits 2 to 17, '^' 18,
  // "SILVA/JOAO" 19 to 28.
  EXPECT_EQ(typed.Tracks.at(0).Keys.at(29).Key, (Keystroke{kNone, 0x2C}));
  EXPECT_EQ(typed.Tracks.at(0).Received(), "%B4000123412341234^SILVA/JOAO M^3012?\r");
  const auto second = ParseCard(";41=2512?");
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->Track1);
  // Refused in turn: nothing at all, no start, no end, tracks in the wrong order, letters a card
  // cannot hold, and text left over after the end.
  for (const char* bad : {"", "B41?", "%B41", ";41=2512?%B?", "%ção?", ";41?x"}) {
    EXPECT_FALSE(ParseCard(bad)) << bad;
  }
}

// What a good reader's test card shows depends on what the reader was programmed with: the
// presets give the test's own lines; a file adapted to ABNT2 starts track 2 with '/' (the key
// that types ';' there), and its lines start so on the US layout the test reads.
TEST(TestLinesTest, TheCardsLinesAreAsTheSettingsFrameThem) {
  std::string why;
  // In the track 2 mode the track 1 line stays empty.
  EXPECT_EQ(TestLinesFor(Track2Preset, TestMode::Track2, why),
            (TestLines{"", ";222222222222222222222222222?"}));
  EXPECT_EQ(TestLinesFor(Tracks12Preset, TestMode::Tracks12, why),
            (TestLines{"%111111111111111111111111111111111111111111111111111111111111111111?",
                       ";222222222222222222222222222?"}));
  ReaderSettings adapted = Track2Preset;
  adapted.At(4, 1) = {kNone, 0x38};  // '/'
  EXPECT_EQ(TestLinesFor(adapted, TestMode::Track2, why)->Track2, "/222222222222222222222222222?");
}

TEST(TestLinesTest, SettingsThatTypeNoLinesOfTheTestSaySo) {
  struct Case {
    const char* Name;
    ReaderSettings Settings;
    TestMode Mode;
    const char* Why;
  };
  ReaderSettings track1Off = Tracks12Preset;
  // The complement is computed as an int, hence the cast back to the flags' byte; only track 1's
  // bit is cleared.
  track1Off.EnableFlags &= static_cast<std::uint8_t>(~kTrack1On);
  ReaderSettings noEnter = Track2Preset;
  noEnter.At(6, 2) = {kNone, 0x2B};  // Tab where the end had Enter
  ReaderSettings enterInside = Track2Preset;
  // The end still has its own Enter, so this one would split the track into two lines, and a test
  // judges line by line.
  enterInside.At(4, 2) = {kNone, 0x28};  // Enter after the start
  const Case cases[] = {
      {"track 1 off", track1Off, TestMode::Tracks12, "track 1 is off"},
      {"no Enter", noEnter, TestMode::Track2, "track 2 is not one line ended by Enter"},
      {"two Enters", enterInside, TestMode::Track2, "track 2 is not one line ended by Enter"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(TestLinesFor(c.Settings, c.Mode, why), std::nullopt) << c.Name;
    EXPECT_EQ(why, c.Why) << c.Name;
  }
}

// The baseline: where the layout is the one the presets were written for, nothing differs and the
// advice is empty.
TEST(TypedTextTest, TheUsLayoutReceivesTheTestLinesExactly) {
  FakeLayout us = UsLayout();
  const TypedCard card = TypeCard(Tracks12Preset, TestCard(TestMode::Tracks12), us);
  ASSERT_EQ(card.Tracks.size(), 2u);
  EXPECT_EQ(card.Tracks[0].Received(), std::string(kExpectedTrack1) + "\r");
  EXPECT_EQ(card.Tracks[1].Received(), std::string(kExpectedTrack2) + "\r");
  EXPECT_FALSE(card.Differs());
  EXPECT_EQ(StartEndAdvice(card), "");
}

// The reader sends key positions, not characters, so the same keys read differently here. Digits
// agree on both layouts, which leaves only the start and the end to report.
TEST(TypedTextTest, OnAbntTheStartAndEndKeysArriveAsOtherCharacters) {
  FakeLayout br = AbntLayout();
  const TypedCard card = TypeCard(Track2Preset, TestCard(TestMode::Track2), br);
  ASSERT_EQ(card.Tracks.size(), 1u);
  const TypedTrack& track = card.Tracks[0];
  EXPECT_EQ(track.Us(), std::string(kExpectedTrack2) + "\r");
  EXPECT_EQ(track.Received(), "ç222222222222222222222222222:\r");
  EXPECT_EQ(track.Keys.front().Fate, KeyFate::Different);
  EXPECT_EQ(track.Keys.front().Role, KeyRole::Start);
  EXPECT_TRUE(card.Differs());
  EXPECT_EQ(StartEndAdvice(card), "Neste layout, ';' chega como 'ç'; '?' chega como ':'");
}

TEST(TypedTextTest, ADeadKeyVanishesOrMergesWithTheNextKey) {
  FakeLayout br = AbntLayout();
  // No card holds a lower-case letter; the layout's merging is shown with one all the same.
  const TypedCard card = TypeCard(Tracks12Preset, CardTracks{"B4^SE^e", std::nullopt}, br);
  ASSERT_EQ(card.Tracks.size(), 1u);
  const TypedTrack& track = card.Tracks[0];
  EXPECT_EQ(track.Us(), "%B4^SE^e?\r");
  EXPECT_EQ(track.Received(), "%B4SEë:\r");
  EXPECT_EQ(track.Keys[3].Role, KeyRole::Separator);
  EXPECT_EQ(track.Keys[3].Fate, KeyFate::Dead);
  EXPECT_EQ(track.Keys[3].DeadText, "¨");
  EXPECT_EQ(track.Keys[4].Fate, KeyFate::Same);
  EXPECT_EQ(track.Keys[7].Fate, KeyFate::Merged);
  EXPECT_EQ(track.Keys[7].Received, "ë");
}

// A track is typed only if its flag is on and the card has it: a card with both tracks gives one
// when only track 2 is on, and none when the flags are 0.
TEST(TypedTextTest, TypesOnlyTheTracksThatAreOnAndOnTheCard) {
  FakeLayout us = UsLayout();
  ReaderSettings settings = Tracks12Preset;
  settings.EnableFlags = kTrack2On;
  EXPECT_EQ(TypeCard(settings, TestCard(TestMode::Tracks12), us).Tracks.size(), 1u);
  EXPECT_EQ(TypeCard(Tracks12Preset, TestCard(TestMode::Track2), us).Tracks.size(), 1u);
  settings.EnableFlags = 0;
  EXPECT_TRUE(TypeCard(settings, TestCard(TestMode::Tracks12), us).Tracks.empty());
}

TEST(TypedTextTest, AKeyTheLayoutCannotTypeIsNamed) {
  FakeLayout layout = UsLayout();
  // Empty text makes Shift+0x22, the key of '%', type nothing. The advice then says that the
  // character does not arrive, instead of naming what it turns into.
  layout.Changed[{kShift, 0x22}] = "";
  const TypedCard card = TypeCard(Tracks12Preset, *ParseCard("%1?"), layout);
  EXPECT_EQ(card.Tracks[0].Keys[0].Fate, KeyFate::CannotType);
  EXPECT_EQ(StartEndAdvice(card), "Neste layout, '%' não chega");
}

}  // namespace
}  // namespace stripe::testing
