// stripectl --json: every command speaks it, objects keep their keys in the documented order
// with the format's version first, and a failure is an object on stdout too.
#include <nlohmann/json.hpp>

#include "tests/cli/cli_fixture.h"
#include "tests/fakes/fake_watcher.h"

namespace stripe {
namespace {

using Json = nlohmann::ordered_json;

std::vector<Json> Lines(const std::string& out) {
  std::vector<Json> lines;
  std::istringstream text(out);
  std::string line;
  while (std::getline(text, line)) lines.push_back(Json::parse(line));
  return lines;
}

std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

class JsonTest : public StripectlTest {
 protected:
  void SetUp() override {
    AddReader(tree, "hidraw1", "hidraw2", "1-2", 8, "event1");
    file = SettingsFile(testing::WorkedExampleFile());
  }
  std::string file;
};

// The commands that give one object: its keys, in order.
TEST_F(JsonTest, EveryCommandGivesObjectsWithTheVersionFirstAndKeysInTheirOrder) {
  const struct {
    std::vector<std::string> Args;
    std::vector<std::string> Keys;
  } cases[] = {
      {{"list", "--json"}, {"version", "readers"}},
      {{"reports", file, "--json"}, {"version", "length", "reports"}},
      {{"preview", file, "--layout", "us", "--json"},
       {"version", "layout", "layout_source", "layouts_first_of", "adapted_for", "cards",
        "differs"}},
      {{"adapt", file, "--layout", "us", "--json"},
       {"version", "layout", "layout_source", "layouts_first_of", "parts", "changed", "all_right",
        "advice", "output", "preview"}},
  };
  for (const auto& c : cases) {
    const Ran run = Stripectl(c.Args);
    EXPECT_EQ(run.Code, 0) << c.Args[0] << run.Err;
    EXPECT_EQ(Keys(Json::parse(run.Out)), c.Keys) << c.Args[0];
  }
  const Json reports = Json::parse(Stripectl({"reports", file, "--json"}).Out);
  EXPECT_EQ(reports["length"], 8);
  ASSERT_EQ(reports["reports"].size(), 9u);
  // Slot 4 (track 2's start) of the worked example, as its report line reads.
  EXPECT_EQ(reports["reports"][3], Stripectl({"reports", file}).Out.substr(24 * 3, 23));
  EXPECT_EQ(Keys(Json::parse(Stripectl({"preview", file, "--json"}).Out)["cards"][0]),
            (std::vector<std::string>{"card", "tracks", "differs", "advice", "data_advice"}));
}

// program, one object per reader: the one programmed and the one that failed.
TEST_F(JsonTest, ProgramGivesALinePerReader) {
  AddReader(tree, "hidraw3", "hidraw4", "1-3", 8, "event3", NodeKind::kDevFull);
  const Ran run = Stripectl({"program", file, "--all", "--json"});
  EXPECT_EQ(run.Code, 1);
  const auto lines = Lines(run.Out);
  ASSERT_EQ(lines.size(), 2u) << run.Out;
  EXPECT_EQ(lines[0].dump(), Json({{"version", 2},
                                   {"event", "programmed"},
                                   {"node", Node("hidraw2")},
                                   {"programmed", true},
                                   {"in_use", false},
                                   {"message", "Programação OK"}})
                                 .dump());
  EXPECT_EQ(lines[1]["node"], Node("hidraw4"));
  EXPECT_EQ(lines[1]["programmed"], false);
  EXPECT_FALSE(lines[1]["message"].get<std::string>().empty());
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw2")), testing::WorkedExampleReports(8));
}

// test, one object per event: what the memo says, each line typed (masked), each verdict, and
// the result.
TEST_F(JsonTest, TestGivesALinePerEventAndTheResult) {
  const std::string card = ";4111111111111111=25121010000012300000?";
  const Ran run =
      Stripectl({"test", "track2", "--stdin", "--json"}, card + "\n" + kTrack2 + "\n" + kTrack2);
  EXPECT_EQ(run.Code, 1);
  std::vector<std::string> events;
  for (const Json& line : Lines(run.Out)) {
    EXPECT_EQ(Keys(line)[0], "version");
    const std::string event = line["event"];
    events.push_back(event + " " +
                     (event == "said"      ? line["text"].get<std::string>()
                      : event == "typed"   ? line["line"].get<std::string>()
                      : event == "verdict" ? line["verdict"].get<std::string>()
                                           : line.dump()));
  }
  EXPECT_EQ(events,
            (std::vector<std::string>{
                "said Programando Trilha 2...", "said Programação OK", "said Passe o Cartão...",
                "typed ;411111******1111=********************?", "said FALHOU", "verdict FALHOU",
                "typed " + kTrack2, "said OK", "verdict OK",
                R"(result {"version":2,"event":"result","passed":false,"verdicts":["FALHOU","OK"],)"
                R"("message":"the input ended after 2 of 4 cards"})"}));
}

// station, one object per reader (its record's fields) and the summary.
TEST_F(JsonTest, StationGivesALinePerReaderAndTheSummary) {
  auto script = std::make_shared<testing::FakeWatcher::Script>();
  script->StopWhenDrained = &stop;
  makeWatcher = [script] { return std::make_unique<testing::FakeWatcher>(script); };
  const Ran run = Stripectl({"station", file, "--once", "--json"});
  EXPECT_EQ(run.Code, 0) << run.Err;
  const auto lines = Lines(run.Out);
  ASSERT_EQ(lines.size(), 2u) << run.Out;
  EXPECT_EQ(Keys(lines[0]),
            (std::vector<std::string>{"version", "event", "time", "node", "usb_path", "serial",
                                      "ids", "settings_file", "settings_sha256", "programming",
                                      "test_verdicts", "result"}));
  EXPECT_EQ(lines[0]["node"], Node("hidraw2"));
  EXPECT_EQ(lines[0]["result"], "ok");
  EXPECT_EQ(lines[1].dump(), R"({"version":2,"event":"summary","readers":1,"programmed":1,)"
                             R"("tested_ok":0,"failed":0,"rows_lost":0})");
}

// A failure before any result is an object on stdout, with the exit code stripectl exits
// with and what stderr says; the human line stays on stderr.
TEST_F(JsonTest, AFailureIsAnObjectOnStdout) {
  const std::string missing = (folder.path() / "nenhum.ini").string();
  const struct {
    std::vector<std::string> Args;
    int Code;
    std::string Message;
  } cases[] = {
      {{"preview", missing, "--json"}, 1, "Arquivo: " + missing + " não encontrado."},
      {{"program", missing, "--json"}, 1, "Arquivo: " + missing + " não encontrado."},
      {{"reports", file, "--length", "3", "--json"},
       2,
       "--length: 3 is no report length: a report needs 8 to 65535 bytes (see stripectl "
       "--help)"},
      {{"bogus", "--json"},
       2,
       "no command named bogus (commands: list, reports, program, test, preview, adapt, "
       "station, swipe) (see stripectl --help)"},
  };
  makeWatcher = [] { return std::unique_ptr<DeviceWatcher>(); };
  for (const auto& c : cases) {
    const Ran run = Stripectl(c.Args);
    EXPECT_EQ(run.Code, c.Code) << c.Args[0];
    EXPECT_EQ(
        run.Out,
        Json({{"version", 2}, {"error", {{"code", c.Code}, {"message", c.Message}}}}).dump() + "\n")
        << c.Args[0];
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
  }
}

}  // namespace
}  // namespace stripe
