// stripectl station against fake device trees, with hot-plug events fed by the test.
#include <fstream>
#include <thread>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/station_log.h"
#include "core/sha256.h"
#include "hosts/linux/hidraw_host.h"
#include "tests/cli/cli_fixture.h"
#include "tests/fakes/fake_watcher.h"
#include "tests/fakes/system_files.h"
#include "tests/fakes/unprivileged.h"

namespace stripe {
namespace {

using testing::FakeWatcher;

// Digest of the bytes SetUp writes from WorkedExampleFile(); any change to that content, even a
// line ending, needs a new value here.
constexpr const char* kWorkedExampleSha256 =
    "10b433579f6d65c39db8a93faa9dcb6e32ed564a33350b812f20b18c160b4858";
// The tests below read rows by column position: 1 is the node, 2 the USB path, 3 the serial, 7 the
// programming outcome, 8 the verdicts and 9 the result. A column inserted here shifts all the
// later indexes.
const std::string kHeader =
    "time,node,usb_path,serial,ids,settings_file,settings_sha256,programming,test_verdicts,"
    "result\r\n";

// Takes the bare interface name such as "hidraw1"; the log and the messages show the full path
// that Node() returns.
DeviceEvent Added(const std::string& hid_interface) {
  return {DeviceEvent::Kind::kAdded, hid_interface};
}

// Runs the station with a watcher driven by a script. A test fills the tree and pushes its events
// first, then calls Stripectl, which builds the watcher through makeWatcher; Rows() then reads
// back what was logged.
class StationTest : public StripectlTest {
 protected:
  void SetUp() override {
    // The script gets the same flag that Stripectl passes to the station as Stop, so a run can end
    // without a signal from outside.
    script->StopWhenDrained = &stop;
    makeWatcher = [this] { return std::make_unique<FakeWatcher>(script); };
    file = SettingsFile(testing::WorkedExampleFile());
    log = (folder.path() / "results.csv").string();
  }
  // The CSV's rows without the header, each split at its commas (no field here has one).
  std::vector<std::vector<std::string>> Rows() {
    std::vector<std::vector<std::string>> rows;
    std::istringstream text(testing::ReadFile(log));
    std::string line;
    std::getline(text, line);
    while (std::getline(text, line)) {
      // getline stops at '\n' and leaves the '\r' of the CRLF ending, which would otherwise stick
      // to the last field and make "ok" compare unequal.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::vector<std::string> fields;
      std::istringstream split(line);
      std::string field;
      while (std::getline(split, field, ',')) fields.push_back(field);
      // Splitting with getline yields no field after a final comma: "a,b," gives two fields, and
      // this adds the empty third.
      if (line.back() == ',') fields.emplace_back();
      rows.push_back(fields);
    }
    // Sorting by node lets tests index rows whatever order the readers finish in. The comparison
    // is textual, so "hidraw10" would come before "hidraw2"; the tests here keep to single digits.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a[1] < b[1]; });
    return rows;
  }

