// The reader as it really behaves: unplugged between steps, odd sysfs text, descriptors
// that lie, writes that fail part way. Each case ends with the link's own message and with
// no file descriptor left open.
#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include "core/program_reader.h"
#include "hosts/linux/hidraw_host.h"
#include "tests/fakes/fd_count.h"
#include "tests/fakes/hidraw_tree.h"
#include "tests/fakes/recording_notifier.h"
#include "tests/fakes/recording_sleeper.h"

namespace stripe {
namespace {

using testing::DescriptorWithOutputLength;
using testing::HidrawEntry;
using testing::HidrawTree;
using testing::HidUevent;
using testing::kOtherUevent;
using testing::kReaderUevent;
using testing::NodeKind;

// What one run leaves behind. NodeBytes is empty both when nothing was written and when the caller
// named no node, so only a test that passes a node may draw conclusions from it.
struct Outcome {
  bool Programmed;
  std::vector<std::string> Messages;
  std::string NodeBytes;
};

// One programming run on a hidraw host, counting descriptors around it.
Outcome Program(HidHost& host, const std::filesystem::path& node = {}) {
  testing::RecordingNotifier notifier;
  testing::RecordingSleeper sleeper;
  // Counted before the link exists, so that every descriptor the run opens falls between the two
  // counts.
  const long before = testing::OpenDescriptorCount();
  bool programmed = false;
  {
    // The inner block ends the link's life before the second count, so whatever its destructor
    // lets go of is already gone when the descriptors are compared.
    ReaderLink link(host, notifier);
    programmed = ProgramReader(link, sleeper, ReaderSettings{}, [] {});
  }
  EXPECT_EQ(testing::OpenDescriptorCount(), before) << "a descriptor was left open";
  return {programmed, notifier.Messages(), node.empty() ? "" : testing::ReadFile(node)};
}

// A host that loses an interface right after the search has listed it.
class UnpluggingHost final : public HidHost {
 public:
  // Keeps a reference to the real host, which must outlive this one; the callback is the test's
  // way to change the tree.
  UnpluggingHost(HidrawHost& real, std::function<void()> unplug)
      : real_(real), unplug_(std::move(unplug)) {}
  std::vector<std::string> EnumerateInterfaces() override {
    // The names are taken first and the callback runs after, so the caller gets a list that still
    // has the entry just removed. The calls below go straight to the real host and meet the
    // changed tree.
    auto names = real_.EnumerateInterfaces();
    unplug_();
    return names;
  }
  std::optional<HidIds> ReadIds(const std::string& i) override { return real_.ReadIds(i); }
  std::optional<std::vector<ReportCollection>> ReadCollections(const std::string& i) override {
    return real_.ReadCollections(i);
  }
  std::string NodePath(const std::string& i) override { return real_.NodePath(i); }
  OpenOutcome Open(const std::string& i, OpenPurpose p) override { return real_.Open(i, p); }
  WriteOutcome Write(DeviceHandle h, const std::uint8_t* d, std::size_t s) override {
    return real_.Write(h, d, s);
  }
  void Close(DeviceHandle h) override { real_.Close(h); }

