#include "core/reader_link.h"

#include <gtest/gtest.h>

#include "tests/fakes/fake_hid_host.h"
#include "tests/fakes/recording_notifier.h"

namespace stripe {
namespace {

using testing::FakeDevice;
using testing::FakeHidHost;
using testing::RecordingNotifier;

constexpr HidIds kReader{ReaderVendorId, ReaderProductId};

// Vendor and product must both match: the second and third interfaces each have one of the two
// right and are passed over without being opened.
TEST(ReaderLinkTest, FirstMatchingInterfaceWinsAndLaterOnesAreNeverOpened) {
  FakeHidHost host({{"kbd", {0x046D, 0xC31C}},
                    {"other-vendor", {0x1234, ReaderProductId}},
                    {"other-product", {ReaderVendorId, 0x0502}},
                    {"reader", kReader, 17},
                    {"second-reader", kReader, 8}});
  RecordingNotifier notifier;
  ReaderLink link(host, notifier);
  ASSERT_TRUE(link.Open());
  EXPECT_EQ(host.opened, std::vector<std::string>{"reader"});
  EXPECT_EQ(link.OutputReportLength(), 17);
  EXPECT_TRUE(notifier.Messages().empty());
  link.Close();
  EXPECT_EQ(host.OpenCount(), 0u);
}

// The opened list includes the attempt that failed. The interfaces with no descriptor or a zero
// report length are absent from it, so their length was checked before any open. A failed attempt
// does not end the search.
TEST(ReaderLinkTest, PassesOverReadersItCannotUse) {
  FakeHidHost host({{"unopenable", kReader, 8, /*Openable=*/false},
                    {"no-descriptor", kReader, std::nullopt},
                    {"no-output-report", kReader, 0},
                    {"reader", kReader, 65}});
  RecordingNotifier notifier;
  ReaderLink link(host, notifier);
  ASSERT_TRUE(link.Open());
  EXPECT_EQ(host.opened, (std::vector<std::string>{"unopenable", "reader"}));
  EXPECT_EQ(link.OutputReportLength(), 65);
}

TEST(ReaderLinkTest, NoReaderShowsNotFoundOnceAndLeavesNothingOpen) {
  FakeDevice gone = testing::SaneReader();
  gone.Openable = false;
  gone.OpenErrno = ENODEV;  // unplugged between the listing and the open
  for (auto devices :
       {std::vector<FakeDevice>{}, std::vector<FakeDevice>{{"kbd", {0x046D, 0xC31C}}, gone}}) {
    FakeHidHost host(devices);
    RecordingNotifier notifier;
    ReaderLink link(host, notifier);
    EXPECT_FALSE(link.Open());
    EXPECT_FALSE(link.Handle().has_value());
    EXPECT_EQ(notifier.Messages(), std::vector<std::string>{"Dispositivo Não Encontrado"});
    EXPECT_EQ(host.OpenCount(), 0u);
  }
}

// A reader that another program is programming is said to be in use, and the search stops
// there: a second reader plugged in beside it is not the one the user means.
TEST(ReaderLinkTest, AReaderHeldByAnotherRunIsSaidToBeInUseAndNothingIsSent) {
  FakeDevice held = testing::SaneReader();
  held.HeldElsewhere = true;
  FakeDevice second = testing::SaneReader();
  second.Name = "second-reader";
  FakeHidHost host({held, second});
  RecordingNotifier notifier;
  ReaderLink link(host, notifier);
  EXPECT_FALSE(link.Open());
  EXPECT_TRUE(link.FoundInUse());
  EXPECT_EQ(link.Interface(), "reader");
  EXPECT_EQ(notifier.Messages(),
            std::vector<std::string>{"O leitor está sendo programado por outro programa."});
  EXPECT_EQ(host.opened, std::vector<std::string>{"reader"});
  EXPECT_TRUE(host.writes.empty());
  EXPECT_EQ(host.OpenCount(), 0u);
}

// Two runs of one program on one reader: the second is refused while the first holds it, and
// has it once the first has let go.
TEST(ReaderLinkTest, ASecondRunHasTheReaderOnlyOnceTheFirstLetsGo) {
  FakeHidHost host({testing::SaneReader()});
  RecordingNotifier first, second;
  ReaderLink running(host, first), next(host, second);
  ASSERT_TRUE(running.Open());
  EXPECT_FALSE(next.Open());
  EXPECT_EQ(second.Messages(),
            std::vector<std::string>{"O leitor está sendo programado por outro programa."});
  running.Close();
  EXPECT_TRUE(next.Open());
  EXPECT_FALSE(next.FoundInUse());
  EXPECT_TRUE(first.Messages().empty());
}

// A reader that is there but that this user may not open is said as such, not as no reader:
// with the udev rule to install where that is the remedy, else the system's reason.
TEST(ReaderLinkTest, AReaderThisUserMayNotOpenIsSaidAsSuch) {
  FakeDevice refused = testing::SaneReader();
  refused.Openable = false;
  const struct {
    const char* Name;
    std::string Rule;
    std::string Message;
  } cases[] = {
      {"Linux without the rule", "/usr/lib/udev/rules.d/70-cartavox.rules",
       "O leitor está conectado, mas este usuário não tem permissão para usá-lo: instale a "
       "regra do udev /usr/lib/udev/rules.d/70-cartavox.rules e conecte o leitor de novo."},
      {"no advice to give", "",
       "O leitor está conectado, mas este usuário não tem permissão para usá-lo (Permission "
       "denied)."},
  };
  for (const auto& c : cases) {
    FakeHidHost host({refused}, [&](int code) {
      HostError error = testing::PlainErrnoError(code);
      error.MissingRule = c.Rule;
      return error;
    });
    RecordingNotifier notifier;
    ReaderLink link(host, notifier);
    EXPECT_FALSE(link.Open()) << c.Name;
    EXPECT_EQ(notifier.Messages(), std::vector<std::string>{c.Message}) << c.Name;
    EXPECT_TRUE(host.writes.empty()) << c.Name;
  }
}

// Each refused write shows its own message, hence two. The second Close must not reach the host
// again with a handle that is already gone.
TEST(ReaderLinkTest, WriteOnClosedLinkShowsClosedAndWritesNothing) {
  FakeHidHost host({testing::SaneReader()});
  RecordingNotifier notifier;
  ReaderLink link(host, notifier);
  const std::vector<std::uint8_t> report(8, 0);
  EXPECT_FALSE(link.WriteReport(report));  // before any Open
  ASSERT_TRUE(link.Open());
  link.Close();
  link.Close();                            // a second Close does nothing
  EXPECT_FALSE(link.WriteReport(report));  // after Close
  EXPECT_TRUE(host.writes.empty());
  EXPECT_EQ(notifier.Messages(),
            (std::vector<std::string>{"Dispositivo Fechado", "Dispositivo Fechado"}));
  EXPECT_EQ(link.OutputReportLength(), 8) << "Close keeps the learnt length";
}

// Without the close first, the second Open would overwrite the only record of the first handle and
// leak it; the host would then count two open.
TEST(ReaderLinkTest, OpenOnAnOpenLinkClosesItFirst) {
  FakeHidHost host({testing::SaneReader()});
  RecordingNotifier notifier;
  ReaderLink link(host, notifier);
  ASSERT_TRUE(link.Open());
  ASSERT_TRUE(link.Open());
  EXPECT_EQ(host.opened, (std::vector<std::string>{"reader", "reader"}));
  EXPECT_EQ(host.closes, 1) << "the first handle was closed before the second open";
  EXPECT_EQ(host.OpenCount(), 1u);
  link.Close();
  EXPECT_EQ(host.OpenCount(), 0u);
}

// The length is the device's, not the caller's: with a length of 4, eight bytes are cut to the
// first four and two are padded with zeros.
TEST(ReaderLinkTest, WritesExactlyTheReportLength) {
  FakeHidHost host({{"reader", kReader, 4}});
  RecordingNotifier notifier;
  ReaderLink link(host, notifier);
  ASSERT_TRUE(link.Open());
  EXPECT_TRUE(link.WriteReport(std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(link.WriteReport(std::vector<std::uint8_t>{0, 9}));  // padded
  ASSERT_EQ(host.writes.size(), 2u);
  EXPECT_EQ(host.writes[0].Bytes, (std::vector<std::uint8_t>{0, 1, 2, 3}));
  EXPECT_EQ(host.writes[1].Bytes, (std::vector<std::uint8_t>{0, 9, 0, 0}));
}

TEST(ReaderLinkTest, FailedWriteShowsLengthAndErrorAndStaysOpen) {
  struct Case {
    long ShortBy;
    int Errno;
    const char* Message;
  };
  for (const Case& c : {Case{0, ENOSPC,
                             "Falha na Escrita. Numero permitido de escrita = 8 "
                             "bytes => ERRO = 28"},
                        // A short write is a failure too; the system gave no code, so EIO.
                        Case{3, 0,
                             "Falha na Escrita. Numero permitido de escrita = 8 bytes "
                             "=> ERRO = 5"}}) {
    FakeDevice reader = testing::SaneReader();
    reader.FailWrite = 1;
    reader.FailErrno = c.Errno;
    reader.ShortWriteBy = c.ShortBy;
    FakeHidHost host({reader});
    RecordingNotifier notifier;
    ReaderLink link(host, notifier);
    ASSERT_TRUE(link.Open());
    EXPECT_FALSE(link.WriteReport(std::vector<std::uint8_t>(8, 0)));
    EXPECT_EQ(notifier.Messages(), std::vector<std::string>{c.Message});
    EXPECT_TRUE(link.Handle().has_value());
    EXPECT_FALSE(link.WentAway()) << "a full node or a short write is no reader gone";
  }
}

// A reader pulled out mid-run: its write is refused as gone (ENODEV), which the link keeps
// for its caller (sync records "unplugged"), until it looks for a reader again.
TEST(ReaderLinkTest, AWriteRefusedAsGoneSaysTheReaderWentAway) {
  FakeDevice reader = testing::SaneReader();
  reader.FailWrite = 3;
  reader.FailErrno = ENODEV;
  FakeHidHost host({reader});
  RecordingNotifier notifier;
  ReaderLink link(host, notifier);
  ASSERT_TRUE(link.Open());
  EXPECT_TRUE(link.WriteReport(std::vector<std::uint8_t>(8, 0)));
  EXPECT_TRUE(link.WriteReport(std::vector<std::uint8_t>(8, 0)));
  EXPECT_FALSE(link.WentAway());
  EXPECT_FALSE(link.WriteReport(std::vector<std::uint8_t>(8, 0)));
  EXPECT_TRUE(link.WentAway());
  EXPECT_EQ(notifier.Messages(), std::vector<std::string>{"Falha na Escrita. Numero permitido de "
                                                          "escrita = 8 bytes => ERRO = 19"});
  ASSERT_TRUE(link.Open());
  EXPECT_FALSE(link.WentAway());
}

}  // namespace
}  // namespace stripe