  // Shared rather than owned by the watcher, because the test pushes events before the watcher
  // exists and may still push while the run is going on.
  std::shared_ptr<FakeWatcher::Script> script = std::make_shared<FakeWatcher::Script>();
  std::string file;
  std::string log;
};

TEST_F(StationTest, ReadersPresentAtStartAndTwoAddedAtOnce) {
  AddReader(tree, "hidraw0", "hidraw1", "1-1", 8, "event0");
  AddReader(tree, "hidraw2", "hidraw3", "1-2", 65, "event2");
  AddReader(tree, "hidraw4", "hidraw5", "1-3.4", 8, "event4");
  tree.Add({"hidraw6", kOtherUevent, testing::DescriptorWithOutputLength(8)});
  // Only this USB device gets a serial file, so one row must show the number and another must
  // leave the column empty.
  testing::WriteFile(tree.UsbDevicePath("1-2") / "serial", "A1B2C3\n");
  // Readers 2 and 3 are plugged in together after the station started; with them come
  // their keyboards and a device of another vendor.
  for (const char* added : {"hidraw2", "hidraw3", "hidraw4", "hidraw5", "hidraw6"}) {
    script->Push(Added(added));
  }
  const Ran run = Stripectl({"station", file, "--log", log});
  EXPECT_EQ(run.Code, 0) << run.Err;
  for (const char* node : {"hidraw1", "hidraw3", "hidraw5"}) {
    // Each reader is written at its own report length, so the expected bytes differ for the
    // 65-byte one.
    const std::size_t length = std::string(node) == "hidraw3" ? 65 : 8;
    EXPECT_EQ(testing::ReadFile(tree.Node(node)), testing::WorkedExampleReports(length)) << node;
  }
  // hidraw6 does have an 8-byte output report; only its vendor keeps it from being programmed.
  for (const char* keyboard : {"hidraw0", "hidraw2", "hidraw4", "hidraw6"}) {
    EXPECT_EQ(testing::ReadFile(tree.Node(keyboard)), "") << keyboard;
  }
  EXPECT_EQ(testing::ReadFile(log).substr(0, kHeader.size()), kHeader);
  const auto rows = Rows();
  // Five announced interfaces still make three rows: one per reader, with none for its keyboard
  // interface or for the other vendor's device.
  ASSERT_EQ(rows.size(), 3u);
  const std::vector<std::string> usb = {"1-1", "1-2", "1-3.4"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 10u);
    EXPECT_EQ(rows[i][2], usb[i]);
    EXPECT_EQ(rows[i][4], "1209:0501");
    EXPECT_EQ(rows[i][5], "tarjex.ini");
    EXPECT_EQ(rows[i][6], kWorkedExampleSha256);
    EXPECT_EQ(rows[i][7], "ok");
    // Without --test there are no verdicts, and the result rests on the programming alone.
    EXPECT_EQ(rows[i][8], "");
    EXPECT_EQ(rows[i][9], "ok");
    // ISO 8601 with the zone: 2026-12-15T11:40:03+00:00
    EXPECT_EQ(rows[i][0].size(), 25u) << rows[i][0];
    // Ten characters of date precede the 'T'; with eight of time and six of zone offset that makes
    // the 25 checked above.
    EXPECT_EQ(rows[i][0][10], 'T');
  }
  EXPECT_EQ(rows[1][1], Node("hidraw3"));
  EXPECT_EQ(rows[1][3], "A1B2C3");
  EXPECT_EQ(rows[0][3], "") << "no serial number";
  EXPECT_NE(run.Out.find("Station: 3 readers, programmed 3, tested OK 0, failed 0\n"),
            std::string::npos)
      << run.Out;
}

// udev may announce a reader that the station already found at start; by then that reader
// may be done. It is handled once: one programming, one row.
TEST_F(StationTest, ReaderAnnouncedAfterItWasHandledAtStartIsNotHandledAgain) {
  AddReader(tree, "hidraw0", "hidraw1", "1-1", 8, "event0");
  script->HoldUntil = [this] { return std::filesystem::exists(log) && Rows().size() == 1; };
  script->Push(Added("hidraw1"));
  const Ran run = Stripectl({"station", file, "--log", log});
  EXPECT_EQ(run.Code, 0);
  EXPECT_EQ(Rows().size(), 1u);
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw1")), testing::WorkedExampleReports(8));
  EXPECT_NE(run.Out.find("Station: 1 reader, programmed 1"), std::string::npos) << run.Out;
}

// The settings may come from a pipe, read once at start as a file is.
TEST_F(StationTest, TheSettingsMayComeFromStandardInput) {
  AddReader(tree, "hidraw0", "hidraw1", "1-1", 8, "event0");
  const Ran run = Stripectl({"station", "-", "--once", "--log", log}, testing::WorkedExampleFile());
  EXPECT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw1")), testing::WorkedExampleReports(8));
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0][5], "-");
  EXPECT_EQ(Rows()[0][6], kWorkedExampleSha256);
}

