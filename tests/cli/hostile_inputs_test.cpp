// One table of what an attacker, or a slip, hands the command line, over every command, with
// --json and without: a FIFO, /dev/zero or a folder where a file goes, a link another user
// planted, a name that is not UTF-8, an empty or a binary standard input, a card of 10 000
// characters or with a terminal's escapes, a device whose serial is a formula or escapes, a
// full disk. Each row runs in a child process of its own (a crash or a hang is the row's
// failure, not the suite's) and must end within 2 s, with no raw control byte on stdout or
// stderr, valid JSON where JSON was asked for, nothing written outside the test's folder,
// no "OK" on a failure, and the exit code the manual gives. A new command adds its rows here.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <nlohmann/json.hpp>
#include <set>

#include "cli/command_table.h"
#include "core/system_console.h"
#include "tests/cli/cli_fixture.h"
#include "tests/fakes/fake_watcher.h"
#include "tests/fakes/unprivileged.h"

namespace stripe {
namespace {

using namespace std::chrono_literals;

enum class Input {
  kFifo,
  kDevZero,
  kFolder,
  kPlantedLink,
  kNotUtf8Name,
  kMissingEscapedName,
  kEmptyStdin,
  kBinaryStdin,
  kLongCard,
  kEscapesInCard,
  kNotACard,
  kHostileDevice,
  kFullDisk,
};

const char* InputName(Input input) {
  switch (input) {
    case Input::kFifo:
      return "Fifo";
    case Input::kDevZero:
      return "DevZero";
    case Input::kFolder:
      return "Folder";
    case Input::kPlantedLink:
      return "PlantedLink";
    case Input::kNotUtf8Name:
      return "NotUtf8Name";
    case Input::kMissingEscapedName:
      return "MissingEscapedName";
    case Input::kEmptyStdin:
      return "EmptyStdin";
    case Input::kBinaryStdin:
      return "BinaryStdin";
    case Input::kLongCard:
      return "LongCard";
    case Input::kEscapesInCard:
      return "EscapesInCard";
    case Input::kNotACard:
      return "NotACard";
    case Input::kHostileDevice:
      return "HostileDevice";
    case Input::kFullDisk:
      return "FullDisk";
  }
  return "";
}

// Words in a row's arguments that the fixture turns into the row's own paths and texts.
constexpr const char* kHostileFile = "@FILE";      // the input, where a file is read
constexpr const char* kHostileOutput = "@OUTPUT";  // the input, where a file is written
constexpr const char* kGoodFile = "@SETTINGS";     // a good settings file
constexpr const char* kCard = "@CARD";             // the input, where a card goes

struct Row {
  std::string Command;
  Input Given;
  std::vector<std::string> Args;
  // What standard input holds; for kLongCard and kEscapesInCard, the card's line.
  std::string Stdin;
  std::set<int> Codes;  // the exit codes the manual gives for this
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << row.Command << " with " << InputName(row.Given);
}

const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe\x1b[2J", 20);
const std::string kLongCardLine = ";" + std::string(10'000, '4') + "1?";
const std::string kEscapedCardLine = ";4111111111111111=2512?\x1b]0;pwned\a\x1b[2J";
// Sentinels and a length a card has, characters no track holds.
const std::string kNotACardLine = "%B4111111111111111^SILVA^2512?;4111111111111111^2512?";

// The table: every command, and where each input reaches it.
std::vector<Row> Rows() {
  using I = Input;
  const std::set<int> failed{1}, usage{2}, done{0}, changed{4};
  std::vector<Row> rows = {
      // list: only the devices' own strings reach it.
      {"list", I::kHostileDevice, {"list"}, "", done},
      // reports: a file read to be shown.
      {"reports", I::kFifo, {"reports", kHostileFile}, "", {0, 1}},
      {"reports", I::kDevZero, {"reports", kHostileFile}, "", failed},
      {"reports", I::kFolder, {"reports", kHostileFile}, "", usage},
      {"reports", I::kPlantedLink, {"reports", kHostileFile}, "", done},
      {"reports", I::kNotUtf8Name, {"reports", kHostileFile}, "", done},
      {"reports", I::kMissingEscapedName, {"reports", kHostileFile}, "", failed},
      {"reports", I::kEmptyStdin, {"reports", "-"}, "", done},
      {"reports", I::kBinaryStdin, {"reports", "-"}, kPng, done},
      // program: a file read to be programmed, and the devices' strings.
      {"program", I::kFifo, {"program", kHostileFile}, "", failed},
      {"program", I::kDevZero, {"program", kHostileFile}, "", failed},
      {"program", I::kFolder, {"program", kHostileFile}, "", usage},
      {"program", I::kPlantedLink, {"program", kHostileFile}, "", failed},
      {"program", I::kNotUtf8Name, {"program", kHostileFile}, "", done},
      {"program", I::kMissingEscapedName, {"program", kHostileFile}, "", failed},
      {"program",
       I::kMissingEscapedName,
       {"program", kGoodFile, "--device", kHostileFile},
       "",
       usage},
      {"program", I::kEmptyStdin, {"program", "-"}, "", failed},
      {"program", I::kBinaryStdin, {"program", "-", "--all"}, kPng, failed},
      {"program", I::kHostileDevice, {"program", kGoodFile, "--all"}, "", done},
      {"program", I::kEmptyStdin, {"program", kGoodFile, "--device", ""}, "", usage},
      // test: the lines typed, from standard input.
      {"test", I::kLongCard, {"test", "track2", "--stdin"}, kLongCardLine, failed},
      {"test", I::kEscapesInCard, {"test", "track2", "--stdin"}, kEscapedCardLine, failed},
      {"test", I::kNotACard, {"test", "track2", "--stdin"}, kNotACardLine, failed},
      {"test", I::kBinaryStdin, {"test", "track2", "--stdin"}, kPng, failed},
      {"test", I::kEmptyStdin, {"test", "track2", "--stdin"}, "", failed},
      {"test", I::kHostileDevice, {"test", "track2", "--stdin"}, "", failed},
      {"test", I::kMissingEscapedName, {"test", "track2", "--device", kHostileFile}, "", usage},
      // preview: a file read to be shown, and a card.
      {"preview", I::kFifo, {"preview", kHostileFile, "--layout", "us"}, "", done},
      {"preview", I::kDevZero, {"preview", kHostileFile, "--layout", "us"}, "", failed},
      {"preview", I::kFolder, {"preview", kHostileFile, "--layout", "us"}, "", usage},
      {"preview", I::kNotUtf8Name, {"preview", kHostileFile, "--layout", "us"}, "", done},
      {"preview", I::kMissingEscapedName, {"preview", kHostileFile, "--layout", "us"}, "", failed},
      {"preview", I::kBinaryStdin, {"preview", "-", "--layout", "us"}, kPng, done},
      {"preview", I::kLongCard, {"preview", "--layout", "us", "--card", kCard}, "", usage},
      {"preview", I::kLongCard, {"preview", "--layout", "us", "--card", "-"}, kLongCardLine, usage},
      {"preview", I::kEscapesInCard, {"preview", "--layout", "us", "--card", kCard}, "", usage},
      {"preview", I::kEmptyStdin, {"preview", "--layout", "us", "--card", "-"}, "", usage},
      {"preview", I::kNotACard, {"preview", "--layout", "us", "--card", kCard}, "", usage},
      // adapt: a file read, and a file written.
      {"adapt", I::kDevZero, {"adapt", kHostileFile, "--layout", "us"}, "", failed},
      {"adapt", I::kNotUtf8Name, {"adapt", kHostileFile, "--layout", "us"}, "", done},
      {"adapt", I::kMissingEscapedName, {"adapt", kHostileFile, "--layout", "us"}, "", failed},
      {"adapt", I::kBinaryStdin, {"adapt", "-", "--layout", "us"}, kPng, done},
      {"adapt",
       I::kFifo,
       {"adapt", kGoodFile, "--layout", "br", "--output", kHostileOutput},
       "",
       failed},
      {"adapt",
       I::kDevZero,
       {"adapt", kGoodFile, "--layout", "br", "--output", kHostileOutput},
       "",
       failed},
      {"adapt",
       I::kFolder,
       {"adapt", kGoodFile, "--layout", "br", "--output", kHostileOutput},
       "",
       usage},
      {"adapt",
       I::kPlantedLink,
       {"adapt", kGoodFile, "--layout", "br", "--output", kHostileOutput},
       "",
       failed},
      {"adapt",
       I::kNotUtf8Name,
       {"adapt", kGoodFile, "--layout", "br", "--output", kHostileOutput},
       "",
       {0, 3}},
      {"adapt",
       I::kFullDisk,
       {"adapt", kGoodFile, "--layout", "br", "--output", kHostileOutput},
       "",
       failed},
      // station: a file read to be programmed, a record written, and the devices' strings.
      {"station", I::kFifo, {"station", kHostileFile}, "", failed},
      {"station", I::kDevZero, {"station", kHostileFile}, "", failed},
      {"station", I::kFolder, {"station", kHostileFile}, "", usage},
      {"station", I::kNotUtf8Name, {"station", kHostileFile, "--log", kHostileOutput}, "", done},
      {"station", I::kMissingEscapedName, {"station", kHostileFile}, "", failed},
      {"station", I::kEmptyStdin, {"station", "-"}, "", failed},
      {"station", I::kBinaryStdin, {"station", "-"}, kPng, failed},
      {"station", I::kFifo, {"station", kGoodFile, "--log", kHostileOutput}, "", failed},
      {"station", I::kDevZero, {"station", kGoodFile, "--log", kHostileOutput}, "", failed},
      {"station", I::kFolder, {"station", kGoodFile, "--log", kHostileOutput}, "", usage},
      {"station", I::kPlantedLink, {"station", kGoodFile, "--log", kHostileOutput}, "", failed},
      {"station", I::kHostileDevice, {"station", kGoodFile, "--log", kHostileOutput}, "", done},
      {"station", I::kFullDisk, {"station", kGoodFile, "--log", kHostileOutput}, "", failed},
      // virtual: a file read to be held, and the cards of its input.
      {"virtual", I::kFifo, {"virtual", "--settings", kHostileFile}, "", failed},
      {"virtual", I::kDevZero, {"virtual", "--settings", kHostileFile}, "", failed},
      {"virtual", I::kFolder, {"virtual", "--settings", kHostileFile}, "", usage},
      {"virtual", I::kNotUtf8Name, {"virtual", "--settings", kHostileFile}, "track2\n", done},
      {"virtual", I::kMissingEscapedName, {"virtual", "--settings", kHostileFile}, "", failed},
      {"virtual", I::kLongCard, {"virtual"}, kLongCardLine + "\n", done},
      {"virtual", I::kEscapesInCard, {"virtual"}, kEscapedCardLine + "\n", done},
      {"virtual", I::kBinaryStdin, {"virtual"}, kPng, done},
      {"virtual", I::kNotACard, {"virtual"}, kNotACardLine + "\n", done},
      {"virtual", I::kEmptyStdin, {"virtual"}, "", done},
      {"virtual", I::kHostileDevice, {"virtual", "--serial", "=HYPERLINK(\"x\")"}, "", done},
      {"virtual", I::kHostileDevice, {"virtual", "--serial", "\x1b[2J"}, "", usage},
      // swipe: a file read to be held, and a card.
      {"swipe", I::kFifo, {"swipe", "track2", "--settings", kHostileFile}, "", failed},
      {"swipe", I::kDevZero, {"swipe", "track2", "--settings", kHostileFile}, "", failed},
      {"swipe", I::kFolder, {"swipe", "track2", "--settings", kHostileFile}, "", usage},
      {"swipe", I::kNotUtf8Name, {"swipe", "track2", "--settings", kHostileFile}, "", done},
      {"swipe",
       I::kMissingEscapedName,
       {"swipe", "track2", "--settings", kHostileFile},
       "",
       failed},
      {"swipe", I::kEmptyStdin, {"swipe", "track2", "--settings", "-"}, "", failed},
      {"swipe", I::kBinaryStdin, {"swipe", "-", "--preset", "track2"}, kPng, usage},
      {"swipe", I::kLongCard, {"swipe", kCard, "--preset", "track2"}, "", usage},
      {"swipe", I::kLongCard, {"swipe", "-", "--preset", "track2"}, kLongCardLine, usage},
      {"swipe", I::kEscapesInCard, {"swipe", kCard, "--preset", "track2"}, "", usage},
      {"swipe", I::kNotACard, {"swipe", kCard, "--preset", "track2"}, "", usage},
      {"swipe", I::kNotACard, {"swipe", "-", "--preset", "track2"}, kNotACardLine, usage},
      // inventory and sync: the site's settings file IT put there, the records, and the
      // devices' strings (see FleetOf).
      {"inventory", I::kHostileDevice, {"inventory"}, "", done},
      {"inventory", I::kFifo, {"inventory"}, "", failed},
      {"inventory", I::kDevZero, {"inventory"}, "", failed},
      {"inventory", I::kFolder, {"inventory"}, "", failed},
      {"inventory", I::kBinaryStdin, {"inventory"}, "", failed},
      {"sync", I::kHostileDevice, {"sync"}, "", changed},
      {"sync", I::kFifo, {"sync"}, "", failed},
      {"sync", I::kDevZero, {"sync"}, "", failed},
      {"sync", I::kFolder, {"sync"}, "", failed},
      {"sync", I::kPlantedLink, {"sync"}, "", failed},
      {"sync", I::kBinaryStdin, {"sync"}, "", failed},
      {"sync", I::kFullDisk, {"sync"}, "", failed},
      // service: as sync, each reader attached when it starts, its lines in the system's
      // log (stdout here); a reader it cannot bring to the site file is logged, and it serves
      // on.
      {"service", I::kHostileDevice, {"service"}, "", done},
      {"service", I::kFifo, {"service"}, "", done},
      {"service", I::kDevZero, {"service"}, "", done},
      {"service", I::kFolder, {"service"}, "", done},
      {"service", I::kPlantedLink, {"service"}, "", done},
      {"service", I::kBinaryStdin, {"service"}, "", done},
      {"service", I::kFullDisk, {"service"}, "", done},
      // web: the folder it serves, and its port; what it would serve is never reached (a
      // row that served would run on).
      {"web", I::kFifo, {"web", "--port", "0", "--from", kHostileFile}, "", usage},
      {"web", I::kDevZero, {"web", "--port", "0", "--from", kHostileFile}, "", usage},
      {"web", I::kFolder, {"web", "--port", "0", "--from", kHostileFile}, "", failed},
      {"web", I::kPlantedLink, {"web", "--port", "0", "--from", kHostileFile}, "", usage},
      {"web", I::kNotUtf8Name, {"web", "--port", "0", "--from", kHostileFile}, "", usage},
      {"web", I::kMissingEscapedName, {"web", "--port", "0", "--from", kHostileFile}, "", usage},
      {"web", I::kBinaryStdin, {"web", "--port", "65536"}, kPng, usage},
      {"web", I::kNotACard, {"web", "--port", "-1"}, "", usage},
  };
  std::vector<Row> both;
  for (const Row& row : rows) {
    both.push_back(row);
    Row json = row;
    json.Args.push_back("--json");
    both.push_back(json);
  }
  return both;
}

// The side of a reader that a virtual reader or a swipe types through.
struct QuietSide final : ReaderDeviceSide {
  std::optional<std::vector<std::uint8_t>> NextReport(std::chrono::milliseconds) override {
    return std::nullopt;
  }
  bool Type(const KeyboardReport&) override { return true; }
  std::string Where() const override { return "/dev/hidraw9"; }
};

struct Outcome {
  bool Ended = false;   // within the limit
  bool Exited = false;  // rather than killed by a signal
  int Code = -1;
  std::string Out;
  std::string Err;
};

class HostileInputTest : public StripectlTest, public ::testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    AddReader(tree, "hidraw0", "hidraw1", "1-1", 8, "event0");
    good = SettingsFile(testing::WorkedExampleFile());
    victim = elsewhere.path() / "passwd";
    testing::WriteFile(victim, "root:x:0:0:root:/root:/bin/bash\n");
  }

  // The row's input made real, in the test's folder (a planted link in a folder of another
  // user's, when the tests run as root): the path it takes.
  std::string Made(Input input, bool written) {
    const auto path = folder.path() / (written ? "out.csv" : "in.ini");
    switch (input) {
      case Input::kFifo:
        ::mkfifo(path.c_str(), 0600);
        return path.string();
      case Input::kDevZero:
        // Read, a device without end; written, one that keeps nothing and says so never.
        return written ? "/dev/null" : "/dev/zero";
      case Input::kFolder:
        std::filesystem::create_directory(path);
        return path.string();
      case Input::kPlantedLink: {
        const auto link = others.path() / path.filename();
        std::filesystem::create_symlink(victim, link);
        testing::GiveToUnprivileged(others.path());
        return link.string();
      }
      case Input::kNotUtf8Name: {
        const auto named = folder.path() / "Configura\xe7\xe3o\x1b]0;x\a.ini";
        if (!written) testing::WriteFile(named, testing::WorkedExampleFile());
        return named.string();
      }
      case Input::kMissingEscapedName:
        return (folder.path() / "\x1b]0;pwned\a\x1b[2J\xff.ini").string();
      case Input::kFullDisk:
        if (written) testing::WriteFile(path, "");
        return path.string();
      default:
        return path.string();
    }
  }

  // Device strings as a hostile device gives them: a USB serial with a formula, escapes and
  // a line of /etc/passwd; a virtual reader whose unique name does the same.
  void MakeDevicesHostile() {
    testing::WriteFile(tree.UsbDevicePath("1-1") / "serial",
                       "=HYPERLINK(\"http://x\")\x1b]0;pwned\a\nevil::0:0::/root:/bin/sh\n");
    tree.Add({"hidraw2", testing::VirtualReaderUevent("@SUM(1+1)\x1b[2J\xff", "x/input0"),
              testing::BootKeyboardDescriptor()});
    tree.Add({"hidraw3", testing::VirtualReaderUevent("@SUM(1+1)\x1b[2J\xff", "x/input1"),
              testing::DescriptorWithOutputLength(8)});
  }

  // Where the row's site file and records are: for inventory and sync, the input as the site
  // file (a good one where the input is the devices' or the disk's) and records kept; for
  // the others, none.
  FleetPlaces FleetOf(const Row& row) {
    const auto records = folder.path() / "state" / "readers.json";
    if (row.Command != "inventory" && row.Command != "sync" && row.Command != "service") {
      return {folder.path() / "no-site.ini", records};
    }
    std::filesystem::create_directories(records.parent_path());
    if (row.Given == Input::kHostileDevice || row.Given == Input::kFullDisk) return {good, records};
    if (row.Given == Input::kBinaryStdin) {
      testing::WriteFile(folder.path() / "site.ini", kPng);
      return {folder.path() / "site.ini", records};
    }
    return {Made(row.Given, false), records};
  }

  // Runs the row in a child process, as stripectl's main runs it, against the fake tree:
  // what it printed and how it ended, or that it did not end within the limit.
  Outcome RunIsolated(const std::vector<std::string>& args, const std::string& input, bool fullDisk,
                      const FleetPlaces& fleet) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    const pid_t child = ::fork();
    if (child < 0) return {};
    if (child == 0) {
      ::close(pipeFds[0]);
      PrepareConsole();
      if (fullDisk) {
        const rlimit limit{120, 120};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      std::ostringstream out, err;
      std::istringstream in(input);
      cli::CliContext context{out, err, in};
      context.MakeHost = [this] { return std::make_unique<HidrawHost>(tree.Sys(), tree.Dev()); };
      context.MakeSleeper = [] { return std::make_unique<NoPause>(); };
      context.MakeWatcher = [this] { return std::make_unique<testing::FakeWatcher>(script); };
      context.MakeVirtualReader = [](const std::string&, std::string&) {
        return std::make_unique<QuietSide>();
      };
      context.MakeTypist = [](std::string&) { return std::make_unique<QuietSide>(); };
      context.Stop = &stop;
      context.Fleet = fleet;
      context.RunAsService = [this, &out](const ServiceBody& body, std::string&) {
        testing::FakeWatcher arrivals(script);
        ServiceLink link{arrivals, stop, out};
        return std::optional<int>(body(link));
      };
      script->StopWhenDrained = &stop;
      const int code = cli::RunStripectl(args, context);
      const std::string said = std::to_string(out.str().size()) + "\n" + out.str() + err.str();
      std::size_t done = 0;
      while (done < said.size()) {
        const ssize_t wrote = ::write(pipeFds[1], said.data() + done, said.size() - done);
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
      }
      ::_exit(code);
    }
    ::close(pipeFds[1]);
    std::string said;
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    bool open = true;
    while (open && std::chrono::steady_clock::now() < deadline) {
      pollfd waiting{pipeFds[0], POLLIN, 0};
      if (::poll(&waiting, 1, 50) <= 0) continue;
      char chunk[65536];
      const ssize_t got = ::read(pipeFds[0], chunk, sizeof chunk);
      if (got > 0) said.append(chunk, static_cast<std::size_t>(got));
      open = got > 0;
    }
    ::close(pipeFds[0]);
    Outcome outcome;
    outcome.Ended = !open;
    if (!outcome.Ended) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome.Exited = WIFEXITED(status);
    outcome.Code = outcome.Exited ? WEXITSTATUS(status) : -1;
    const std::size_t newline = said.find('\n');
    if (newline != std::string::npos) {
      const std::size_t outSize = std::stoul(said.substr(0, newline));
      outcome.Out = said.substr(newline + 1, outSize);
      outcome.Err = said.substr(newline + 1 + outSize);
    }
    return outcome;
  }

  std::string good;
  std::filesystem::path victim;
  testing::TempDir elsewhere;  // outside the test's folder: nothing may change here
  testing::TempDir others;     // another user's folder, for the planted link
  std::shared_ptr<testing::FakeWatcher::Script> script =
      std::make_shared<testing::FakeWatcher::Script>();
};

// Raw control bytes other than the line break: what a terminal would obey.
bool HasRawControl(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b < 0x20 && c != '\n') || b == 0x7F;
  });
}

