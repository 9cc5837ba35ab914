/*
 * Checks which keystrokes type a given text on a fake US or ABNT2 layout, and how reader settings
 * written for US keys are changed so that another layout receives the same characters. The key
 * search is tested alone first, since the adaptation tests expect keystrokes of the same kind.
 * Those compare the whole resulting settings, the outcome of each part and the Portuguese advice
 * drawn from them. Two of them also pass the adapted settings and a card to TypeCard, to see the
 * text that would arrive.
 */
#include "core/layout_adaptation.h"

#include <gtest/gtest.h>

#include "core/card_tracks.h"
#include "core/layout_advice.h"
#include "core/layout_keys.h"
#include "core/portuguese.h"
#include "core/presets.h"
#include "core/typed_card.h"
#include "core/visible_text.h"
#include "tests/fakes/fake_layout.h"

namespace stripe::testing {
namespace {

// HID usages of the keys these tests expect.
constexpr Keystroke kSlash{0, 0x38};
// The same key as kSlash, with Shift: '?' on the US layout but ':' on ABNT2, where the key alone
// gives ';'.
constexpr Keystroke kQuestion{kShift, 0x38};
constexpr Keystroke kSemicolon{0, 0x33};
constexpr Keystroke kCaret{kShift, 0x23};
constexpr Keystroke kQuote{kShift, 0x34};  // '"': the dead circumflex on ABNT2
constexpr Keystroke kSpace{0, 0x2C};
constexpr Keystroke kReturn{0, 0x28};

TEST(LayoutKeysTest, FindsTheFewestKeystrokesThatTypeAText) {
  FakeLayout us = UsLayout();
  FakeLayout br = AbntLayout();
  const LayoutKeys onUs(us);
  const LayoutKeys onBr(br);
  // Return types "\r", while "\n" needs Ctrl and the J key (usage 0x0D), so the two line endings
  // are not interchangeable here.
  const struct {
    const LayoutKeys& On;
    std::string Text;
    std::vector<Keystroke> Keys;
  } cases[] = {
      {onUs, ";", {kSemicolon}},
      {onUs, "?\r", {kQuestion, kReturn}},
      {onUs, "^", {kCaret}},
      {onUs, "\n", {{kCtrl, 0x0D}}},
      {onBr, ";", {kSlash}},
      {onBr, ":", {kQuestion}},
      // The dead circumflex, then Space: the accent alone.
      {onBr, "^", {kQuote, kSpace}},
      {onBr, "%\r", {{kShift, 0x22}, kReturn}},
      {onBr, "E", {{kShift, 0x08}}},
  };
  for (const auto& c : cases) {
    const LayoutKeys::Found found = c.On.Find(c.Text);
    EXPECT_EQ(found.Keys, c.Keys) << VisibleText(c.Text);
    EXPECT_TRUE(found.Untypeable.empty()) << VisibleText(c.Text);
  }
}

// Two separate failures: a character that no key gives is listed in Untypeable, while a text whose
// characters can all be typed, but not within the limit, sets TooMany. The limit is three unless
// the caller passes another, so "^^", which needs four keystrokes, fails by default and is found
// with a limit of 4.
TEST(LayoutKeysTest, NamesWhatTheReadersKeysCannotTypeOrCannotTypeInThree) {
  FakeLayout br = AbntLayout();
  const LayoutKeys onBr(br);
  const LayoutKeys::Found question = onBr.Find("?\r");
  EXPECT_FALSE(question.Typed());
  // Only '?' is listed: the "\r" after it has a key, but one missing character is enough to fail
  // the whole text.
  EXPECT_EQ(question.Untypeable, std::vector<std::string>{"?"});
  EXPECT_FALSE(question.TooMany);
  // Each '^' takes two keystrokes here.
  const LayoutKeys::Found carets = onBr.Find("^^");
  EXPECT_FALSE(carets.Typed());
  EXPECT_TRUE(carets.TooMany);
  EXPECT_TRUE(carets.Untypeable.empty());
  EXPECT_EQ(onBr.Find("^^", 4).Keys, (std::vector<Keystroke>{kQuote, kSpace, kQuote, kSpace}));
}

TEST(AdaptToLayoutTest, TheTrack2PresetOnAbnt) {
  FakeLayout br = AbntLayout();
  const LayoutAdaptation adapted = AdaptToLayout(Track2Preset, br);
  EXPECT_EQ(adapted.Layout, "br");
  ASSERT_EQ(adapted.Parts.size(), 4u);  // track 2's start, separator, end; its error string
  const PartAdaptation& start = adapted.Parts[0];
  EXPECT_EQ(start.Slot, 4);
  EXPECT_EQ(start.Outcome, PartOutcome::Adapted);
  EXPECT_EQ(start.Us, ";");
  EXPECT_EQ(start.Received, ";");
  EXPECT_EQ(adapted.Parts[1].Outcome, PartOutcome::Right);  // '='
  // The end is '?' and Enter. As '?' has no key here, the part is left whole with its US keys
  // instead of being half changed.
  const PartAdaptation& end = adapted.Parts[2];
  EXPECT_EQ(end.Slot, 6);
  EXPECT_EQ(end.Outcome, PartOutcome::CannotType);
  EXPECT_EQ(ObstacleText(end, Portuguese),
            "'?' não pode ser digitado neste layout com as teclas do leitor");
  EXPECT_EQ(adapted.Parts[3].Slot, 8);
  EXPECT_EQ(adapted.Parts[3].Outcome, PartOutcome::Right);  // 'f'

  // Comparing whole settings proves that nothing else moved: only the start's first key and its
  // record differ. Records count from 0 and slots from 1, so slot 4 has Records[3].
  ReaderSettings expected = Track2Preset;
  expected.At(4, 1) = kSlash;
  expected.Records[3] = SequenceRecord{";", "br"};  // the start remembers what it types
  EXPECT_EQ(adapted.Settings, expected);
  EXPECT_TRUE(adapted.Changed());
  EXPECT_FALSE(adapted.AllRight());
  EXPECT_EQ(AdaptationAdvice(adapted),
            "Ajustado ao layout br: Trilha 2, Início. Não ajustado: Trilha 2, Finalizador: '?' "
            "não pode ser digitado neste layout com as teclas do leitor");

  // The unadapted end shows in the typed text: Shift with 0x38 arrives as ':' where the US layout
  // gives '?'.
  const TypedCard typed = TypeCard(adapted.Settings, TestCard(TestMode::Track2), br);
  EXPECT_EQ(typed.Tracks.at(0).Received(), ";222222222222222222222222222:\r");
}

TEST(AdaptToLayoutTest, TheTwoTrackPresetOnAbntGetsItsCaretFromADeadKeyAndSpace) {
  FakeLayout br = AbntLayout();
  const LayoutAdaptation adapted = AdaptToLayout(Tracks12Preset, br);
  ASSERT_EQ(adapted.Parts.size(), 8u);
  EXPECT_EQ(adapted.Parts[1].Slot, 2);
  EXPECT_EQ(adapted.Parts[1].Outcome, PartOutcome::Adapted);
  // One US keystroke has become two, filling two of the slot's three positions; the last stays
  // empty.
  EXPECT_EQ(adapted.Settings.Slot(2), (KeySequence{kQuote, kSpace, {}}));

  // The name holds a '/' on purpose: card data is typed with the reader's own US keys, so adapting
  // the slots cannot mend it.
  const auto card = ParseCard("%B4000123412341234^SILVA/JOAO M^3012?;4000=3012?");
  ASSERT_TRUE(card);
  const TypedCard typed = TypeCard(adapted.Settings, *card, br);
  ASSERT_EQ(typed.Tracks.size(), 2u);
  EXPECT_EQ(typed.Tracks[0].Received(), "%B4000123412341234^SILVA;JOAO M^3012:\r");
  EXPECT_EQ(typed.Tracks[1].Received(), ";4000=3012:\r");
  // What no setting changes is named for the user.
  EXPECT_EQ(DataAdvice(typed),
            "O leitor digita os dados do cartão, que não se ajustam: '/' "
            "chega como ';'");
}

TEST(AdaptToLayoutTest, OnTheUsLayoutNothingChanges) {
  FakeLayout us = UsLayout();
  const LayoutAdaptation adapted = AdaptToLayout(Tracks12Preset, us);
  EXPECT_EQ(adapted.Settings, Tracks12Preset);
  EXPECT_FALSE(adapted.Changed());
  EXPECT_TRUE(adapted.AllRight());
  EXPECT_EQ(AdaptationAdvice(adapted),
            "Nada a ajustar: neste layout as sequências já chegam como no layout US");
}

TEST(AdaptToLayoutTest, LeavesTheSlotsTheReaderDoesNotTypeAsTheyAre) {
  FakeLayout br = AbntLayout();
  ReaderSettings settings = Tracks12Preset;
  // Plain assignment drops the other switches, leaving slots 4, 5 and 6 as the three parts.
  // Parts[0] is therefore slot 4, and slot 2 keeps its US '^' key.
  settings.EnableFlags = kTrack2On;  // track 1 off, and track 2's error string off
  settings.At(4, 2) = kSemicolon;    // a second key in the start: ";;" arrives as "çç"
  const LayoutAdaptation adapted = AdaptToLayout(settings, br);
  ASSERT_EQ(adapted.Parts.size(), 3u);
  ReaderSettings expected = settings;
  expected.At(4, 1) = kSlash;
  expected.At(4, 2) = kSlash;
  expected.Records[3] = SequenceRecord{";;", "br"};
  EXPECT_EQ(adapted.Settings, expected);
  EXPECT_EQ(adapted.Parts[0].Before, (KeySequence{kSemicolon, kSemicolon, {}}));
}

TEST(AdaptToLayoutTest, PartNamesSayTrackAndPart) {
  EXPECT_EQ(PartName(1), "Trilha 1, Início");
  EXPECT_EQ(PartName(5), "Trilha 2, Separador");
  EXPECT_EQ(PartName(6), "Trilha 2, Finalizador");
  EXPECT_EQ(PartName(7), "Trilha 1, String de erro");
  EXPECT_EQ(PartName(8), "Trilha 2, String de erro");
  // Each slot is one track's part, and that part of that track is the slot.
  const struct {
    int Slot;
    int Track;
    TrackPart Part;
  } slots[] = {{1, 1, TrackPart::Start},       {2, 1, TrackPart::Separator},
               {3, 1, TrackPart::End},         {4, 2, TrackPart::Start},
               {5, 2, TrackPart::Separator},   {6, 2, TrackPart::End},
               {7, 1, TrackPart::ErrorString}, {8, 2, TrackPart::ErrorString}};
  // Checks the mapping both ways: slot 5 gives track 2 and Separator, and that pair gives slot 5
  // again.
  for (const auto& c : slots) {
    EXPECT_EQ(TrackOfSlot(c.Slot), c.Track) << c.Slot;
    EXPECT_EQ(PartOfSlot(c.Slot), c.Part) << c.Slot;
    EXPECT_EQ(SlotOf(c.Track, c.Part), c.Slot) << c.Slot;
  }
}

}  // namespace
}  // namespace stripe::testing