// A virtual reader is on no USB port: its record has no port and its unique name as serial.
TEST_F(StationTest, AVirtualReaderIsRecordedByItsUniqueName) {
  tree.Add({"hidraw0",
            testing::VirtualReaderUevent("CVX-7", "virtual/CVX-7/input1"),
            testing::DescriptorWithOutputLength(8),
            NodeKind::kRegularFile,
            "",
            1,
            {},
            {},
            true});
  const Ran run = Stripectl({"station", file, "--once", "--log", log});
  EXPECT_EQ(run.Code, 0) << run.Err;
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0][2], "");
  EXPECT_EQ(Rows()[0][3], "CVX-7");
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw0")), testing::WorkedExampleReports(8));
}

TEST_F(StationTest, NewOnlyLeavesTheReadersAttachedAtStart) {
  AddReader(tree, "hidraw0", "hidraw1", "1-1", 8, "event0");
  AddReader(tree, "hidraw2", "hidraw3", "1-2", 8, "event2");
  // Both readers are in the tree before the run, but only hidraw3 is announced; under --new-only
  // it is the event that gets a reader programmed.
  script->Push(Added("hidraw3"));
  const Ran run = Stripectl({"station", file, "--new-only"});
  EXPECT_EQ(run.Code, 0);
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw1")), "");
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw3")), testing::WorkedExampleReports(8));
}

TEST_F(StationTest, OneFailingReaderStopsNoneOfTheOthers) {
  AddReader(tree, "hidraw0", "hidraw1", "1-1", 8, "event0", NodeKind::kDevFull);
  AddReader(tree, "hidraw2", "hidraw3", "1-2", 8, "event2");
  const Ran run = Stripectl({"station", file, "--log", log});
  EXPECT_EQ(run.Code, 1);
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw3")), testing::WorkedExampleReports(8));
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][7], "Falha na Escrita. Numero permitido de escrita = 8 bytes => ERRO = 28");
  EXPECT_EQ(rows[0][9], "failed");
  EXPECT_EQ(rows[1][9], "ok");
  EXPECT_NE(run.Out.find(Node("hidraw1") + ": failed (Falha na Escrita."), std::string::npos);
  EXPECT_NE(run.Out.find("Station: 2 readers, programmed 1, tested OK 0, failed 1"),
            std::string::npos);
}

TEST_F(StationTest, ReaderThatCannotBeOpenedGetsARowSayingWhy) {
  AddReader(tree, "hidraw0", "hidraw1", "1-1", 8, "event0", NodeKind::kMissing);
  AddReader(tree, "hidraw2", "hidraw3", "1-2", 8, "event2");
  const Ran run = Stripectl({"station", file, "--log", log});
  EXPECT_EQ(run.Code, 1);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  // The interface is listed in sysfs but has no device node, so opening it fails before any report
  // is sent. The result is "not usable" rather than "failed", yet the exit code is 1 all the same.
  EXPECT_EQ(rows[0][7], "cannot be opened: No such file or directory");
  EXPECT_EQ(rows[0][9], "not usable");
  EXPECT_EQ(rows[1][9], "ok");
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw3")), testing::WorkedExampleReports(8));
}

// A technician presses "&Programar" on one reader of the bench while the station runs: the
// station sends it nothing, records it in use, and programs the rest.
TEST_F(StationTest, AReaderAnotherProgramHoldsIsRecordedInUse) {
  AddReader(tree, "hidraw0", "hidraw1", "1-1", 8, "event0");
  AddReader(tree, "hidraw2", "hidraw3", "1-2", 8, "event2");
  HidrawHost configurator(tree.Sys(), tree.Dev());
  const auto held = configurator.Open("hidraw1", OpenPurpose::kProgram).Handle;
  ASSERT_TRUE(held);
  const Ran run = Stripectl({"station", file, "--log", log});
  configurator.Close(*held);
  EXPECT_EQ(run.Code, 1);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][7], "O leitor está sendo programado por outro programa.");
  EXPECT_EQ(rows[0][9], "in use");
  EXPECT_EQ(rows[1][9], "ok");
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw1")), "");
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw3")), testing::WorkedExampleReports(8));
  EXPECT_NE(run.Out.find(Node("hidraw1") +
                         ": in use (O leitor está sendo programado por outro programa.)"),
            std::string::npos)
      << run.Out;
}

