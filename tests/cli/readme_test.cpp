// The README shows what stripectl prints: every "$ stripectl …" of its examples is run against
// the readers the example speaks of (a fake tree laid out as a real reader's), and what it
// prints on stdout must be what the README shows under it ("…" stands for lines left out),
// with the exit status of a following "$ echo $?". A change of output fails here until the
// README follows.
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/sha256.h"
#include "hosts/linux/hidraw_host.h"
#include "tests/cli/cli_fixture.h"
#include "tests/fakes/fake_watcher.h"

namespace stripe {
namespace {

struct Example {
  std::string Line;   // as the README writes it, without "$ " (and without "echo '…' | ")
  std::string Input;  // what "echo '…' |" gives it on standard input
  std::vector<std::string> Shown;
  std::optional<int> Status;
};

// The examples of the README's blocks, in order.
std::vector<Example> ReadmeExamples() {
  std::ifstream readme(STRIPE_SOURCE_DIR "/README.md");
  std::vector<Example> examples;
  bool inBlock = false;
  bool statusNext = false;
  Example* current = nullptr;
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("```", 0) == 0) {
      inBlock = !inBlock;
      current = nullptr;
      continue;
    }
    if (!inBlock) continue;
    if (line.rfind("$ ", 0) == 0) {
      statusNext = line == "$ echo $?";
      if (statusNext) continue;
      current = nullptr;
      if (line.rfind("$ stripectl ", 0) == 0)
        current = &examples.emplace_back(Example{line.substr(2)});
      // A card kept out of the command line: echo 'CARD' | stripectl … -
      if (const std::size_t pipe = line.find("' | stripectl ");
          line.rfind("$ echo '", 0) == 0 && pipe != std::string::npos) {
        const std::size_t from = std::string("$ echo '").size();
        current = &examples.emplace_back(
            Example{line.substr(pipe + 4), line.substr(from, pipe - from) + "\n"});
      }
      continue;
    }
    if (statusNext && !examples.empty()) {
      examples.back().Status = std::stoi(line);
      statusNext = false;
    } else if (current && line != "^C") {  // ^C: the terminal's echo of the key
      current->Shown.push_back(line);
    }
  }
  return examples;
}

// The words of a command line as the shell gives them: blanks split, single quotes keep;
// "2>/dev/null" only keeps stderr out of what is shown.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool any = false;
  for (const char c : line) {
    if (c == '\'') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any && word != "2>/dev/null") words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any && word != "2>/dev/null") words.push_back(word);
  return words;
}

// Shown lines against printed ones: "…" stands for one line or more.
bool Matches(const std::vector<std::string>& shown, std::size_t s,
             const std::vector<std::string>& printed, std::size_t p) {
  if (s == shown.size()) return p == printed.size();
  if (shown[s] == "…") {
    for (std::size_t next = p + 1; next <= printed.size(); ++next) {
      if (Matches(shown, s + 1, printed, next)) return true;
    }
    return false;
  }
  return p < printed.size() && shown[s] == printed[p] && Matches(shown, s + 1, printed, p + 1);
}

