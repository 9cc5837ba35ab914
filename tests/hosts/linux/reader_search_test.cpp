/*
 * Checks how the reader is picked out among interfaces that look alike. One test programs a reader
 * in a hidraw tree and reads back what each node received. The other surveys a fake host whose
 * devices each fail in their own way, and compares the explanations and the list of interfaces
 * opened.
 */
#include "core/reader_search.h"

#include <gtest/gtest.h>

#include "core/program_reader.h"
#include "hosts/linux/errno_error.h"
#include "hosts/linux/hidraw_host.h"
#include "tests/fakes/fake_hid_host.h"
#include "tests/fakes/hidraw_tree.h"
#include "tests/fakes/recording_notifier.h"
#include "tests/fakes/recording_sleeper.h"

namespace stripe {
namespace {

using testing::FakeDevice;
using testing::FakeHidHost;
using testing::HidrawTree;

constexpr HidIds kReader{ReaderVendorId, ReaderProductId};

// A real reader: its keyboard (interface 0) enumerates before the interface that takes the
// reports (interface 1) of the same USB device. Windows would refuse to open the keyboard;
// the reports must reach the programming interface only, at its own length.
TEST(ReaderSearchTest, ReaderKeyboardEnumeratedFirstIsPassedOver) {
  HidrawTree tree;
  const std::string& reader = testing::kReaderUevent;
  // Both interfaces carry the same IDs and the same "1-4", so the IDs cannot tell them apart;
  // their descriptors differ.
  tree.Add({"hidraw0", reader, testing::BootKeyboardDescriptor(), testing::NodeKind::kRegularFile,
            "1-4", 0, "event3"});
  tree.Add({"hidraw1", reader, testing::DescriptorWithOutputLength(17),
            testing::NodeKind::kRegularFile, "1-4", 1});
  HidrawHost host(tree.Sys(), tree.Dev());
  testing::RecordingNotifier notifier;
  testing::RecordingSleeper sleeper;
  ReaderLink link(host, notifier);
  ASSERT_TRUE(ProgramReader(link, sleeper, ReaderSettings{}, [] {}));

  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw0")), "") << "nothing went to the keyboard";
  std::string expected;
  // Default settings leave just the slot number in each report: slot 3 is 00 03 and fifteen zeros.
  // Nine of them make 153 bytes.
  for (char slot = 1; slot <= 9; ++slot) {
    std::string report(17, '\0');  // 00 0n 00 00 00 00 00 00, zeros to the length
    report[1] = slot;
    expected += report;
  }
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw1")), expected);
  EXPECT_TRUE(notifier.Messages().empty());
}

TEST(ReaderSearchTest, SurveyTellsWhyEachInterfaceCannotBeUsed) {
  // The usable device, from which the others are copied and then spoiled.
  const FakeDevice reader{"hidraw3", kReader, 65};
  FakeDevice keyboard = reader;
  keyboard.Name = "hidraw2";
  keyboard.OutputReportLength = 2;
  keyboard.UsagePage = 0x01;
  keyboard.Usage = 0x06;
  FakeDevice locked = reader;
  locked.Name = "hidraw4";
  locked.Openable = false;
  // Copied from the locked one, so it stays unopenable; the different errno alone must change the
  // explanation.
  FakeDevice busy = locked;
  busy.Name = "hidraw5";
  busy.OpenErrno = EBUSY;
  FakeDevice silent = reader;
  silent.Name = "hidraw6";
  silent.OutputReportLength = 0;
  FakeDevice unreadable = reader;
  // No value means an unreadable descriptor, while the 0 above is a length that was read. Both are
  // listed with length 0, so the state has to tell them apart.
  unreadable.Name = "hidraw7";
  unreadable.OutputReportLength = std::nullopt;
  FakeDevice other = reader;
  other.Name = "hidraw1";
  // The right product under another vendor: it must not appear among the candidates at all.
  other.Ids = {0x046D, ReaderProductId};
  FakeHidHost host({other, keyboard, reader, locked, busy, silent, unreadable}, ErrnoError);

  const auto candidates = SurveyReaders(host, kReader);
  std::vector<std::string> lines;
  for (const auto& c : candidates) {
    lines.push_back(c.Node + " " + std::to_string(c.OutputReportLength) + " " + DescribeState(c));
  }
  // The keyboard is listed with 0 although its device has an output length of 2.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "/dev/hidraw2 0 kept by the system (keyboard)",
                       "/dev/hidraw3 65 usable",
                       "/dev/hidraw4 65 permission denied: install the udev rule "
                       "/usr/lib/udev/rules.d/70-cartavox.rules and plug the reader in again",
                       "/dev/hidraw5 65 cannot be opened: Device or resource busy",
                       "/dev/hidraw6 0 no usable output report",
                       "/dev/hidraw7 0 its report descriptor cannot be read",
                   }));
  // The keyboard and the two without a usable length are judged without being opened. The next
  // check makes sure that what was opened is closed again.
  EXPECT_EQ(host.opened, (std::vector<std::string>{"hidraw3", "hidraw4", "hidraw5"}));
  EXPECT_EQ(host.OpenCount(), 0u);
}

}  // namespace
}  // namespace stripe