TEST_F(StationTest, ReaderUnpluggedMidRunIsReportedAsSuch) {
  AddReader(tree, "hidraw0", "hidraw1", "1-1", 8, "event0");
  // The reader goes away after its third report: its sysfs entry disappears and udev
  // announces the removal.
  struct Unplugging final : Sleeper {
    std::function<void()> unplug;
    int pauses = 0;
    void Sleep(std::chrono::milliseconds) override {
      if (++pauses == 3) unplug();
    }
  };
  makeSleeper = [this] {
    auto sleeper = std::make_unique<Unplugging>();
    sleeper->unplug = [this] {
      std::filesystem::remove(tree.Sys() / "hidraw1");
      script->Push({DeviceEvent::Kind::kRemoved, "hidraw1"});
    };
    return sleeper;
  };
  const Ran run = Stripectl({"station", file, "--log", log});
  EXPECT_EQ(run.Code, 1);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][9], "unplugged");
  EXPECT_NE(run.Out.find(Node("hidraw1") + ": unplugged (gone as it was programmed)\n"),
            std::string::npos)
      << run.Out;
}

// Unplugged while the station waits for its cards: the keyboard's input ends, which is the
// reader going away even before its sysfs entries have; the row says unplugged, and the
// line how far the test came.
TEST_F(StationTest, ReaderUnpluggedWhileItsCardsAreAwaitedIsRecordedUnplugged) {
  AddReader(tree, "hidraw0", "hidraw1", "1-1", 8, "event0");
  testing::WriteFile(tree.EventNode("event0"), KeyEvents(Repeat(kTrack2 + "\r", 2)));
  const Ran run = Stripectl({"station", file, "--test", "track2", "--log", log});
  EXPECT_EQ(run.Code, 1);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][7], "ok");
  EXPECT_EQ(rows[0][8], "OK OK");
  EXPECT_EQ(rows[0][9], "unplugged");
  EXPECT_NE(run.Out.find(Node("hidraw1") + ": unplugged (gone after 2 of 4 cards: OK OK)\n"),
            std::string::npos)
      << run.Out;
}