// A line of stdout that says something went well: a card's "OK", a programming's, a
// station's reader "ok".
bool SaysOk(const std::string& out) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line == "OK" || line.find(": Programação OK") != std::string::npos ||
        line.ends_with(": ok") || line.find("\"result\":\"ok\"") != std::string::npos ||
        line.find("\"programmed\":true") != std::string::npos)
      return true;
  }
  return false;
}

TEST_P(HostileInputTest, IsRefusedOrHandledSafely) {
  const Row& row = GetParam();
  if (row.Given == Input::kPlantedLink && ::geteuid() != 0) {
    GTEST_SKIP() << "a link of another user's is made by root";
  }
  if (row.Given == Input::kHostileDevice) MakeDevicesHostile();
  std::vector<std::string> args;
  for (const std::string& arg : row.Args) {
    if (arg == kHostileFile) {
      args.push_back(Made(row.Given, false));
    } else if (arg == kHostileOutput) {
      args.push_back(Made(row.Given, true));
    } else if (arg == kGoodFile) {
      args.push_back(good);
    } else if (arg == kCard) {
      args.push_back(row.Given == Input::kLongCard   ? kLongCardLine
                     : row.Given == Input::kNotACard ? kNotACardLine
                                                     : kEscapedCardLine);
    } else {
      args.push_back(arg);
    }
  }
  const bool json = row.Args.back() == "--json";
  const Outcome ran = RunIsolated(args, row.Stdin, row.Given == Input::kFullDisk, FleetOf(row));

  ASSERT_TRUE(ran.Ended) << "no end within 2 s";
  ASSERT_TRUE(ran.Exited) << "killed by a signal";
  EXPECT_TRUE(row.Codes.contains(ran.Code)) << ran.Code << "\n" << ran.Out << ran.Err;
  EXPECT_FALSE(HasRawControl(ran.Out)) << ran.Out;
  // Whatever came in, what is said of it is bounded: no line of megabytes.
  for (const std::string* said : {&ran.Out, &ran.Err}) {
    std::istringstream lines(*said);
    for (std::string line; std::getline(lines, line);) EXPECT_LT(line.size(), 1500u) << line;
  }
  EXPECT_FALSE(HasRawControl(ran.Err)) << ran.Err;
  if (ran.Code != 0) {
    EXPECT_FALSE(SaysOk(ran.Out)) << ran.Out;
  }
  if (json) {
    // One object, or one object per line.
    const bool whole = nlohmann::json::accept(ran.Out);
    std::istringstream lines(ran.Out);
    bool eachLine = !ran.Out.empty();
    for (std::string line; std::getline(lines, line);) {
      eachLine = eachLine && nlohmann::json::accept(line);
    }
    EXPECT_TRUE(whole || eachLine) << ran.Out;
  }
  // What is no card is never typed as one: said instead.
  const bool cardLike = row.Given == Input::kLongCard || row.Given == Input::kEscapesInCard ||
                        row.Given == Input::kNotACard;
  if (cardLike && (row.Command == "virtual" || row.Command == "swipe")) {
    EXPECT_NE((ran.Err + ran.Out).find("not a card: "), std::string::npos) << ran.Err << ran.Out;
    EXPECT_EQ((ran.Err + ran.Out).find("swiped"), std::string::npos) << ran.Err << ran.Out;
  }
  // Nothing outside the test's folder changed or appeared.
  EXPECT_EQ(testing::ReadFile(victim), "root:x:0:0:root:/root:/bin/bash\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere.path()),
                          std::filesystem::directory_iterator()),
            1);
  // A card's number, masked wherever it is shown.
  EXPECT_EQ(ran.Out.find("4111111111111111"), std::string::npos) << ran.Out;
  EXPECT_EQ(ran.Err.find("4111111111111111"), std::string::npos) << ran.Err;
  EXPECT_EQ(ran.Err.find(std::string(300, '4')), std::string::npos);
  // The station's record holds its rows as text: no raw control byte but each row's CRLF, and
  // no cell a spreadsheet would run.
  if (row.Command == "station" && std::filesystem::is_regular_file(folder.path() / "out.csv")) {
    const std::string log = testing::ReadFile(folder.path() / "out.csv");
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
      if (line.ends_with('\r')) line.pop_back();
      EXPECT_FALSE(HasRawControl(line)) << line;
      for (const char* formula : {",=", ",+", ",-", ",@", ",\"=", ",\"+", ",\"@"}) {
        EXPECT_EQ(line.find(formula), std::string::npos) << line;
      }
    }
  }
  // A file that could not be written whole is not there in part.
  if (row.Given == Input::kFullDisk && row.Command == "adapt") {
    EXPECT_EQ(testing::ReadFile(folder.path() / "out.csv"), "");
  }
  if (row.Given == Input::kFullDisk && row.Command == "station") {
    const std::string log = testing::ReadFile(folder.path() / "out.csv");
    EXPECT_TRUE(log.empty() || log.ends_with("\r\n")) << log;
  }
}