 private:
  HidrawHost& real_;
  std::function<void()> unplug_;
};

TEST(DeviceFaultTest, ReaderUnpluggedBetweenListingAndOpening) {
  // The first pass removes just the device node, so the sysfs entry still describes a reader and
  // the failure comes at the open. The second removes the sysfs entry as well, so its IDs and
  // descriptor are gone too. Both must end in the same message.
  for (const bool wholeEntry : {false, true}) {
    HidrawTree tree;
    tree.Add({"hidraw0", kReaderUevent, DescriptorWithOutputLength(8)});
    HidrawHost real(tree.Sys(), tree.Dev());
    UnpluggingHost host(real, [&] {
      std::filesystem::remove(tree.Node("hidraw0"));
      if (wholeEntry) std::filesystem::remove_all(tree.Sys() / "hidraw0");
    });
    const Outcome outcome = Program(host);
    EXPECT_FALSE(outcome.Programmed);
    EXPECT_EQ(outcome.Messages, std::vector<std::string>{"Dispositivo Não Encontrado"});
  }
}

TEST(DeviceFaultTest, DescriptorsThatCannotBeUsedAreNoReader) {
  struct Case {
    const char* Name;
    std::vector<std::uint8_t> Descriptor;
  };
  // Each descriptor goes on hidraw0 with the reader's own IDs, so the descriptor alone must rule
  // the entry out.
  const Case cases[] = {
      {"empty", {}},
      {"truncated", {0x75, 0x08, 0x96, 0x07}},
      {"longer than 64 KiB", {0x75, 0x08, 0x97, 0x00, 0x00, 0x01, 0x00, 0x91, 0x02}},
  };
  for (const Case& c : cases) {
    HidrawTree tree;
    tree.Add({"hidraw0", kReaderUevent, c.Descriptor});
    tree.Add({"hidraw1", kReaderUevent, std::nullopt});  // no descriptor file at all
    // This entry has good IDs and a good descriptor, but a folder stands where its node should be,
    // so it drops out only when opened. One search therefore passes three kinds of failure and
    // still gives a single message.
    tree.Add({"hidraw2", kReaderUevent, DescriptorWithOutputLength(8), NodeKind::kFolder});
    HidrawHost host(tree.Sys(), tree.Dev());
    const Outcome outcome = Program(host, tree.Node("hidraw0"));
    EXPECT_FALSE(outcome.Programmed) << c.Name;
    EXPECT_EQ(outcome.Messages, std::vector<std::string>{"Dispositivo Não Encontrado"}) << c.Name;
    EXPECT_EQ(outcome.NodeBytes, "") << c.Name;
  }
}

TEST(DeviceFaultTest, UeventTextVariants) {
  struct Case {
    const char* Name;
    std::string Uevent;
    bool Found;
  };
  const Case cases[] = {
      {"no HID_ID", "DRIVER=hid-generic\nHID_NAME=Reader\n", false},
      {"odd spacing", "DRIVER=x\n\n  HID_ID =  0003:00001209:00000501  \r\n", true},
      {"other vendor, lower-case hex", "HID_ID=0003:0000abcd:00000501\n", false},
      {"empty", "", false},
  };
  // Opened through the link with explicit IDs. The oddly spaced text must match 1209:0501 despite
  // its blank lines, padding, leading zeros and carriage return.
  for (const Case& c : cases) {
    HidrawTree tree;
    tree.Add({"hidraw0", c.Uevent, DescriptorWithOutputLength(8)});
    HidrawHost host(tree.Sys(), tree.Dev());
    testing::RecordingNotifier notifier;
    ReaderLink link(host, notifier, {0x1209, 0x0501});
    EXPECT_EQ(link.Open(), c.Found) << c.Name;
    EXPECT_EQ(notifier.Messages(), c.Found ? std::vector<std::string>{}
                                           : std::vector<std::string>{"Dispositivo Não Encontrado"})
        << c.Name;
    link.Close();
  }
  // The lower-case case above is refused for its vendor, which alone would not show that such
  // digits are understood. Here the same style of text is matched by asking for ABCD:EF01.
  HidrawTree tree;
  tree.Add({"hidraw0", "HID_ID=0003:0000abcd:0000ef01\n", DescriptorWithOutputLength(8)});
  HidrawHost host(tree.Sys(), tree.Dev());
  testing::RecordingNotifier notifier;
  ReaderLink link(host, notifier, {0xABCD, 0xEF01});
  EXPECT_TRUE(link.Open()) << "lower-case hex IDs are read";
}

TEST(DeviceFaultTest, AThousandInterfacesAreSearchedInOrder) {
  HidrawTree tree;
  for (int i = 0; i < 999; ++i) {
    // The first 999 entries have other IDs, so the search has to go through the whole list to
    // reach the one reader at its end.
    tree.Add({"hidraw" + std::to_string(i), kOtherUevent, DescriptorWithOutputLength(2)});
  }
  tree.Add({"hidraw999", kReaderUevent, DescriptorWithOutputLength(8)});
  HidrawHost host(tree.Sys(), tree.Dev());
  const auto names = host.EnumerateInterfaces();
  ASSERT_EQ(names.size(), 1000u);
  // Sorted as text, hidraw10 would come right after hidraw1, at index 2; in numeric order it
  // stands at index 10.
  EXPECT_EQ(names[9], "hidraw9");
  EXPECT_EQ(names[10], "hidraw10");
  EXPECT_EQ(names.back(), "hidraw999");
  const Outcome outcome = Program(host, tree.Node("hidraw999"));
  EXPECT_TRUE(outcome.Programmed);
  // Nine reports of 8 bytes each make 72 bytes.
  EXPECT_EQ(outcome.NodeBytes.size(), 9u * 8u);
}

// Runs in a child: the node takes `accepted` reports, then the disk is full.
[[noreturn]] void ProgramUntilTheFileSizeLimit(const std::filesystem::path& sys,
                                               const std::filesystem::path& dev, rlim_t accepted) {
  ::signal(SIGXFSZ, SIG_IGN);
  // The limit is a whole number of reports: 4 * 8 = 32 bytes lets four through, and the fifth
  // write starts exactly at the limit. Such a write fails with EFBIG; a limit inside a report
  // would give a short write first. SIGXFSZ has to be ignored beforehand, since its default action
  // ends the process.
  const rlimit limit{accepted * 8, accepted * 8};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  HidrawHost host(sys, dev);
  const Outcome outcome = Program(host);
  // The child can't report through the parent's test, so the whole judgement is folded into its
  // exit code.
  const bool asPromised =
      !outcome.Programmed &&
      outcome.Messages == std::vector<std::string>{WriteFailureMessage(8, EFBIG)};
  // _Exit skips the exit handlers and static destructors, which this forked copy of the test
  // program must not run.
  std::_Exit(asPromised ? 0 : 1);
}

// A node that refuses a write: at once (/dev/full), at slot 5, and at the switches report.
TEST(DeviceFaultTest, RefusedWritesEndTheRunWhereTheyHappen) {
  {
    HidrawTree tree;
    tree.Add({"hidraw0", kReaderUevent, DescriptorWithOutputLength(8), NodeKind::kDevFull});
    HidrawHost host(tree.Sys(), tree.Dev());
    const Outcome outcome = Program(host);
    EXPECT_FALSE(outcome.Programmed);
    // 28 is ENOSPC on Linux, the error /dev/full gives to each write, and 8 is the report length
    // from the descriptor.
    EXPECT_EQ(outcome.Messages,
              std::vector<std::string>{
                  "Falha na Escrita. Numero permitido de escrita = 8 bytes => ERRO = 28"});
  }
  for (const rlim_t accepted : {rlim_t{4}, rlim_t{8}}) {
    HidrawTree tree;
    tree.Add({"hidraw0", kReaderUevent, DescriptorWithOutputLength(8)});
    EXPECT_EXIT(ProgramUntilTheFileSizeLimit(tree.Sys(), tree.Dev(), accepted),
                ::testing::ExitedWithCode(0), "");
    // Read by the parent once the child has ended: 32 or 64 bytes, so the refused report left
    // nothing behind and no later report followed it.
    EXPECT_EQ(testing::ReadFile(tree.Node("hidraw0")).size(), accepted * 8);
  }
}

}  // namespace
}  // namespace stripe
