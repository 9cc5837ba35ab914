// stripectl virtual against a fake reader side: what it types for each card of its input,
// framed by what it holds, and what it takes of the programming sent to it.
#include <deque>
#include <nlohmann/json.hpp>
#include <numeric>
#include <regex>

#include "cli/card_lines.h"
#include "tests/cli/cli_fixture.h"
#include "tests/fakes/recording_sleeper.h"

namespace stripe {
namespace {

using Report = std::array<std::uint8_t, 8>;

// The side of a reader the host does not see: the programming reports lined up for it, and
// every keyboard report it typed.
struct FakeSide final : ReaderDeviceSide {
  std::deque<std::vector<std::uint8_t>> Programming;
  std::vector<Report> Typed;
  bool Gone = false;
  // Set after this many reports, as Ctrl+C would be, mid-card.
  std::atomic<bool>* StopAt = nullptr;
  std::size_t StopAfter = 0;

  std::optional<std::vector<std::uint8_t>> NextReport(std::chrono::milliseconds) override {
    if (Programming.empty()) return std::nullopt;
    auto report = Programming.front();
    Programming.pop_front();
    return report;
  }
  bool Type(const KeyboardReport& report) override {
    if (Gone) return false;
    Typed.push_back(report);
    if (StopAt && Typed.size() == StopAfter) *StopAt = true;
    return true;
  }
  std::string Where() const override { return "/dev/hidraw7"; }
};

// A key pressed (with Shift when asked) and released, as a boot keyboard reports it.
void Press(std::vector<Report>& reports, std::uint8_t usage, bool shift = false) {
  reports.push_back({static_cast<std::uint8_t>(shift ? 0x02 : 0x00), 0, usage, 0, 0, 0, 0, 0});
  reports.push_back({});
}

// The track-2 test card framed by the track-2 preset: ';', 27 '2's, '?', Enter.
std::vector<Report> Track2Typed() {
  std::vector<Report> reports;
  Press(reports, 0x33);
  for (int i = 0; i < 27; ++i) Press(reports, 0x1F);
  Press(reports, 0x38, true);
  Press(reports, 0x28);
  return reports;
}

// What the command is given: the test's own side, which outlives the command's run.
struct SideOfTheTest final : ReaderDeviceSide {
  explicit SideOfTheTest(FakeSide& side) : Side(side) {}
  std::optional<std::vector<std::uint8_t>> NextReport(std::chrono::milliseconds patience) override {
    return Side.NextReport(patience);
  }
  bool Type(const KeyboardReport& report) override { return Side.Type(report); }
  std::string Where() const override { return Side.Where(); }
  FakeSide& Side;
};

class VirtualTest : public StripectlTest {
 protected:
  Ran Virtual(std::vector<std::string> args, const std::string& input) {
    args.insert(args.begin(), "virtual");
    std::ostringstream out, err;
    std::istringstream in(input);
    cli::CliContext context{out, err, in};
    context.MakeHost = [this] { return std::make_unique<HidrawHost>(tree.Sys(), tree.Dev()); };
    context.MakeVirtualReader = [this](const std::string& serial,
                                       std::string& error) -> std::unique_ptr<ReaderDeviceSide> {
      made.push_back(serial);
      if (!canMake) {
        error = "cannot open /dev/uhid: Permission denied; a virtual reader is made by root";
        return nullptr;
      }
      return std::make_unique<SideOfTheTest>(side);
    };
    context.Stop = &stop;
    context.ReadSomeInput = readSomeInput;
    const int code = cli::RunStripectl(args, context);
    return {code, out.str(), err.str()};
  }
  // Standard input as the system hands it over, when a test plays it.
  std::function<std::optional<std::string>(std::chrono::milliseconds)> readSomeInput;