TEST_F(StationTest, TestsEachReaderOnItsOwnKeyboard) {
  AddReader(tree, "hidraw0", "hidraw1", "1-1", 8, "event0");
  AddReader(tree, "hidraw2", "hidraw3", "1-2", 8, "event2");
  testing::WriteFile(tree.EventNode("event0"), KeyEvents(Repeat(kTrack2 + "\r", 4)));
  // The second card, ";2?", is too short. Since just this reader gets it, lines read from the
  // wrong keyboard would show up as verdicts in the wrong row.
  testing::WriteFile(tree.EventNode("event2"),
                     KeyEvents(kTrack2 + "\r;2?\r" + Repeat(kTrack2 + "\r", 2)));
  const Ran run = Stripectl({"station", file, "--test", "track2", "--log", log});
  EXPECT_EQ(run.Code, 1);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][8], "OK OK OK OK");
  EXPECT_EQ(rows[0][9], "ok");
  EXPECT_EQ(rows[1][8], "OK FALHOU OK OK");
  EXPECT_EQ(rows[1][9], "failed");
  // The test programs the station's file, not the tester's preset.
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw1")), testing::WorkedExampleReports(8));
  EXPECT_NE(run.Out.find(Node("hidraw1") + ": Fim do Teste\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("programmed 2, tested OK 1, failed 1"), std::string::npos);
}

// The station judges what it programmed: a good reader programmed with a file adapted to
// ABNT2 (track 2 starts with the key that types '/' on the US layout) types the test card
// as that file frames it, and passes. A file whose tracks the test cannot read as its lines
// stops the station before anything is programmed, saying why.
TEST_F(StationTest, TheTestJudgesTheCardAsTheStationsFileFramesIt) {
  AddReader(tree, "hidraw0", "hidraw1", "1-1", 8, "event0");
  const std::string adaptedLine = "/" + std::string(27, '2') + "?";
  testing::WriteFile(tree.EventNode("event0"), KeyEvents(Repeat(adaptedLine + "\r", 4)));
  const std::string adapted = SettingsFile(
      "[4]\r\n0=00\r\n1=/\r\n2=00\r\n3=\r\n4=00\r\n5=\r\n"
      "[6]\r\n0=00\r\n1=?\r\n2=00\r\n3=RETURN\r\n4=00\r\n5=\r\n[9]\r\n0=4\r\n");
  const Ran run = Stripectl({"station", adapted, "--test", "track2", "--log", log});
  EXPECT_EQ(run.Code, 0) << run.Out << run.Err;
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][8], "OK OK OK OK");
  EXPECT_EQ(rows[0][9], "ok");

  std::filesystem::remove(log);
  testing::WriteFile(tree.Node("hidraw1"), "");
  const std::string noEnter = SettingsFile(
      "[4]\r\n0=00\r\n1=;\r\n2=00\r\n3=\r\n4=00\r\n5=\r\n"
      "[6]\r\n0=00\r\n1=?\r\n2=00\r\n3=\r\n4=00\r\n5=\r\n[9]\r\n0=4\r\n");
  const Ran refused = Stripectl({"station", noEnter, "--test", "track2", "--log", log});
  EXPECT_EQ(refused.Code, 1);
  EXPECT_EQ(refused.Err,
            "stripectl: " + noEnter +
                " cannot be tested with track2: track 2 is not one line ended by Enter\n");
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw1")), "");
}

// The machine fell behind one reader: the card it was typing is not blamed; the row says
// keystrokes were lost, and the same card swiped again counts.
TEST_F(StationTest, LostKeystrokesAreRecordedNotJudged) {
  AddReader(tree, "hidraw0", "hidraw1", "1-1", 8, "event0");
  testing::KeyEventStream events;
  // The second card is cut in the middle: ";22", then the loss, then "22?". The pauses separate it
  // from the swipes before and after.
  events.Type(kTrack2 + "\r").Pause(2000).Type(";22").Dropped().Type("22?\r");
  for (int card = 0; card < 3; ++card) events.Pause(2000).Type(kTrack2 + "\r");
  testing::WriteFile(tree.EventNode("event0"), events.Bytes());
  const Ran run = Stripectl({"station", file, "--test", "track2", "--log", log});
  EXPECT_EQ(run.Code, 0) << run.Err;
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  // Five entries for a four-card test: the lost swipe is recorded but does not use up one of the
  // four, and the exit code stays 0.
  EXPECT_EQ(rows[0][8], "OK LOST OK OK OK");
  EXPECT_EQ(rows[0][9], "ok");
  EXPECT_NE(run.Err.find(Node("hidraw1") + ": keystrokes were lost (this machine fell behind the "
                                           "reader): swipe that card again\n"),
            std::string::npos)
      << run.Err;
}

