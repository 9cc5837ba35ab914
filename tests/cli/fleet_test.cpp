// The chain's readers kept at the site's settings file: sync programs each reader whose
// record is not the site file and records it, inventory says what each was programmed with.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/cli/cli_fixture.h"
#include "tests/fakes/fake_watcher.h"

namespace stripe {
namespace {

using Json = nlohmann::json;

// Two readers, each a USB device of its own with a serial; the records' folder made, as the
// package makes it.
class FleetTest : public StripectlTest {
 protected:
  void SetUp() override {
    tree.Add({"hidraw1", kReaderUevent, testing::BootKeyboardDescriptor(), NodeKind::kRegularFile,
              "1-2", 0, "event1", "CVX-0001"});
    tree.Add({"hidraw2", kReaderUevent, testing::DescriptorWithOutputLength(8),
              NodeKind::kRegularFile, "1-2", 1, std::nullopt, "CVX-0001"});
    tree.Add({"hidraw3", kReaderUevent, testing::BootKeyboardDescriptor(), NodeKind::kRegularFile,
              "1-3", 0, "event3"});
    tree.Add({"hidraw4", kReaderUevent, testing::DescriptorWithOutputLength(8),
              NodeKind::kRegularFile, "1-3", 1});
    std::filesystem::create_directories(folder.path() / "state");
    Site(testing::WorkedExampleFile() + "[site]\r\ntag=2027-01\r\n");
  }

