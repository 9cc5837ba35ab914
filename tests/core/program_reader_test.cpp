// Programming a reader over the fake host: the nine reports, the pauses, what is said.
#include "core/program_reader.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/fakes/example_reports.h"
#include "tests/fakes/fake_hid_host.h"
#include "tests/fakes/recording_notifier.h"
#include "tests/fakes/recording_sleeper.h"

namespace stripe {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using testing::ExampleSettings;
using testing::ExpectedReports;
using testing::FakeDevice;
using testing::FakeHidHost;
using testing::RecordingNotifier;
using testing::RecordingSleeper;

// Holds one run with its fakes and what the announcement callback saw. The link keeps hold of host
// and notifier, so both are declared before it and outlive it.
struct ProgrammingRun {
  explicit ProgrammingRun(std::vector<FakeDevice> devices) : host(std::move(devices)) {}
  bool Program(const ReaderSettings& settings) {
    // The callback runs inside ProgramReader, so it must record the link's state and the write
    // count there and then; by the time the call returns the link is closed.
    return ProgramReader(link, sleeper, settings, [this] {
      announcedWithLinkOpen = link.Handle().has_value();
      announcedAfterWrites = host.writes.size();
      ++announcements;
    });
  }
  FakeHidHost host;
  RecordingNotifier notifier;
  RecordingSleeper sleeper;
  ReaderLink link{host, notifier};
  int announcements = 0;
  bool announcedWithLinkOpen = false;
  std::size_t announcedAfterWrites = 0;
};

// Byte 0 is zero, byte 1 the slot number, then come modifier and usage pairs: Shift with 0x38 in
// slot 3 gives 00 03 02 38. The switches report puts 9 where the slot goes and the flags after it,
// 12 as 0x0C. Both are padded with zeros or cut to the length asked for.
TEST(BuildReportTest, LayoutsFitTheReportLength) {
  const KeySequence sequence{{{kShift, 0x38}, {0, 0x28}, {}}};
  EXPECT_EQ(BuildSlotReport(sequence, 3, 8), (Bytes{0x00, 0x03, 0x02, 0x38, 0x00, 0x28, 0, 0}));
  EXPECT_EQ(BuildSwitchesReport(12, 8), (Bytes{0x00, 0x09, 0x0C, 0, 0, 0, 0, 0}));
  EXPECT_EQ(BuildSlotReport(sequence, 3, 2), (Bytes{0x00, 0x03}));
  EXPECT_EQ(BuildSwitchesReport(15, 10), (Bytes{0, 9, 15, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(ProgramReaderTest, SendsNineReportsInOrderWithAPauseAfterEachSlot) {
  ProgrammingRun run({testing::SaneReader()});
  std::vector<std::size_t> writesAtPause;
  // Counting writes at the moment of each pause proves the order; the totals alone would also fit
  // eight pauses made after all the writes. The counts stop at 8, as no pause follows the switches
  // report.
  run.sleeper.onSleep = [&] { writesAtPause.push_back(run.host.writes.size()); };
  EXPECT_TRUE(run.Program(ExampleSettings()));
  EXPECT_EQ(run.host.WrittenReports(), ExpectedReports(8));
  EXPECT_EQ(run.sleeper.pauses, std::vector<std::chrono::milliseconds>(8, 100ms));
  EXPECT_EQ(writesAtPause, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(run.announcements, 1);
  EXPECT_EQ(run.announcedAfterWrites, 9u) << "announced right after the switches report";
  EXPECT_TRUE(run.announcedWithLinkOpen);
  EXPECT_FALSE(run.link.Handle().has_value());
  EXPECT_TRUE(run.notifier.Messages().empty());
}

// Empty slots are sent and not skipped, so nine reports still go out. With no flags set, the ninth
// has the same shape as an empty slot, and one loop can build them all.
TEST(ProgramReaderTest, DefaultSettingsSendEmptySlots) {
  ProgrammingRun run({testing::SaneReader()});
  EXPECT_TRUE(run.Program(ReaderSettings{}));
  std::vector<Bytes> expected;
  for (std::uint8_t slot = 1; slot <= 9; ++slot) expected.push_back({0, slot, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(run.host.WrittenReports(), expected);
}

// The search for a reader fails before the first report, so there is nothing to pause after, and
// the link's own message is the only one.
TEST(ProgramReaderTest, NoReaderSendsNothing) {
  ProgrammingRun run({{"kbd", {0x046D, 0xC31C}}});
  EXPECT_FALSE(run.Program(ExampleSettings()));
  EXPECT_TRUE(run.host.writes.empty());
  EXPECT_TRUE(run.sleeper.pauses.empty());
  EXPECT_EQ(run.announcements, 0);
  EXPECT_EQ(run.notifier.Messages(), std::vector<std::string>{"Dispositivo Não Encontrado"});
}

// A refused report ends the run wherever it happens, the switches report included: the
// link is closed, nothing is announced, and only the link's message is shown, with the
// system's code (a reader unplugged: ENODEV; a node that is full: ENOSPC).
TEST(ProgramReaderTest, FailedWriteEndsTheRun) {
  struct Case {
    int FailingWrite;
    std::size_t Pauses;
    int Errno;
  };
  // A failure at write n leaves n - 1 pauses, since the refused report gets none: write 5 fails
  // after 4 pauses, and write 9 after all 8.
  for (const Case c : {Case{1, 0, ENODEV}, Case{5, 4, ENODEV}, Case{9, 8, ENODEV},
                       Case{1, 0, ENOSPC}, Case{5, 4, ENOSPC}, Case{9, 8, ENOSPC}}) {
    FakeDevice reader = testing::SaneReader();
    reader.FailWrite = c.FailingWrite;
    reader.FailErrno = c.Errno;
    ProgrammingRun run({reader});
    EXPECT_FALSE(run.Program(ExampleSettings())) << c.FailingWrite;
    // The fake also records the write it refuses, so the expected list runs up to and including
    // the failing report.
    const auto expected = ExpectedReports(8);
    EXPECT_EQ(run.host.WrittenReports(),
              std::vector<Bytes>(expected.begin(), expected.begin() + c.FailingWrite));
    EXPECT_EQ(run.sleeper.pauses.size(), c.Pauses);
    EXPECT_EQ(run.announcements, 0);
    // The 8 is the report length that the message quotes, not the number of reports sent.
    EXPECT_EQ(run.notifier.Messages(), std::vector<std::string>{WriteFailureMessage(8, c.Errno)});
    EXPECT_FALSE(run.link.Handle().has_value());
    // The empty handle shows that the link let go; the host's count shows that the device was
    // really closed.
    EXPECT_EQ(run.host.OpenCount(), 0u);
  }
}

}  // namespace
}  // namespace stripe
