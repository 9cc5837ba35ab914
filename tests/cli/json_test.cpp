// stripectl --json: every command speaks it, objects keep their keys in the documented order
// with the format's version first, and a failure is an object on stdout too.
#include <nlohmann/json.hpp>

#include "tests/cli/cli_fixture.h"
#include "tests/fakes/fake_watcher.h"

namespace stripe {
namespace {

using Json = nlohmann::ordered_json;

// Each line is parsed on its own, and parse throws on one that isn't a complete JSON value, a
// blank line included. Plain text slipping into stdout therefore fails the test that calls this.
std::vector<Json> Lines(const std::string& out) {
  std::vector<Json> lines;
  std::istringstream text(out);
  std::string line;
  while (std::getline(text, line)) lines.push_back(Json::parse(line));
  return lines;
}

// Gives the keys in the order they were printed, which holds only because Json is ordered_json:
// nlohmann's default json sorts its keys, and the order checks would then prove nothing.
std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

class JsonTest : public StripectlTest {
 protected:
  void SetUp() override {
    // The tests below expect results under hidraw2, the second node given here, and a report
    // length of 8.
    AddReader(tree, "hidraw1", "hidraw2", "1-2", 8, "event1");
    file = SettingsFile(testing::WorkedExampleFile());
  }
  // Path of the worked example's settings file, passed to the commands as an argument.
  std::string file;
};

// The commands that give one object: its keys, in order.
TEST_F(JsonTest, EveryCommandGivesObjectsWithTheVersionFirstAndKeysInTheirOrder) {
  // Args[0] is the command's name and labels a failed check. Keys is compared as a whole list, so
  // a missing, extra or moved key fails.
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
    // Parsing the whole of stdout at once also proves there is a single object: anything but
    // whitespace after it makes parse throw.
    EXPECT_EQ(Keys(Json::parse(run.Out)), c.Keys) << c.Args[0];
  }
  const Json reports = Json::parse(Stripectl({"reports", file, "--json"}).Out);
  EXPECT_EQ(reports["length"], 8);
  // Asserted, not just expected, because indexing a const array past its end is undefined. The
  // text form compared next has lines of 23 characters and a newline, so 24 * 3 = 72 is where the
  // fourth line starts, the one for index 3.
  ASSERT_EQ(reports["reports"].size(), 9u);
  // Slot 4 (track 2's start) of the worked example, as its report line reads.
  EXPECT_EQ(reports["reports"][3], Stripectl({"reports", file}).Out.substr(24 * 3, 23));
  // Keys sees one level only, so the objects nested in "cards" need their own check.
  EXPECT_EQ(Keys(Json::parse(Stripectl({"preview", file, "--json"}).Out)["cards"][0]),
            (std::vector<std::string>{"card", "tracks", "differs", "advice", "data_advice"}));
}

// program, one object per reader: the one programmed and the one that failed.
TEST_F(JsonTest, ProgramGivesALinePerReader) {
  // A second reader whose programming fails, beside the one from SetUp that works: the run is a
  // partial success and must still exit 1.
  AddReader(tree, "hidraw3", "hidraw4", "1-3", 8, "event3", NodeKind::kDevFull);
  const Ran run = Stripectl({"program", file, "--all", "--json"});
  EXPECT_EQ(run.Code, 1);
  const auto lines = Lines(run.Out);
  // Two readers and the closing error object. The indexes below rely on this count.
  ASSERT_EQ(lines.size(), 3u) << run.Out;
  // Comparing the dumped text pins key order, value types and the absence of other keys in one
  // check.
  EXPECT_EQ(lines[0].dump(), Json({{"version", 3},
                                   {"event", "programmed"},
                                   {"node", Node("hidraw2")},
                                   {"programmed", true},
                                   {"in_use", false},
                                   {"message", "Programação OK"}})
                                 .dump());
  // For the failed reader only the presence of a message is required, not its wording.
  EXPECT_EQ(lines[1]["node"], Node("hidraw4"));
  EXPECT_EQ(lines[1]["programmed"], false);
  EXPECT_FALSE(lines[1]["message"].get<std::string>().empty());
  // The command's failure last, counting the readers it did not program.
  EXPECT_EQ(lines[2].dump(), R"({"version":3,"error":{"code":1,"message":)"
                             R"("1 of 2 readers were not programmed","advice":null}})");
  EXPECT_EQ(run.Err.find("not programmed"), std::string::npos) << run.Err;
  // The failure of one reader must not cut short the other: hidraw2 holds the full set of 8-byte
  // reports.
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw2")), testing::WorkedExampleReports(8));
}

// test, one object per event: what the memo says, each line typed (masked), each verdict, and
// the result.
TEST_F(JsonTest, TestGivesALinePerEventAndTheResult) {
  const std::string card = ";4111111111111111=25121010000012300000?";
  // Three cards go in, but the last has no newline. The events expected below show two typed lines
  // and "2 of 4 cards", so an unfinished line does not count as a card.
  const Ran run =
      Stripectl({"test", "track2", "--stdin", "--json"}, card + "\n" + kTrack2 + "\n" + kTrack2);
  EXPECT_EQ(run.Code, 1);
  std::vector<std::string> events;
  // Each object is reduced to "event text", so the whole run can be compared as one ordered list.
  for (const Json& line : Lines(run.Out)) {
    EXPECT_EQ(Keys(line)[0], "version");
    // The error object has no "event" key, and reading a missing key of a const object is
    // undefined, hence the contains check first.
    const std::string event = line.contains("error") ? "error" : line["event"];
    // Events without a branch of their own, such as the result, are dumped whole, which pins their
    // keys as well.
    events.push_back(event + " " +
                     (event == "said"      ? line["text"].get<std::string>()
                      : event == "typed"   ? line["line"].get<std::string>()
                      : event == "verdict" ? line["verdict"].get<std::string>()
                      : event == "error"   ? line["error"].dump()
                                           : line.dump()));
  }
  EXPECT_EQ(
      events,
      (std::vector<std::string>{
          "said Programando Trilha 2...", "said Programação OK", "said Passe o Cartão...",
          "typed ;411111******1111=********************?", "said FALHOU", "verdict FALHOU",
          "typed " + kTrack2, "said OK", "verdict OK",
          R"(result {"version":3,"event":"result","passed":false,"verdicts":["FALHOU","OK"]})",
          R"(error {"code":1,"message":"the input ended after 2 of 4 cards","advice":null})"}));
}

// station, one object per reader (its record's fields) and the summary.
TEST_F(JsonTest, StationGivesALinePerReaderAndTheSummary) {
  auto script = std::make_shared<testing::FakeWatcher::Script>();
  script->StopWhenDrained = &stop;
  // The lambda holds its own shared_ptr, so the script stays alive for as long as makeWatcher
  // does, and each watcher made shares it.
  makeWatcher = [script] { return std::make_unique<testing::FakeWatcher>(script); };
  const Ran run = Stripectl({"station", file, "--once", "--json"});
  EXPECT_EQ(run.Code, 0) << run.Err;
  const auto lines = Lines(run.Out);
  ASSERT_EQ(lines.size(), 2u) << run.Out;
  // Only the keys are compared in full, since values such as the time change from run to run.
  EXPECT_EQ(Keys(lines[0]),
            (std::vector<std::string>{"version", "event", "time", "node", "usb_path", "serial",
                                      "ids", "settings_file", "settings_sha256", "programming",
                                      "test_verdicts", "result"}));
  EXPECT_EQ(lines[0]["node"], Node("hidraw2"));
  EXPECT_EQ(lines[0]["result"], "ok");
  // tested_ok is 0 though the reader went well, because the command was run without --test.
  EXPECT_EQ(lines[1].dump(), R"({"version":3,"event":"summary","readers":1,"programmed":1,)"
                             R"("tested_ok":0,"failed":0,"rows_lost":0})");
}

// Every failure is said once, the same way for every command: with --json, the error object
// as stdout's last line and nothing of it on stderr; without, one line on stderr, the
// program's name first, and nothing of it on stdout.
TEST_F(JsonTest, EveryFailureIsSaidOnceOneWay) {
  const std::string missing = (folder.path() / "nenhum.ini").string();
  // The parent folder does not exist, so opening the output for writing fails with the system's
  // "No such file or directory".
  const std::string noFolder = (folder.path() / "nenhuma" / "saida.ini").string();
  // In the cases below, this advice goes with exit code 2, a wrong command line; those with code 1
  // have none.
  const std::string help = "see stripectl --help";
  const struct {
    std::vector<std::string> Args;
    int Code;
    std::string Message;
    // Empty means no advice: null in the JSON, and no parentheses on stderr.
    std::string Advice;
    bool NoReader = false;
  } cases[] = {
      {{"preview", missing}, 1, "Arquivo: " + missing + " não encontrado.", ""},
      {{"program", missing}, 1, "Arquivo: " + missing + " não encontrado.", ""},
      {{"reports", file, "--length", "3"},
       2,
       "--length: 3 is no report length: a report needs 8 to 65535 bytes",
       help},
      {{"bogus"},
       2,
       "no command named bogus (commands: list, reports, program, test, preview, adapt, "
       "station, swipe, inventory, sync, web)",
       help},
      {{"--bogus", "list"},
       2,
       "no option named --bogus before a command (commands: list, reports, program, test, "
       "preview, adapt, station, swipe, inventory, sync, web)",
       help},
      {{"program", file, "--bogus"},
       2,
       "not expected here: --bogus (program takes: --help, --device, --all, --json)",
       help},
      {{"program", file}, 1, "Dispositivo Não Encontrado", "", true},
      {{"program", file, "--all"}, 1, "Dispositivo Não Encontrado", "", true},
      {{"test", "track2"}, 1, "Dispositivo Não Encontrado", "", true},
      {{"list"}, 1, "Dispositivo Não Encontrado", "", true},
      {{"adapt", file, "--layout", "us", "--output", noFolder},
       1,
       "cannot write " + noFolder + ": No such file or directory",
       ""},
  };
  makeWatcher = [] { return std::unique_ptr<DeviceWatcher>(); };
  for (const auto& c : cases) {
    // The reader unplugged: its entries gone from sysfs.
    if (c.NoReader) {
      // The entries are not put back, so every case after the first with NoReader also runs
      // without a reader. A new case that needs one must come before it.
      std::filesystem::remove_all(tree.Sys());
      std::filesystem::create_directories(tree.Sys());
    }
    for (const bool json : {false, true}) {
      // A copy, so that --json does not stay in the case. It goes last, even after a command line
      // that is refused, and must still decide the form of the error.
      std::vector<std::string> args = c.Args;
      if (json) args.push_back("--json");
      const Ran run = Stripectl(args);
      EXPECT_EQ(run.Code, c.Code) << args[0];
      if (json) {
        // Starting at size - 2 skips the final newline and finds the one before the last line: in
        // "a\nb\n" the search starts at 2, finds 1, and the line is "b\n". With a single line
        // nothing is found and all of stdout is taken.
        const auto last = run.Out.rfind('\n', run.Out.size() - 2);
        const std::string line = run.Out.substr(last == std::string::npos ? 0 : last + 1);
        EXPECT_EQ(line, Json({{"version", 3},
                              {"error",
                               {{"code", c.Code},
                                {"message", c.Message},
                                {"advice", c.Advice.empty() ? Json() : Json(c.Advice)}}}})
                                .dump() +
                            "\n")
            << args[0];
        EXPECT_EQ(run.Err.find(c.Message), std::string::npos) << run.Err;
      } else {
        const std::string said =
            "stripectl: " + c.Message + (c.Advice.empty() ? "" : " (" + c.Advice + ")") + "\n";
        // Only the end of stderr is compared, as other lines may come before. The min keeps the
        // subtraction from wrapping when stderr is shorter than the expected text: with 10
        // characters against 30 it starts at 0, and the check fails showing what was printed.
        EXPECT_EQ(run.Err.substr(run.Err.size() - std::min(run.Err.size(), said.size())), said)
            << run.Err;
        EXPECT_EQ(run.Out.find(c.Message), std::string::npos) << run.Out;
      }
    }
  }
}

}  // namespace
}  // namespace stripe