  void Site(const std::string& content) { testing::WriteFile(folder.path() / "site.ini", content); }
  std::string Records() const {
    return testing::ReadFile(folder.path() / "state" / "readers.json");
  }
  void Unprogram() {
    for (const char* node : {"hidraw2", "hidraw4"}) testing::WriteFile(tree.Node(node), "");
  }
  // Runs `service` as the service manager would, told of `arrivals` in turn and stopped once
  // they are all told; what it logged.
  std::string Serve(std::deque<DeviceEvent> arrivals) {
    auto script = std::make_shared<testing::FakeWatcher::Script>();
    script->Events = std::move(arrivals);
    std::atomic<bool> stopped{false};
    script->StopWhenDrained = &stopped;
    std::ostringstream log;
    runAsService = [&](const ServiceBody& body, std::string&) {
      testing::FakeWatcher watcher(script);
      ServiceLink link{watcher, stopped, log};
      return std::optional<int>(body(link));
    };
    const Ran run = Stripectl({"service"});
    EXPECT_EQ(run.Code, 0) << run.Err << run.Out;
    EXPECT_EQ(run.Out + run.Err, "") << "a service says it all to the system's log";
    return log.str();
  }
  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }
  // Each line of JSON output, parsed.
  static std::vector<Json> Lines(const std::string& out) {
    std::vector<Json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }
  // The state inventory gives each attached reader, by its key.
  std::map<std::string, std::string> States() {
    const Ran run = Stripectl({"inventory", "--json"});
    EXPECT_EQ(run.Code, 0) << run.Err << run.Out;
    std::map<std::string, std::string> states;
    const Json inventory = Json::parse(run.Out);
    for (const Json& reader : inventory["readers"]) {
      states[reader["key"].get<std::string>()] = reader["state"].get<std::string>();
    }
    return states;
  }
};

TEST_F(FleetTest, SyncProgramsEachReaderOnceAndASecondRunChangesNothing) {
  EXPECT_EQ(States(), (std::map<std::string, std::string>{{"serial:CVX-0001", "unknown"},
                                                          {"usb:1-3", "unknown"}}));
  const Ran first = Stripectl({"sync", "--json"});
  EXPECT_EQ(first.Code, 4) << first.Err;
  const auto lines = Lines(first.Out);
  ASSERT_EQ(lines.size(), 3u) << first.Out;
  EXPECT_EQ(lines[0]["action"], "programmed");
  EXPECT_EQ(lines[0]["tag"], "2027-01");
  EXPECT_EQ(lines[2]["result"], "changed");
  for (const char* node : {"hidraw2", "hidraw4"}) {
    EXPECT_EQ(testing::ReadFile(tree.Node(node)), testing::WorkedExampleReports(8)) << node;
  }
  const Json records = Json::parse(Records());
  ASSERT_EQ(records["readers"].size(), 2u);
  EXPECT_EQ(records["readers"][0]["key"], "serial:CVX-0001");
  EXPECT_EQ(records["readers"][0]["by"], "sync");
  EXPECT_EQ(records["readers"][0]["result"], "programmed");
  EXPECT_EQ(States(), (std::map<std::string, std::string>{{"serial:CVX-0001", "current"},
                                                          {"usb:1-3", "current"}}));
  // A second run finds them at the site file: nothing is sent.
  Unprogram();
  const Ran second = Stripectl({"sync", "--json"});
  EXPECT_EQ(second.Code, 0) << second.Err;
  EXPECT_EQ(Lines(second.Out).back()["result"], "ok");
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw2")), "");
}

// Plugged in again, a reader may have been programmed on another till since its record here:
// the unit's sync programs it whatever the record says.
TEST_F(FleetTest, AReaderJustPluggedInIsProgrammedWhateverItsRecord) {
  ASSERT_EQ(Stripectl({"sync"}).Code, 4);
  Unprogram();
  const Ran plugged = Stripectl({"sync", "--device", Node("hidraw2"), "--plugged"});
  EXPECT_EQ(plugged.Code, 4) << plugged.Err;
  EXPECT_NE(plugged.Out.find("current, programmed"), std::string::npos) << plugged.Out;
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw2")), testing::WorkedExampleReports(8));
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw4")), "") << "only the reader plugged in";
}

TEST_F(FleetTest, CheckProgramsNothingAndSaysWhatSyncWould) {
  const Ran check = Stripectl({"sync", "--check"});
  EXPECT_EQ(check.Code, 4) << check.Err;
  EXPECT_NE(check.Out.find(Node("hidraw2") + ": usb 1-2, serial CVX-0001: unknown, would program; "
                                             "site.ini sha256 "),
            std::string::npos)
      << check.Out;
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw2")), "");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "state" / "readers.json"));
}

TEST_F(FleetTest, ANewSiteFileMakesTheReadersOtherAndSyncBringsThemBack) {
  ASSERT_EQ(Stripectl({"sync"}).Code, 4);
  Site(testing::WorkedExampleFile() + "[site]\r\ntag=2027-02\r\n");
  EXPECT_EQ(States(), (std::map<std::string, std::string>{{"serial:CVX-0001", "other"},
                                                          {"usb:1-3", "other"}}));
  EXPECT_EQ(Stripectl({"sync", "--check"}).Code, 4);
  Unprogram();
  EXPECT_EQ(Stripectl({"sync"}).Code, 4);
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw4")), testing::WorkedExampleReports(8));
  EXPECT_EQ(Stripectl({"sync"}).Code, 0);
  EXPECT_EQ(Json::parse(Records())["readers"][1]["tag"], "2027-02");
}

// No site file: nothing to bring them to, said; a site file that cannot be used is refused
// and nothing is programmed, never zeros.
TEST_F(FleetTest, WithoutAUsableSiteFileNothingIsProgrammed) {
  std::filesystem::remove(folder.path() / "site.ini");
  const Ran none = Stripectl({"sync"});
  EXPECT_EQ(none.Code, 1);
  EXPECT_NE(none.Err.find("there is no site settings file"), std::string::npos) << none.Err;
  const Json inventory = Json::parse(Stripectl({"inventory", "--json"}).Out);
  EXPECT_TRUE(inventory["site"].is_null());
  Site("<html>502 Bad Gateway</html>\n");
  const Ran empty = Stripectl({"sync"});
  EXPECT_EQ(empty.Code, 1);
  EXPECT_NE(empty.Err.find("holds no settings"), std::string::npos) << empty.Err;
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw2")), "");
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw4")), "");
}

// A records file cut short is said by the inventory, and the next programming replaces it.
TEST_F(FleetTest, ADamagedRecordsFileIsSaidAndReplaced) {
  testing::WriteFile(folder.path() / "state" / "readers.json", "{\"version\": 1, \"readers\": [");
  const Ran inventory = Stripectl({"inventory"});
  EXPECT_EQ(inventory.Code, 0);
  EXPECT_NE(inventory.Err.find("holds no records as written"), std::string::npos) << inventory.Err;
  EXPECT_EQ(Stripectl({"sync"}).Code, 4);
  EXPECT_EQ(Json::parse(Records())["readers"].size(), 2u);
}

// A reader another program is programming (a technician's window) is left and said, never
// fought over; its record stays as it was.
TEST_F(FleetTest, AReaderInUseIsLeftAndSaid) {
  HidrawHost other(tree.Sys(), tree.Dev());
  const auto held = other.Open("hidraw2", OpenPurpose::kProgram).Handle;
  ASSERT_TRUE(held);
  const Ran run = Stripectl({"sync", "--json"});
  EXPECT_EQ(run.Code, 1);
  EXPECT_EQ(Lines(run.Out)[0]["action"], "in use");
  EXPECT_EQ(Json::parse(Records())["readers"].size(), 1u);
  EXPECT_EQ(States().at("serial:CVX-0001"), "unknown");
  other.Close(*held);
}

// program and the station record what they programmed too, the site file's tag with it.
TEST_F(FleetTest, ProgramRecordsWhatItProgrammed) {
  testing::WriteFile(folder.path() / "outro.ini", testing::WorkedExampleFile());
  ASSERT_EQ(Stripectl({"program", (folder.path() / "outro.ini").string(), "--all"}).Code, 0);
  const Json records = Json::parse(Records());
  ASSERT_EQ(records["readers"].size(), 2u);
  EXPECT_EQ(records["readers"][0]["by"], "program");
  EXPECT_EQ(records["readers"][0]["settings_file"], "outro.ini");
  EXPECT_EQ(records["readers"][0]["tag"], "");
  // Other bytes than the site file's: "other", whatever the settings they give.
  EXPECT_EQ(States().at("usb:1-3"), "other");
  // The site file's own bytes, programmed by hand: its tag recorded, and "current".
  ASSERT_EQ(
      Stripectl({"program", (folder.path() / "site.ini").string(), "--device", Node("hidraw4")})
          .Code,
      0);
  EXPECT_EQ(Json::parse(Records())["readers"][1]["tag"], "2027-01");
  EXPECT_EQ(States().at("usb:1-3"), "current");
}

// A test programs its preset, which no shop types with: the reader is recorded so and is
// "other" until sync brings it back.
TEST_F(FleetTest, ATestLeavesTheReaderOtherUntilSyncBringsItBack) {
  ASSERT_EQ(Stripectl({"sync"}).Code, 4);
  EXPECT_EQ(States().at("serial:CVX-0001"), "current");
  const std::string card = kTrack2 + "\n";
  const Ran test = Stripectl({"test", "track2", "--device", Node("hidraw2"), "--stdin"},
                             card + card + card + card);
  EXPECT_EQ(test.Code, 0) << test.Err << test.Out;
  const Json records = Json::parse(Records());
  bool found = false;
  for (const Json& record : records["readers"]) {
    if (record["key"] != "serial:CVX-0001") continue;
    found = true;
    EXPECT_EQ(record["by"], "test");
    EXPECT_EQ(record["settings_file"], "track2");
    EXPECT_EQ(record["result"], "programmed");
    EXPECT_EQ(record["tag"], "");
  }
  EXPECT_TRUE(found) << records.dump();
  EXPECT_EQ(States().at("serial:CVX-0001"), "other");
  EXPECT_EQ(States().at("usb:1-3"), "current");
  EXPECT_EQ(Stripectl({"sync"}).Code, 4);
  EXPECT_EQ(States().at("serial:CVX-0001"), "current");
}

// The Windows service, through the seam its service manager fills: the readers attached when
// it starts, then each reader that arrives, programmed with the site file, one line each in
// the log; an interface that is no reader's programming interface, or one gone, is let be.
TEST_F(FleetTest, TheServiceProgramsEachReaderThatArrives) {
  using Kind = DeviceEvent::Kind;
  const std::string log = Serve({{Kind::kAdded, "hidraw1"},
                                 {Kind::kAdded, "hidraw2"},
                                 {Kind::kRemoved, "hidraw4"},
                                 {Kind::kAdded, "hidraw9"}});
  const std::string programmed = ", programmed; site.ini sha256 ";
  EXPECT_EQ(Count(log, Node("hidraw2") + ": usb 1-2, serial CVX-0001: "), 2u) << log;
  EXPECT_EQ(Count(log, Node("hidraw4") + ": usb 1-3, serial -: "), 1u) << log;
  EXPECT_EQ(Count(log, programmed), 3u) << log;
  EXPECT_EQ(Count(log, "\n"), 3u) << "one line per reader, no progress: " << log;
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw2")), testing::WorkedExampleReports(8));
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw4")), testing::WorkedExampleReports(8));
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw1")), "") << "the reader's keyboard";
  EXPECT_EQ(Json::parse(Records())["readers"][0]["by"], "sync");
}

// No site file where the service runs: each reader's reason logged, nothing programmed, and
// the service serves on.
TEST_F(FleetTest, TheServiceWithoutASiteFileLogsWhyAndProgramsNothing) {
  std::filesystem::remove(folder.path() / "site.ini");
  const std::string log = Serve({{DeviceEvent::Kind::kAdded, "hidraw2"}});
  EXPECT_EQ(Count(log, "stripectl: there is no site settings file"), 3u) << log;
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw2")), "");
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw4")), "");
}

}  // namespace
}  // namespace stripe