TEST_F(StationTest, LogKeepsItsHeaderOnceAcrossRuns) {
  AddReader(tree, "hidraw0", "hidraw1", "1-1", 8, "event0");
  EXPECT_EQ(Stripectl({"station", file, "--log", log, "--once"}).Code, 0);
  // Both runs share this flag and the first may have left it raised; a second run that began with
  // it set could stop before doing its work.
  stop = false;
  EXPECT_EQ(Stripectl({"station", file, "--log", log, "--once"}).Code, 0);
  const std::string text = testing::ReadFile(log);
  EXPECT_EQ(text.find(kHeader), 0u);
  // Searching from offset 1 skips the header at the very start, so a hit would mean that the
  // second run wrote it again.
  EXPECT_EQ(text.find(kHeader, 1), std::string::npos);
  EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(StationTest, BadFileStopsBeforeAnythingIsProgrammed) {
  AddReader(tree, "hidraw0", "hidraw1", "1-1", 8, "event0");
  const Ran run = Stripectl({"station", SettingsFile("[2]\r\n0=x\r\n"), "--log", log});
  EXPECT_EQ(run.Code, 1);
  EXPECT_EQ(run.Err, "stripectl: Invalid variant type conversion.\n");
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw1")), "");
  EXPECT_FALSE(std::filesystem::exists(log));
}

// Stopped while a reader waits for its card: after the grace period it is abandoned, and
// its row says so.
TEST_F(StationTest, StopAbandonsAReaderStillWaitingForItsCard) {
  AddReader(tree, "hidraw0", "hidraw1", "1-1", 8, "event0");
  ASSERT_EQ(::mkfifo(tree.EventNode("event0").c_str(), 0600), 0);
  // A writer that never writes keeps the reading waiting until the station has returned.
  std::atomic<bool> release{false};
  std::jthread keyboard([&] {
    std::ofstream hold(tree.EventNode("event0"));
    release.wait(false);
  });
  std::ostringstream out, err;
  std::istringstream in;
  cli::CliContext context{out, err, in};
  context.MakeSleeper = makeSleeper;
  HidrawHost host(tree.Sys(), tree.Dev());
  cli::Console console(out, err, false);
  cli::Session session{context, host, console, testing::SystemFiles()};
  cli::StationOptions options;
  options.File = file;
  options.Test = "track2";
  options.Log = log;
  options.Grace = std::chrono::milliseconds(50);
  FakeWatcher watcher(script);
  EXPECT_EQ(cli::RunStation(session, options, watcher, stop).Code(), 1);
  release = true;
  release.notify_all();
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][7], "ok");
  EXPECT_EQ(rows[0][9], "abandoned");
  EXPECT_NE(err.str().find("abandoned, still running when the station stopped"), std::string::npos);
}