// A station's readers are handled side by side: each reader's lines keep their order, the
// readers' among themselves do not. Compared reader by reader, the summary last.
std::vector<std::string> ByReader(const std::vector<std::string>& lines) {
  // Each line with its reader's node ("…" goes with the line before it); the summary, of no
  // reader, after them all.
  std::vector<std::pair<std::string, std::string>> keyed;
  for (const std::string& line : lines) {
    std::string node = line.rfind("/dev/", 0) == 0     ? line.substr(0, line.find(':'))
                       : line == "…" && !keyed.empty() ? keyed.back().first
                                                       : std::string("~");
    keyed.emplace_back(std::move(node), line);
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> sorted;
  for (auto& [node, line] : keyed) sorted.push_back(std::move(line));
  return sorted;
}

class ReadmeTest : public StripectlTest {
 protected:
  // The readers each example speaks of: a reader's keyboard interface and its programming
  // interface, with the keyboard typing four good test cards.
  void ReaderAt(const std::string& keyboard, const std::string& programming, std::uint16_t length,
                const std::string& event) {
    AddReader(tree, keyboard, programming, "1-" + keyboard.substr(6), length, event);
    testing::WriteFile(tree.EventNode(event), KeyEvents(Repeat(kTrack2 + "\r", 4)));
  }

  // Lays out what the example's command line finds; false for one this test does not know.
  bool SetUpFor(const std::string& line) {
    if (line.rfind("stripectl list", 0) == 0) {
      ReaderAt("hidraw4", "hidraw5", 9, "event4");
    } else if (line.rfind("stripectl program", 0) == 0 || line.rfind("stripectl station", 0) == 0) {
      ReaderAt("hidraw4", "hidraw5", 8, "event4");
      ReaderAt("hidraw8", "hidraw9", 8, "event8");
      // Another program (the configurator, say) programs the reader at hidraw9 meanwhile.
      holder = std::make_unique<HidrawHost>(tree.Sys(), tree.Dev());
      held = holder->Open("hidraw9", OpenPurpose::kProgram).Handle;
      if (line.rfind("stripectl station", 0) == 0) {
        script->StopWhenDrained = &stop;
        makeWatcher = [this] { return std::make_unique<testing::FakeWatcher>(script); };
      }
    } else if (line.rfind("stripectl test", 0) == 0) {
      ReaderAt("hidraw4", "hidraw5", 8, "event4");
    } else if (line.rfind("stripectl inventory", 0) == 0 || line.rfind("stripectl sync", 0) == 0) {
      // A shop's machine: the site file IT put there, its reader programmed with it this
      // morning, and another reader programmed with the bench's file last month.
      ReaderAt("hidraw2", "hidraw3", 8, "event2");
      const std::string site = testing::WorkedExampleFile() + "[site]\r\ntag=2027-01\r\n";
      testing::WriteFile(folder.path() / "site.ini", site);
      std::filesystem::create_directories(folder.path() / "state");
      const auto record = [](const std::string& key, const std::string& path,
                             const std::string& file, const std::string& sha,
                             const std::string& time, const std::string& by) {
        return nlohmann::json{{"key", key},
                              {"serial", ""},
                              {"usb_path", path},
                              {"node", ""},
                              {"settings_file", file},
                              {"settings_sha256", sha},
                              {"tag", ""},
                              {"time", time},
                              {"by", by},
                              {"result", "programmed"}};
      };
      testing::WriteFile(folder.path() / "state" / "readers.json",
                         nlohmann::json{{"version", 1},
                                        {"readers",
                                         {record("usb:1-2", "1-2", "site.ini", Sha256Hex(site),
                                                 "2027-01-04T09:12:30-03:00", "sync"),
                                          record("usb:1-4", "1-4", "tarjex.ini",
                                                 Sha256Hex(testing::WorkedExampleFile()),
                                                 "2026-12-20T16:02:11-03:00", "program")}}}
                             .dump());
    } else if (line.rfind("stripectl reports", 0) != 0 && line.rfind("stripectl preview", 0) != 0 &&
               line.rfind("stripectl adapt", 0) != 0) {
      return false;
    }
    return true;
  }

  void TearDown() override {
    if (held) holder->Close(*held);
  }

  std::unique_ptr<HidrawHost> holder;
  std::optional<DeviceHandle> held;
  std::shared_ptr<testing::FakeWatcher::Script> script =
      std::make_shared<testing::FakeWatcher::Script>();
};

TEST(ReadmeExamplesTest, TheReadmeHasExamplesOfEveryCommand) {
  std::set<std::string> commands;
  for (const Example& example : ReadmeExamples()) commands.insert(Words(example.Line).at(1));
  EXPECT_EQ(commands, (std::set<std::string>{"adapt", "inventory", "list", "preview", "program",
                                             "reports", "station", "sync", "test"}));
}

// One fixture per example: each runs against its own readers.
class ReadmeExampleTest : public ReadmeTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ReadmeExampleTest, PrintsWhatTheReadmeShows) {
  const Example example = ReadmeExamples().at(GetParam());
  ASSERT_TRUE(SetUpFor(example.Line)) << "no readers laid out for: " << example.Line;
  std::vector<std::string> args = Words(example.Line);
  args.erase(args.begin());
  const std::string file = SettingsFile(testing::WorkedExampleFile());
  for (std::string& arg : args) {
    if (arg == "tarjex.ini") arg = file;
    if (arg == "results.csv") arg = (folder.path() / "results.csv").string();
  }
  const Ran ran = Stripectl(args, example.Input);
  // The fake tree's nodes, where the README shows the system's.
  std::string out = ran.Out;
  const std::string dev = tree.Dev().string();
  for (std::size_t at; (at = out.find(dev)) != std::string::npos;)
    out.replace(at, dev.size(), "/dev");
  std::vector<std::string> printed;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) printed.push_back(line);
  std::vector<std::string> shown = example.Shown;
  if (args.front() == "station") {
    printed = ByReader(printed);
    shown = ByReader(shown);
  }
  std::string said;
  for (const std::string& line : printed) said += line + "\n";
  EXPECT_TRUE(Matches(shown, 0, printed, 0)) << example.Line << " printed:\n" << said;
  if (example.Status) {
    EXPECT_EQ(ran.Code, *example.Status) << example.Line << "\n" << ran.Err;
  }
}

INSTANTIATE_TEST_SUITE_P(Readme, ReadmeExampleTest,
                         ::testing::Range(std::size_t{0}, ReadmeExamples().size()));

}  // namespace
}  // namespace stripe