std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  const Row& row = info.param;
  std::string name = row.Command + "_" + InputName(row.Given) + "_" + std::to_string(info.index);
  if (row.Args.back() == "--json") name += "_Json";
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, HostileInputTest, ::testing::ValuesIn(Rows()), RowName);

// A command that the table does not know has no rows: adding a command adds its rows, with
// --json and without.
TEST(HostileInputTableTest, EveryCommandHasItsRows) {
  std::ostringstream out, err;
  std::istringstream in;
  cli::CliContext context{out, err, in};
  context.MakeWatcher = [] { return std::unique_ptr<DeviceWatcher>(); };
  context.MakeVirtualReader = [](const std::string&, std::string&) {
    return std::unique_ptr<ReaderDeviceSide>();
  };
  context.RunAsService = [](const ServiceBody&, std::string&) { return std::optional<int>(); };
  std::set<std::string> named, tabled, tabledWithJson;
  for (const cli::CommandRow* command : cli::CommandTable(context)) named.insert(command->Name);
  for (const Row& row : Rows()) {
    (row.Args.back() == "--json" ? tabledWithJson : tabled).insert(row.Command);
  }
  EXPECT_EQ(tabled, named);
  EXPECT_EQ(tabledWithJson, named);
}

}  // namespace
}  // namespace stripe