// A USB serial is whatever the device was made to say: a formula, a terminal's escapes, a line
// of /etc/passwd. It reaches the record, the terminal and JSON as inert text.
TEST_F(StationTest, AHostileSerialIsRecordedAsInertText) {
  const std::string serials[] = {"=HYPERLINK(\"http://evil.example\",\"ok\")", "+SUM(1,2)",
                                 "@SUM(1+1)", "\x1b]0;pwned\a\x1b[2J",
                                 "x\nevil::0:0:pwned:/root:/bin/sh\n"
                                 "more"};
  for (std::size_t i = 0; i < std::size(serials); ++i) {
    const std::string usb = "1-" + std::to_string(i + 1);
    AddReader(tree, "hidraw" + std::to_string(2 * i), "hidraw" + std::to_string(2 * i + 1), usb, 8,
              "event" + std::to_string(i));
    testing::WriteFile(tree.UsbDevicePath(usb) / "serial", serials[i]);
  }
  for (const bool json : {false, true}) {
    std::filesystem::remove(log);
    std::vector<std::string> args = {"station", file, "--log", log};
    if (json) args.push_back("--json");
    const Ran run = Stripectl(args);
    EXPECT_EQ(run.Code, 0) << run.Err;
    const std::string csv = testing::ReadFile(log);
    for (const std::string& shown : {run.Out, run.Err, csv}) {
      EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
      EXPECT_EQ(shown.find('\a'), std::string::npos) << shown;
    }
    // One header and one row per reader: no line break of a serial's own.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + std::ssize(serials)) << csv;
    EXPECT_EQ(csv.find("\nevil"), std::string::npos);
    EXPECT_NE(csv.find(",\"'=HYPERLINK(\"\"http://evil.example\"\",\"\"ok\"\")\","),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find(",\"'+SUM(1,2)\","), std::string::npos) << csv;
    EXPECT_NE(csv.find(",'@SUM(1+1),"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",\\x1b]0;pwned\\x07\\x1b[2J,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",x\\x0aevil::0:0:pwned:/root:/bin/sh\\x0amore,"), std::string::npos) << csv;
    if (json) {
      std::istringstream lines(run.Out);
      for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
      }
    }
  }
}

// The log is written only where its writer meant: root running the bench with a log in a
// user's folder appends to no file that user's link names (/etc/passwd), creates none that a
// dangling link names (/etc/profile.d/…), and never waits on a FIFO.
TEST_F(StationTest, ALogThatIsNoPlainFileOfTheUsersIsRefusedBeforeAnythingIsProgrammed) {
  AddReader(tree, "hidraw0", "hidraw1", "1-1", 8, "event0");
  testing::TempDir elsewhere;
  const auto victim = elsewhere.path() / "passwd";
  testing::WriteFile(victim, "root:x:0:0:root:/root:/bin/bash\n");
  const auto fifo = folder.path() / "fifo.csv";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto device = folder.path() / "device.csv";
  std::filesystem::create_symlink("/dev/null", device);
  struct Case {
    std::string Log;
    std::string Said;
  };
  std::vector<Case> cases = {
      {fifo.string(), "it is not a regular file (a FIFO, a device or a folder)"},
      {"/dev/null", "it is not a regular file (a FIFO, a device or a folder)"},
      {device.string(), "it is not a regular file (a FIFO, a device or a folder)"},
  };
  testing::TempDir home;
  if (::geteuid() == 0) {
    // Another user's folder, and that user's links in it.
    const auto planted = home.path() / "results.csv";
    const auto dangling = home.path() / "new.csv";
    std::filesystem::create_symlink(victim, planted);
    std::filesystem::create_symlink(elsewhere.path() / "profile.sh", dangling);
    testing::GiveToUnprivileged(home.path());
    cases.push_back({planted.string(), "it is a link that another user made"});
    cases.push_back({dangling.string(), "it is a link that another user made"});
  }
  for (const Case& c : cases) {
    const Ran run = Stripectl({"station", file, "--log", c.Log});
    EXPECT_EQ(run.Code, 1) << c.Log;
    EXPECT_NE(run.Err.find("cannot open " + c.Log + " for appending: " + c.Said), std::string::npos)
        << run.Err;
    EXPECT_EQ(testing::ReadFile(tree.Node("hidraw1")), "") << c.Log;
  }
  EXPECT_EQ(testing::ReadFile(victim), "root:x:0:0:root:/root:/bin/bash\n");
  EXPECT_FALSE(std::filesystem::exists(elsewhere.path() / "profile.sh"));
  // A link of one's own is one's choice, and is followed.
  const auto own = folder.path() / "own.csv";
  std::filesystem::create_symlink(elsewhere.path() / "kept.csv", own);
  const Ran run = Stripectl({"station", file, "--once", "--log", own.string()});
  EXPECT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(testing::ReadFile(elsewhere.path() / "kept.csv").substr(0, kHeader.size()), kHeader);
}

// A row that cannot be written whole (the disk is full, a file size limit) leaves nothing of
// itself: the record ends on a whole row and the next row starts a line of its own. The
// station says the row is missing and exits with a failure.
TEST_F(StationTest, ARowThatCannotBeWrittenIsCutBackAndTheStationFails) {
  AddReader(tree, "hidraw0", "hidraw1", "1-1", 8, "event0");
  testing::WriteFile(log, kHeader);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Room for the header and a few bytes of the row.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{kHeader.size() + 3, kHeader.size() + 3};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const Ran run = Stripectl({"station", file, "--once", "--log", log});
    const bool said =
        run.Err.find("cannot write to " + log + ": File too large") != std::string::npos &&
        run.Err.find("1 row is missing from " + log) != std::string::npos;
    ::_exit(run.Code == 1 && said ? 0 : 10 + run.Code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(testing::ReadFile(log), kHeader);
  // Programmed all the same: the reader is fine, its record is not.
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw1")), testing::WorkedExampleReports(8));
}

TEST(StationLogTest, DigestsAsSha256) {
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace stripe
