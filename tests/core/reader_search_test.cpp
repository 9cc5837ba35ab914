// Which interface with the reader's IDs is the reader: judged from its report collections,
// over the fake host.
#include "core/reader_search.h"

#include <gtest/gtest.h>

#include "core/reader_link.h"
#include "tests/fakes/fake_hid_host.h"
#include "tests/fakes/recording_notifier.h"

namespace stripe {
namespace {

using testing::FakeDevice;
using testing::FakeHidHost;

constexpr HidIds kReader{ReaderVendorId, ReaderProductId};
// Usage page, usage and output report length in bytes with the report ID byte counted: a
// keyboard's one byte of LEDs gives 2, and 0 means no output report.
constexpr ReportCollection kKeyboard{0x01, 0x06, 2};
constexpr ReportCollection kMouse{0x01, 0x02, 0};
constexpr ReportCollection kConsumer{0x0C, 0x01, 0};

// Collections that the system keeps are passed over, and so are those without an output report;
// the first one left gives the length. In the case with a mouse, a consumer collection and two
// vendor ones the result is therefore 7, not the larger 20.
TEST(JudgeCollectionsTest, FirstCollectionAProgramMayOpenWithAnOutputReport) {
  struct Case {
    const char* Name;
    std::optional<std::vector<ReportCollection>> Collections;
    ReaderState State;
    std::uint16_t Length;
    // Kind of the first kept collection, so keyboard and mouse give "keyboard"; it is empty in
    // every case whose state is not kKeptBySystem.
    std::string Kept;
  };
  const Case cases[] = {
      {"unreadable", std::nullopt, ReaderState::kNoDescription, 0, ""},
      {"keyboard alone", std::vector{kKeyboard}, ReaderState::kKeptBySystem, 0, "keyboard"},
      {"mouse alone", std::vector{kMouse}, ReaderState::kKeptBySystem, 0, "mouse"},
      {"keyboard and mouse", std::vector{kKeyboard, kMouse}, ReaderState::kKeptBySystem, 0,
       "keyboard"},
      {"keyboard then vendor", std::vector<ReportCollection>{kKeyboard, {0xFF00, 1, 8}},
       ReaderState::kUsable, 8, ""},
      {"consumer then two vendors",
       std::vector<ReportCollection>{kMouse, kConsumer, {0xFF00, 1, 7}, {0xFF00, 2, 20}},
       ReaderState::kUsable, 7, ""},
      {"vendor without output", std::vector<ReportCollection>{{0xFF00, 1, 0}},
       ReaderState::kNoOutputReport, 0, ""},
      {"no collections", std::vector<ReportCollection>{}, ReaderState::kNoOutputReport, 0, ""},
  };
  for (const Case& c : cases) {
    const CollectionVerdict verdict = JudgeCollections(c.Collections);
    EXPECT_EQ(verdict.State, c.State) << c.Name;
    EXPECT_EQ(verdict.OutputReportLength, c.Length) << c.Name;
    EXPECT_EQ(verdict.KeptKind, c.Kept) << c.Name;
  }
}

TEST(ReaderSearchTest, MouseWithTheReaderIdsIsNoReader) {
  FakeDevice mouse{"mouse", kReader, 0};
  mouse.UsagePage = 0x01;
  mouse.Usage = 0x02;
  FakeHidHost host({mouse});
  testing::RecordingNotifier notifier;
  ReaderLink link(host, notifier);
  EXPECT_FALSE(link.Open());
  // The IDs match the reader's, yet the device is turned down without having been opened.
  EXPECT_TRUE(host.opened.empty());
  EXPECT_EQ(notifier.Messages(), std::vector<std::string>{"Dispositivo Não Encontrado"});
}

}  // namespace
}  // namespace stripe
