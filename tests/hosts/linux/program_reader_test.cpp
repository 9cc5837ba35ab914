#include "core/program_reader.h"

#include <gtest/gtest.h>

#include "hosts/linux/hidraw_host.h"
#include "tests/fakes/fake_hid_host.h"
#include "tests/fakes/hidraw_tree.h"
#include "tests/fakes/recording_notifier.h"
#include "tests/fakes/recording_sleeper.h"

namespace stripe {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using testing::FakeDevice;
using testing::FakeHidHost;
using testing::RecordingNotifier;
using testing::RecordingSleeper;

constexpr HidIds kReader{ReaderVendorId, ReaderProductId};

// The settings of the reports' own example: slot 3 holds Shift+0x38, then 0x28; flags 12.
ReaderSettings ExampleSettings() {
  ReaderSettings settings;
  settings.At(3, 1) = {kShift, 0x38};
  settings.At(3, 2) = {0, 0x28};
  settings.At(7, 3) = {kCtrl, 0};
  settings.EnableFlags = 12;
  return settings;
}

std::vector<Bytes> ExpectedReports(std::size_t length) {
  std::vector<Bytes> reports;
  for (std::uint8_t slot = 1; slot <= 9; ++slot) reports.push_back({0, slot, 0, 0, 0, 0, 0, 0});
  reports[2] = {0, 3, 0x02, 0x38, 0x00, 0x28, 0, 0};
  reports[6] = {0, 7, 0, 0, 0, 0, 1, 0};
  reports[8] = {0, 9, 0x0C, 0, 0, 0, 0, 0};
  for (auto& report : reports) report.resize(length, 0);
  return reports;
}

struct ProgrammingRun {
  explicit ProgrammingRun(std::vector<FakeDevice> devices) : host(std::move(devices)) {}
  bool Program(const ReaderSettings& settings) {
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

TEST(ProgramReaderTest, DefaultSettingsSendEmptySlots) {
  ProgrammingRun run({testing::SaneReader()});
  EXPECT_TRUE(run.Program(ReaderSettings{}));
  std::vector<Bytes> expected;
  for (std::uint8_t slot = 1; slot <= 9; ++slot) expected.push_back({0, slot, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(run.host.WrittenReports(), expected);
}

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
  for (const Case c : {Case{1, 0, ENODEV}, Case{5, 4, ENODEV}, Case{9, 8, ENODEV},
                       Case{1, 0, ENOSPC}, Case{5, 4, ENOSPC}, Case{9, 8, ENOSPC}}) {
    FakeDevice reader = testing::SaneReader();
    reader.FailWrite = c.FailingWrite;
    reader.FailErrno = c.Errno;
    ProgrammingRun run({reader});
    EXPECT_FALSE(run.Program(ExampleSettings())) << c.FailingWrite;
    const auto expected = ExpectedReports(8);
    EXPECT_EQ(run.host.WrittenReports(),
              std::vector<Bytes>(expected.begin(), expected.begin() + c.FailingWrite));
    EXPECT_EQ(run.sleeper.pauses.size(), c.Pauses);
    EXPECT_EQ(run.announcements, 0);
    EXPECT_EQ(run.notifier.Messages(), std::vector<std::string>{WriteFailureMessage(8, c.Errno)});
    EXPECT_FALSE(run.link.Handle().has_value());
    EXPECT_EQ(run.host.OpenCount(), 0u);
  }
}

// The whole road on a fake hidraw tree: the reader sits behind a keyboard and unopenable
// reader nodes, and each report reaches its node at the descriptor's length.
TEST(ProgramReaderTest, ProgramsAReaderInAFakeHidrawTree) {
  for (const std::uint16_t length :
       {std::uint16_t{2}, std::uint16_t{8}, std::uint16_t{17}, std::uint16_t{65}}) {
    testing::HidrawTree tree;
    testing::AddReaderBehindOthers(tree, length);
    HidrawHost host(tree.Sys(), tree.Dev());
    RecordingNotifier notifier;
    RecordingSleeper sleeper;
    ReaderLink link(host, notifier);
    int announced = 0;
    EXPECT_TRUE(ProgramReader(link, sleeper, ExampleSettings(), [&] { ++announced; }));
    std::string expected;
    for (const Bytes& report : ExpectedReports(length))
      expected.append(report.begin(), report.end());
    EXPECT_EQ(testing::ReadFile(tree.Node("hidraw3")), expected) << length;
    EXPECT_EQ(testing::ReadFile(tree.Node("hidraw0")), "");
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(notifier.Messages().empty());
  }
}

TEST(ProgramReaderTest, DevFullNodeGivesTheWriteFailureWith28) {
  testing::HidrawTree tree;
  tree.Add({"hidraw0", testing::kReaderUevent, testing::DescriptorWithOutputLength(8),
            testing::NodeKind::kDevFull});
  HidrawHost host(tree.Sys(), tree.Dev());
  RecordingNotifier notifier;
  RecordingSleeper sleeper;
  ReaderLink link(host, notifier);
  EXPECT_FALSE(ProgramReader(link, sleeper, ExampleSettings(), [] { FAIL(); }));
  EXPECT_EQ(notifier.Messages(),
            std::vector<std::string>{
                "Falha na Escrita. Numero permitido de escrita = 8 bytes => ERRO = 28"});
}

}  // namespace
}  // namespace stripe