  Ran Swipe(const std::vector<std::string>& args, const std::string& input = "") {
    std::ostringstream out, err;
    std::istringstream in(input);
    cli::CliContext context{out, err, in};
    context.MakeHost = [this] { return std::make_unique<HidrawHost>(tree.Sys(), tree.Dev()); };
    context.MakeSleeper = [this] {
      auto sleeper = std::make_unique<testing::RecordingSleeper>();
      sleeper->onSleep = [this, seen = sleeper.get()] { waited = seen->pauses; };
      return sleeper;
    };
    context.MakeTypist = [this](std::string& error) -> std::unique_ptr<ReaderDeviceSide> {
      ++typists;
      if (!canMake) {
        error = "cannot open /dev/uinput: Permission denied";
        return nullptr;
      }
      return std::make_unique<SideOfTheTest>(side);
    };
    context.Stop = &stop;
    std::vector<std::string> line{"swipe"};
    line.insert(line.end(), args.begin(), args.end());
    const int code = cli::RunStripectl(line, context);
    return {code, out.str(), err.str()};
  }
  std::vector<std::chrono::milliseconds> waited;
  int typists = 0;

  FakeSide side;
  bool canMake = true;
  std::vector<std::string> made;
};

const std::string kTrack2Settings =
    "[4]\r\n0=00\r\n1=;\r\n2=00\r\n3=\r\n4=00\r\n5=\r\n"
    "[5]\r\n0=00\r\n1==\r\n2=00\r\n3=\r\n4=00\r\n5=\r\n"
    "[6]\r\n0=00\r\n1=?\r\n2=00\r\n3=RETURN\r\n4=00\r\n5=\r\n"
    "[8]\r\n0=00\r\n1=f\r\n2=00\r\n3=\r\n4=00\r\n5=\r\n[9]\r\n0=12\r\n";

// Started with a file's settings, it types each card of its input as a reader programmed so
// would; a line that is no card is said and typed not.
TEST_F(VirtualTest, TypesEachCardFramedByItsSettings) {
  const Ran run = Virtual({"--settings", SettingsFile(kTrack2Settings), "--serial", "CVX-9"},
                          "track2\nnot a card\n" + kTrack2 + "\n");
  EXPECT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(made, std::vector<std::string>{"CVX-9"});
  std::vector<Report> twice = Track2Typed();
  const auto again = Track2Typed();
  twice.insert(twice.end(), again.begin(), again.end());
  EXPECT_EQ(side.Typed, twice);
  EXPECT_NE(run.Err.find("virtual reader CVX-9: programming interface /dev/hidraw7"),
            std::string::npos)
      << run.Err;
  EXPECT_NE(run.Err.find("stripectl: not a card: not a card"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("virtual reader CVX-9: swiped track2 (30 keystrokes)"), std::string::npos)
      << run.Err;
  EXPECT_EQ(run.Out, "");
}

// A new reader holds nothing: it types nothing until it is programmed. The worked example's
// reports, sent to it, program it; then its track-2 start is ';' and track 1 is on.
TEST_F(VirtualTest, TakesTheProgrammingSentToIt) {
  for (const std::vector<std::uint8_t>& report : std::vector<std::vector<std::uint8_t>>{
           {0x00, 0x01, 0x02, 0x22, 0x00, 0x00, 0x00, 0x00},
           {0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
           {0x00, 0x03, 0x02, 0x38, 0x00, 0x28, 0x00, 0x00},
           // as uhid hands it over: the report ID first
           {0x00, 0x00, 0x04, 0x00, 0x33, 0x00, 0x00, 0x00, 0x00},
           {0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
           {0x00, 0x06, 0x02, 0x38, 0x00, 0x28, 0x00, 0x00},
           {0x00, 0x07, 0x03, 0x08, 0x00, 0x00, 0x00, 0x00},
           {0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
           {0x00, 0x09, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00}}) {
    side.Programming.push_back(report);
  }
  const Ran run = Virtual({"--json"}, ";41=2512?\n");
  EXPECT_EQ(run.Code, 0) << run.Err;
  // The run's reports, as the reader took them (the report ID the system put first, gone).
  std::istringstream events(run.Out);
  std::string ready, programmed;
  std::getline(events, ready);
  std::getline(events, programmed);
  EXPECT_EQ(nlohmann::json::parse(ready)["node"], "/dev/hidraw7");
  const auto reports = nlohmann::json::parse(programmed)["reports"];
  ASSERT_EQ(reports.size(), 9u) << programmed;
  EXPECT_EQ(reports[0], "00 01 02 22 00 00 00 00");
  EXPECT_EQ(reports[3], "00 04 00 33 00 00 00 00");
  EXPECT_EQ(reports[8], "00 09 05 00 00 00 00 00");
  // Without --serial, a serial of the run's own: CVX- and eight hexadecimal digits.
  ASSERT_EQ(made.size(), 1u);
  EXPECT_TRUE(std::regex_match(made[0], std::regex("CVX-[0-9A-F]{8}"))) << made[0];
  EXPECT_NE(run.Err.find("virtual reader " + made[0] + ": programmed (switches 5)"),
            std::string::npos)
      << run.Err;
  std::vector<Report> expected;
  Press(expected, 0x33);  // ';' (slot 4)
  Press(expected, 0x21);  // '4'
  Press(expected, 0x1E);  // '1'; then '=', the separator: slot 5 holds no key
  for (const int digit : {0x1F, 0x22, 0x1E, 0x1F})
    Press(expected, static_cast<std::uint8_t>(digit));  // 2512
  Press(expected, 0x38, true);                          // '?' (slot 6)
  Press(expected, 0x28);                                // Enter
  EXPECT_EQ(side.Typed, expected);
}

// Ctrl+C or SIGTERM (the stop the signal sets) ends it as its input's end does: nothing more
// is typed, and the exit is clean.
TEST_F(VirtualTest, AStopEndsItCleanly) {
  stop = true;
  const Ran run = Virtual({"--settings", SettingsFile(kTrack2Settings)}, "track2\n");
  EXPECT_EQ(run.Code, 0) << run.Err;
  EXPECT_TRUE(side.Typed.empty());
}

// A stop mid-card ends the typing at once (a 10 000-key card would go on for minutes into the
// application in front): no key is left held down, and the card not typed whole is a
// failure, said.
TEST_F(VirtualTest, AStopMidCardEndsTheTypingWithNoKeyHeld) {
  for (const std::size_t after : {std::size_t{7}, std::size_t{8}}) {
    for (const bool swipe : {false, true}) {
      stop = false;
      side.Typed.clear();
      side.StopAt = &stop;
      side.StopAfter = after;
      const Ran run =
          swipe ? Swipe({"tracks12", "--preset", "tracks12", "--delay", "0"})
                : Virtual({"--settings", SettingsFile(kTrack2Settings)}, "track2\ntrack2\n");
      EXPECT_EQ(run.Code, 1) << swipe;
      EXPECT_NE(run.Err.find("stopped in the middle of track"), std::string::npos) << run.Err;
      // The reports typed, then, where the last was a press, one that lets it go.
      EXPECT_EQ(side.Typed.size(), after + after % 2) << swipe;
      EXPECT_EQ(side.Typed.back(), Report{}) << swipe;
      EXPECT_EQ(run.Err.find("swiped"), std::string::npos) << run.Err;
    }
  }
  // A stop during the desktop's moment types nothing.
  stop = false;
  side.Typed.clear();
  side.StopAt = nullptr;
  stop = true;
  const Ran early = Swipe({"track2", "--preset", "track2"});
  EXPECT_EQ(early.Code, 1);
  EXPECT_NE(early.Err.find("stopped before track2"), std::string::npos) << early.Err;
  EXPECT_TRUE(side.Typed.empty());
}

// A card's number stays out of the command line, where every user of the machine reads it:
// "-" takes it from standard input, bounded; what is not a card is said masked.
TEST_F(VirtualTest, SwipeTakesTheCardFromStandardInput) {
  const Ran card = Swipe({"-", "--preset", "track2", "--delay", "0"},
                         ";4111111111111111=25121010000012300000?\n");
  EXPECT_EQ(card.Code, 0) << card.Err;
  EXPECT_NE(card.Err.find("swiped ;411111******1111=********************? (40 keystrokes)"),
            std::string::npos)
      << card.Err;
  const Ran none = Swipe({"-", "--preset", "track2"}, "");
  EXPECT_EQ(none.Code, 2);
  EXPECT_NE(none.Err.find("standard input holds no line"), std::string::npos) << none.Err;
  const Ran huge = Swipe({"-", "--preset", "track2"}, ";" + std::string(10'000'000, '4') + "?\n");
  EXPECT_EQ(huge.Code, 2);
  EXPECT_LT(huge.Err.size(), 400u);
  EXPECT_EQ(huge.Err.find("4444"), std::string::npos) << huge.Err;
}

// Standard input as a terminal or a pipe gives it: bytes as they come, lines cut anywhere, a
// line of megabytes, nothing for a while. Each line is taken whole once its break comes, no
// line is kept past its bound, and a stop while nobody types ends the reader at once, with
// no thread left reading.
TEST_F(VirtualTest, InputIsTakenAsItComesAndAStopEndsTheWaitAtOnce) {
  std::deque<std::optional<std::string>> chunks = {
      "tra", "", "ck2\n;" + std::string(10'000'000, '4'), "?\ntrack2", std::nullopt};
  int calls = 0;
  readSomeInput = [&](std::chrono::milliseconds patience) -> std::optional<std::string> {
    EXPECT_EQ(patience, std::chrono::milliseconds(0)) << "never waited on";
    ++calls;
    if (chunks.empty()) return std::nullopt;
    auto chunk = chunks.front();
    chunks.pop_front();
    return chunk;
  };
  const Ran run = Virtual({"--settings", SettingsFile(kTrack2Settings)}, "");
  EXPECT_EQ(run.Code, 0) << run.Err;
  // The two test cards, the last without its line break, and between them a line that is
  // no card, said cut short.
  std::vector<Report> twice = Track2Typed();
  const auto again = Track2Typed();
  twice.insert(twice.end(), again.begin(), again.end());
  EXPECT_EQ(side.Typed, twice);
  EXPECT_NE(run.Err.find("not a card: ;****"), std::string::npos);
  EXPECT_LT(run.Err.size(), 2000u);

  // Nobody types; a stop comes.
  side.Typed.clear();
  readSomeInput = [&](std::chrono::milliseconds) -> std::optional<std::string> {
    if (++calls > 1000) stop = true;
    return std::string();
  };
  const Ran waiting = Virtual({}, "");
  EXPECT_EQ(waiting.Code, 0) << waiting.Err;
  EXPECT_TRUE(side.Typed.empty());
}

TEST(LineSplitterTest, CutsLinesAsTheyComeBoundedAndEndsWithWhatIsLeft) {
  cli::LineSplitter lines;
  bool ended = false;
  lines.Feed("track2\r\n;41");
  EXPECT_EQ(lines.Next(ended), "track2");
  EXPECT_FALSE(lines.Next(ended));
  EXPECT_FALSE(ended);
  lines.Feed(std::string(100'000, '1'));
  lines.Feed("?\n\n");
  const auto longLine = lines.Next(ended);
  ASSERT_TRUE(longLine);
  EXPECT_EQ(longLine->size(), cli::kLongestInputLine);
  EXPECT_EQ(longLine->substr(0, 3), ";41");
  EXPECT_EQ(lines.Next(ended), "");
  lines.Feed("tracks12");
  lines.End();
  EXPECT_EQ(lines.Next(ended), "tracks12");
  EXPECT_FALSE(lines.Next(ended));
  EXPECT_TRUE(ended);
}

// A serial says its limit: the kernel's device names hold no more.
TEST_F(VirtualTest, ASerialTheKernelCannotHoldIsAUsageError) {
  for (const std::string& serial :
       {std::string(33, 'S'), std::string(), std::string("a/b"), std::string("\x1b[2J")}) {
    const Ran run = Virtual({"--serial", serial}, "");
    EXPECT_EQ(run.Code, 2) << serial;
    EXPECT_NE(run.Err.find("1 to 32 printable characters"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find('\x1b'), std::string::npos);
  }
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(Virtual({"--serial", std::string(32, 'S')}, "").Code, 0);
}

// Where no virtual reader can be made, one line says why and what to do; nothing is typed.
TEST_F(VirtualTest, AReaderThatCannotBeMadeIsSaidInOneLine) {
  canMake = false;
  const Ran run = Virtual({}, "track2\n");
  EXPECT_EQ(run.Code, 1);
  EXPECT_EQ(run.Err,
            "stripectl: cannot open /dev/uhid: Permission denied; a virtual reader is made by "
            "root\n");
}

// A keyboard that went away ends the run as a failure.
TEST_F(VirtualTest, AKeyboardThatIsGoneEndsItAsAFailure) {
  side.Gone = true;
  const Ran run = Virtual({"--settings", SettingsFile(kTrack2Settings)}, "track2\n");
  EXPECT_EQ(run.Code, 1);
  EXPECT_NE(run.Err.find("the keyboard that types the card went away"), std::string::npos)
      << run.Err;
}

// swipe types a card as a reader holding the preset or the file would, after the desktop's
// moment to take the new keyboard.
TEST_F(VirtualTest, SwipeTypesACardAsAReaderHoldingTheSettingsWould) {
  const Ran preset = Swipe({"track2", "--preset", "track2"});
  EXPECT_EQ(preset.Code, 0) << preset.Err;
  EXPECT_EQ(side.Typed, Track2Typed());
  EXPECT_EQ(preset.Err,
            "swiping track2 through /dev/hidraw7 in 500 ms\nswiped track2 (30 keystrokes)\n");
  // The desktop's moment, waited in steps short enough for a stop to end it at once.
  EXPECT_EQ(std::accumulate(waited.begin(), waited.end(), std::chrono::milliseconds(0)),
            std::chrono::milliseconds(500));
  EXPECT_TRUE(std::all_of(waited.begin(), waited.end(),
                          [](auto step) { return step <= std::chrono::milliseconds(20); }));
  // A test card by its name, shown as named; a customer's card masked.
  EXPECT_EQ(Swipe({"tracks12", "--preset", "tracks12"}).Err.rfind("swiping tracks12 through", 0),
            0u);
  EXPECT_NE(Swipe({";4111111111111111=25121010000012300000?", "--preset", "track2"})
                .Err.find("swiping ;411111******1111=********************? through"),
            std::string::npos);
  side.Typed.clear();
  const Ran file =
      Swipe({kTrack2, "--settings", SettingsFile(kTrack2Settings), "--delay", "0", "--json"});
  EXPECT_EQ(file.Code, 0) << file.Err;
  EXPECT_EQ(side.Typed, Track2Typed());
  EXPECT_EQ(nlohmann::json::parse(file.Out)["keystrokes"], 30) << file.Out;
}

// What cannot be swiped is said before any keyboard is made: no settings, no card; and a
// keyboard that cannot be made says why.
TEST_F(VirtualTest, WhatCannotBeSwipedIsSaid) {
  const struct {
    std::vector<std::string> Args;
    int Code;
    std::string Said;
  } cases[] = {
      {{"track2"}, 2, "--settings FILE or --preset track2|tracks12"},
      {{"nothing", "--preset", "track2"}, 2, "not a card: nothing"},
      {{"track2", "--preset", "track3"}, 2, "track3 is no test"},
      {{"track2", "--preset", "track2", "--settings", "x.ini"}, 2, "cannot be given together"},
  };
  for (const auto& c : cases) {
    const Ran run = Swipe(c.Args);
    EXPECT_EQ(run.Code, c.Code) << c.Args[0];
    EXPECT_NE(run.Err.find(c.Said), std::string::npos) << run.Err;
  }
  EXPECT_EQ(typists, 0);
  canMake = false;
  const Ran refused = Swipe({"track2", "--preset", "track2"});
  EXPECT_EQ(refused.Code, 1);
  EXPECT_EQ(refused.Err, "stripectl: cannot open /dev/uinput: Permission denied\n");
  EXPECT_TRUE(side.Typed.empty());
}

}  // namespace
}  // namespace stripe
