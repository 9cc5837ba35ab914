// What a reader makes of the programming reports it is sent, and what it types: the reports'
// layout, the keyboard's reports, and the keystrokes of a card framed by the settings.
#include "core/reader_memory.h"

#include <gtest/gtest.h>

#include "core/card_tracks.h"
#include "core/keyboard_reports.h"
#include "core/presets.h"
#include "core/typed_card.h"
#include "tests/fakes/worked_example.h"

namespace stripe {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The report layout's own examples: a slot report, the switches, and the ways a report is
// handed over (eight bytes, zero-filled beyond, or with the system's report ID first).
TEST(ReaderMemoryTest, EachReportSetsWhatItCarries) {
  const struct {
    const char* Name;
    Bytes Report;
    int Slot;
  } cases[] = {
      {"slot 3: Shift 0x38, 0x28, no key", {0x00, 0x03, 0x02, 0x38, 0x00, 0x28, 0x00, 0x00}, 3},
      {"with the report ID first", {0x00, 0x00, 0x03, 0x02, 0x38, 0x00, 0x28, 0x00, 0x00}, 3},
      {"zero-filled to 65 bytes",
       [] {
         Bytes report(65, 0);
         report[1] = 3;
         report[2] = 0x02;
         report[3] = 0x38;
         report[5] = 0x28;
         return report;
       }(),
       3},
  };
  for (const auto& c : cases) {
    ReaderMemory memory;
    const auto taken = memory.Receive(c.Report);
    ASSERT_TRUE(taken) << c.Name;
    EXPECT_EQ(taken->Slot, c.Slot) << c.Name;
    EXPECT_FALSE(taken->RunEnded) << c.Name;
    // As taken: its eight bytes, whatever came before them or after.
    EXPECT_EQ(taken->Bytes,
              (std::array<std::uint8_t, 8>{0x00, 0x03, 0x02, 0x38, 0x00, 0x28, 0x00, 0x00}))
        << c.Name;
    EXPECT_EQ(memory.Settings().Slot(3), (KeySequence{{{2, 0x38}, {0, 0x28}, {0, 0}}})) << c.Name;
  }
  ReaderMemory memory;
  const auto switches = memory.Receive(Bytes{0x00, 0x09, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00});
  ASSERT_TRUE(switches);
  EXPECT_EQ(switches->Slot, 9);
  EXPECT_TRUE(switches->RunEnded);
  EXPECT_EQ(memory.Settings().EnableFlags, 12);
}

TEST(ReaderMemoryTest, BytesThatAreNoProgrammingReportChangeNothing) {
  const ReaderSettings start = Track2Preset;
  for (const Bytes& bytes : std::vector<Bytes>{
           {},
           {0x00, 0x03, 0x02, 0x38, 0x00, 0x28, 0x00},        // seven bytes
           {0x01, 0x03, 0x02, 0x38, 0x00, 0x28, 0x00, 0x00},  // another report ID
           {0x00, 0x00, 0x02, 0x38, 0x00, 0x28, 0x00, 0x00},  // slot 0
           {0x00, 0x0A, 0x02, 0x38, 0x00, 0x28, 0x00, 0x00},  // slot 10
           {0x00, 0x00, 0x0A, 0x02, 0x38, 0x00, 0x28, 0x00, 0x00},
       }) {
    ReaderMemory memory(start);
    EXPECT_FALSE(memory.Receive(bytes)) << bytes.size();
    EXPECT_EQ(memory.Settings(), start);
  }
}

// The worked example's nine reports, as a reader receives them, leave it holding the worked
// example's settings, over whatever it held before.
TEST(ReaderMemoryTest, ARunOfTheWorkedExampleHoldsItsSettings) {
  const Bytes reports[] = {{0x00, 0x01, 0x02, 0x22, 0x00, 0x00, 0x00, 0x00},
                           {0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                           {0x00, 0x03, 0x02, 0x38, 0x00, 0x28, 0x00, 0x00},
                           {0x00, 0x04, 0x00, 0x33, 0x00, 0x00, 0x00, 0x00},
                           {0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                           {0x00, 0x06, 0x02, 0x38, 0x00, 0x28, 0x00, 0x00},
                           {0x00, 0x07, 0x03, 0x08, 0x00, 0x00, 0x00, 0x00},
                           {0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                           {0x00, 0x09, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00}};
  ReaderMemory memory(Tracks12Preset);
  int ended = 0;
  for (const Bytes& report : reports) {
    const auto taken = memory.Receive(report);
    ASSERT_TRUE(taken);
    ended += taken->RunEnded ? 1 : 0;
  }
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(memory.Settings(), testing::WorkedExampleSettings());
}

// A press with its modifiers, then all keys up: '%' is Shift and the 5 key, Ctrl+h Ctrl and
// the h key; the same key twice is pressed twice; a position with no key types nothing.
TEST(KeyboardReportsTest, APressThenARelease) {
  using Report = KeyboardReport;
  EXPECT_EQ(KeyboardReports({{2, 0x22}, {1, 0x0B}, {0, 0x1F}, {0, 0x1F}, {1, 0x00}}),
            (std::vector<Report>{{2, 0, 0x22, 0, 0, 0, 0, 0},
                                 {},
                                 {1, 0, 0x0B, 0, 0, 0, 0, 0},
                                 {},
                                 {0, 0, 0x1F, 0, 0, 0, 0, 0},
                                 {},
                                 {0, 0, 0x1F, 0, 0, 0, 0, 0},
                                 {}}));
}

// For a system that takes presses, not reports: each report's keys down and up by their PC
// scan codes, modifiers first ('%' is left Shift 0x2A and the 5 key 0x06; Ctrl+h is 0x1D and
// 0x23), and what stays held is not pressed again.
TEST(KeyboardReportsTest, HeldKeysGoDownAndUpByScanCode) {
  HeldKeys held;
  const auto changes = [&](const KeyboardReport& report) {
    std::vector<std::pair<int, bool>> said;
    for (const KeyChange& change : held.Changes(report))
      said.emplace_back(change.ScanCode, change.Down);
    return said;
  };
  using Said = std::vector<std::pair<int, bool>>;
  EXPECT_EQ(changes({2, 0, 0x22, 0, 0, 0, 0, 0}), (Said{{0x2A, true}, {0x06, true}}));
  EXPECT_EQ(changes({}), (Said{{0x2A, false}, {0x06, false}}));
  EXPECT_EQ(changes({1, 0, 0x0B, 0, 0, 0, 0, 0}), (Said{{0x1D, true}, {0x23, true}}));
  EXPECT_EQ(changes({1, 0, 0x0C, 0, 0, 0, 0, 0}), (Said{{0x23, false}, {0x17, true}}));
  EXPECT_EQ(changes({}), (Said{{0x1D, false}, {0x17, false}}));
  EXPECT_EQ(changes({}), Said{});
}

// The card framed by the settings: the track-2 test card with the track-2 preset is ';', 27
// '2's, '?' and Enter; a track the card lacks gives its error string where that is on, and
// a track that is off gives nothing.
TEST(CardKeystrokesTest, TheCardFramedByTheSettings) {
  const Keystroke semicolon{0, 0x33}, two{0, 0x1F}, question{2, 0x38}, enter{0, 0x28};
  std::vector<Keystroke> track2{semicolon};
  track2.insert(track2.end(), 27, two);
  track2.push_back(question);
  track2.push_back(enter);
  EXPECT_EQ(CardKeystrokes(Track2Preset, TestCard(TestMode::Track2)), track2);
  // tracks12 on a card with track 2 alone: track 1's error string, "F", comes first.
  std::vector<Keystroke> failedTrack1{{2, 0x09}};
  failedTrack1.insert(failedTrack1.end(), track2.begin(), track2.end());
  EXPECT_EQ(CardKeystrokes(Tracks12Preset, TestCard(TestMode::Track2)), failedTrack1);
  ReaderSettings off = Track2Preset;
  off.EnableFlags = 0;
  EXPECT_EQ(CardKeystrokes(off, TestCard(TestMode::Tracks12)), std::vector<Keystroke>{});
  ReaderSettings noErrorString = Tracks12Preset;
  noErrorString.EnableFlags = kTrack1On | kTrack2On;
  EXPECT_EQ(CardKeystrokes(noErrorString, TestCard(TestMode::Track2)), track2);
}

}  // namespace
}  // namespace stripe
