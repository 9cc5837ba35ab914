/*
 * Runs HidrawHost against a sysfs folder and a device folder laid out in a temporary tree, with
 * plain files or /dev/full as the nodes. The tests follow the order a search uses: list the
 * interfaces, read IDs and collections from sysfs, open a node, write, close. Handles belong to
 * the host that opened them, and the tests close them through that same host. The last test puts a
 * ReaderLink on top and counts descriptors, to show that the rejected candidates are closed as
 * well.
 */
#include "hosts/linux/hidraw_host.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/reader_link.h"
#include "tests/fakes/fd_count.h"
#include "tests/fakes/hidraw_tree.h"
#include "tests/fakes/recording_notifier.h"

namespace stripe {
namespace {

using testing::DescriptorWithOutputLength;
using testing::HidrawEntry;
using testing::HidrawTree;
using testing::HidUevent;
using testing::NodeKind;

TEST(HidrawHostTest, EnumeratesEntriesInNumericOrder) {
  HidrawTree tree;
  // Added out of order on purpose; a sort by text would also put hidraw10 ahead of hidraw2.
  for (const char* name : {"hidraw10", "hidraw2", "hidraw0", "hidraw1"}) tree.Add({name});
  HidrawHost host(tree.Sys(), tree.Dev());
  EXPECT_EQ(host.EnumerateInterfaces(),
            (std::vector<std::string>{"hidraw0", "hidraw1", "hidraw2", "hidraw10"}));
}

TEST(HidrawHostTest, MissingClassFolderMeansNoInterfaces) {
  HidrawTree tree;
  HidrawHost host(tree.Sys() / "absent", tree.Dev());
  EXPECT_TRUE(host.EnumerateInterfaces().empty());
}

TEST(HidrawHostTest, ReadsIdsAndReportLengthWithoutOpening) {
  HidrawTree tree;
  // This entry has no device node at all, so IDs and collections that still read correctly can't
  // have come from opening it.
  tree.Add(
      {"hidraw0", HidUevent(0x1209, 0x0501), DescriptorWithOutputLength(17), NodeKind::kMissing});
  // Without an HID_ID line or a descriptor the answers are nullopt, not zeros that could pass for
  // real values.
  tree.Add({"hidraw1", "DRIVER=x\n", std::nullopt});
  HidrawHost host(tree.Sys(), tree.Dev());
  EXPECT_EQ(host.ReadIds("hidraw0"), (HidIds{0x1209, 0x0501}));
  EXPECT_EQ(host.ReadCollections("hidraw0"), (std::vector<ReportCollection>{{0xFF00, 0x01, 17}}));
  EXPECT_EQ(host.ReadIds("hidraw1"), std::nullopt);
  EXPECT_EQ(host.ReadCollections("hidraw1"), std::nullopt);
  EXPECT_EQ(host.Open("hidraw0", OpenPurpose::kProgram).Handle, std::nullopt);
  const HostError gone = host.Open("hidraw0", OpenPurpose::kProgram).Error;
  EXPECT_EQ(gone.Code, ENOENT);
  EXPECT_EQ(gone.What, HostError::Kind::kGone);
  EXPECT_EQ(gone.Text, "No such file or directory");
}

TEST(HidrawHostTest, WritesReachTheNodeAndFailuresGiveErrno) {
  HidrawTree tree;
  tree.Add({"hidraw0"});
  tree.Add({"hidraw1", std::nullopt, std::nullopt, NodeKind::kDevFull});
  HidrawHost host(tree.Sys(), tree.Dev());
  const std::uint8_t report[] = {0, 9, 12, 0};

  const auto file = host.Open("hidraw0", OpenPurpose::kProgram).Handle;
  ASSERT_TRUE(file);
  const WriteOutcome ok = host.Write(*file, report, sizeof report);
  host.Close(*file);
  EXPECT_EQ(ok.Written, 4);
  // The length is given because the report begins with a zero byte; without it the expected string
  // would be empty.
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw0")), std::string("\0\x09\x0c\0", 4));

  const auto full = host.Open("hidraw1", OpenPurpose::kProgram).Handle;
  // /dev/full opens normally and refuses at the write, which keeps the two failures apart.
  ASSERT_TRUE(full);
  const WriteOutcome refused = host.Write(*full, report, sizeof report);
  host.Close(*full);
  EXPECT_EQ(refused.Written, -1);
  EXPECT_EQ(refused.Error.Code, ENOSPC);
  EXPECT_EQ(refused.Error.What, HostError::Kind::kOther);
}

// Two of our programs on one node (two hosts here, as each program has its own): the second
// open to program it is refused as in use until the first is closed; a look still opens.
TEST(HidrawHostTest, ANodeHeldToProgramIsRefusedToASecondRunUntilLetGo) {
  HidrawTree tree;
  tree.Add({"hidraw0"});
  HidrawHost first(tree.Sys(), tree.Dev());
  HidrawHost second(tree.Sys(), tree.Dev());
  const auto held = first.Open("hidraw0", OpenPurpose::kProgram).Handle;
  ASSERT_TRUE(held);
  // The refusal has to come back at once with EWOULDBLOCK. Both hosts run on this one thread, so
  // an open that waited for the first to let go would hang the test.
  const OpenOutcome refused = second.Open("hidraw0", OpenPurpose::kProgram);
  EXPECT_EQ(refused.Handle, std::nullopt);
  EXPECT_EQ(refused.Error.What, HostError::Kind::kInUse);
  EXPECT_EQ(refused.Error.Code, EWOULDBLOCK);
  const auto look = second.Open("hidraw0", OpenPurpose::kLook).Handle;
  ASSERT_TRUE(look);
  second.Close(*look);
  first.Close(*held);
  const auto after = second.Open("hidraw0", OpenPurpose::kProgram).Handle;
  ASSERT_TRUE(after);
  second.Close(*after);
}

TEST(HidrawHostTest, DeviceNameCannotLeaveTheDeviceFolder) {
  HidrawTree tree;
  tree.Add({"hidraw0"});
  // The name climbs out of the device folder. The open must give no handle, though the entry is
  // otherwise an ordinary one.
  testing::WriteFile(tree.Sys() / "hidraw0" / "uevent",
                     "DEVNAME=../sys/class/hidraw/hidraw0/uevent\n");
  HidrawHost host(tree.Sys(), tree.Dev());
  EXPECT_EQ(host.Open("hidraw0", OpenPurpose::kProgram).Handle, std::nullopt);
}

// The reader behind a keyboard and a reader whose node cannot be opened: the link skips
// both, finds the working one, and leaves no descriptor open on any path.
TEST(HidrawHostTest, LinkFindsReaderBehindOtherDevices) {
  HidrawTree tree;
  testing::AddReaderBehindOthers(tree, 65);
  HidrawHost host(tree.Sys(), tree.Dev());
  testing::RecordingNotifier notifier;
  const long before = testing::OpenDescriptorCount();
  {
    ReaderLink link(host, notifier);
    ASSERT_TRUE(link.Open());
    EXPECT_EQ(link.OutputReportLength(), 65);
    // One more than before: the nodes tried and rejected on the way are already closed, and just
    // the reader's own is held.
    EXPECT_EQ(testing::OpenDescriptorCount(), before + 1);
    link.Close();
  }
  EXPECT_EQ(testing::OpenDescriptorCount(), before);
  EXPECT_TRUE(notifier.Messages().empty());
}

}  // namespace
}  // namespace stripe
