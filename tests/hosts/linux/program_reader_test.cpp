#include "core/program_reader.h"

#include <gtest/gtest.h>

#include "hosts/linux/hidraw_host.h"
#include "tests/fakes/example_reports.h"
#include "tests/fakes/hidraw_tree.h"
#include "tests/fakes/recording_notifier.h"
#include "tests/fakes/recording_sleeper.h"

namespace stripe {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::ExampleSettings;
using testing::ExpectedReports;
using testing::RecordingNotifier;
using testing::RecordingSleeper;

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

}  // namespace
}  // namespace stripe
