// stripectl run in-process against fake device trees laid out as the kernel lays out sysfs.
#include <linux/input.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli_context.h"
#include "hidraw_tree.h"
#include "reader_link.h"
#include "temp_dir.h"
#include "worked_example.h"

namespace stripe {
namespace {

using testing::HidrawEntry;
using testing::HidrawTree;
using testing::NodeKind;

const std::string kReaderUevent = testing::HidUevent(ReaderVendorId, ReaderProductId);
const std::string kOtherUevent = testing::HidUevent(0x046D, 0xC31C);

class NoPause final : public Sleeper {
 public:
  void Sleep(std::chrono::milliseconds) override {}
};

struct Ran {
  int Code;
  std::string Out;
  std::string Err;
};

// A real reader: its keyboard (interface 0, with an event node) and the interface that
// takes the reports (interface 1), both on one USB device.
void AddReader(HidrawTree& tree, const std::string& keyboardNode, const std::string& reportNode,
               const std::string& usb, std::uint16_t length, const std::string& event,
               NodeKind node = NodeKind::kRegularFile) {
  tree.Add({keyboardNode, kReaderUevent, testing::BootKeyboardDescriptor(), NodeKind::kRegularFile,
            usb, 0, event});
  tree.Add({reportNode, kReaderUevent, testing::DescriptorWithOutputLength(length), node, usb, 1});
}

class StripectlTest : public ::testing::Test {
 protected:
  Ran Stripectl(const std::vector<std::string>& args, const std::string& input = "") {
    std::ostringstream out, err;
    std::istringstream in(input);
    cli::CliContext context{out, err, in};
    context.SysClassHidraw = tree.Sys();
    context.DevRoot = tree.Dev();
    context.MakeSleeper = [] { return std::make_unique<NoPause>(); };
    const int code = cli::RunStripectl(args, context);
    return {code, out.str(), err.str()};
  }

  std::string SettingsFile(const std::string& content) {
    const auto path = folder.path() / "tarjex.ini";
    testing::WriteFile(path, content);
    return path.string();
  }

  std::string Node(const std::string& name) const { return tree.Node(name).string(); }

  HidrawTree tree;
  testing::TempDir folder;
};

// The nine reports of the worked example's settings, cut or zero-filled to the length.
std::string WorkedExampleReports(std::size_t length) {
  const std::uint8_t reports[9][8] = {
      {0x00, 0x01, 0x02, 0x22, 0x00, 0x00, 0x00, 0x00},
      {0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
      {0x00, 0x03, 0x02, 0x38, 0x00, 0x28, 0x00, 0x00},
      {0x00, 0x04, 0x00, 0x33, 0x00, 0x00, 0x00, 0x00},
      {0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
      {0x00, 0x06, 0x02, 0x38, 0x00, 0x28, 0x00, 0x00},
      {0x00, 0x07, 0x03, 0x08, 0x00, 0x00, 0x00, 0x00},
      {0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
      {0x00, 0x09, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00},
  };
  std::string bytes;
  for (const auto& report : reports) {
    std::string padded(length, '\0');
    for (std::size_t i = 0; i < std::min<std::size_t>(8, length); ++i) {
      padded[i] = static_cast<char>(report[i]);
    }
    bytes += padded;
  }
  return bytes;
}

TEST_F(StripectlTest, ListShowsEveryReaderInterfaceAndWhy) {
  tree.Add({"hidraw0", kOtherUevent, testing::DescriptorWithOutputLength(8)});
  AddReader(tree, "hidraw1", "hidraw2", "1-2", 17, "event3");
  tree.Add({"hidraw3", kReaderUevent, testing::DescriptorWithOutputLength(8), NodeKind::kMissing});
  tree.Add({"hidraw4", kReaderUevent, std::vector<std::uint8_t>{0x75, 0x08, 0x81, 0x02}});

  const Ran run = Stripectl({"list"});
  EXPECT_EQ(run.Code, 0);
  EXPECT_EQ(run.Out, Node("hidraw1") +
                         "  1209:0501  output report 0 bytes  not usable: kept by "
                         "the system (keyboard)\n" +
                         Node("hidraw2") + "  1209:0501  output report 17 bytes  writable\n" +
                         Node("hidraw3") +
                         "  1209:0501  output report 8 bytes  not usable: cannot be opened: No "
                         "such file or directory\n" +
                         Node("hidraw4") +
                         "  1209:0501  output report 0 bytes  not usable: no usable output "
                         "report\n");
  EXPECT_EQ(run.Err, "");

  const Ran json = Stripectl({"list", "--json"});
  EXPECT_EQ(json.Code, 0);
  const auto list = nlohmann::json::parse(json.Out);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[1]["node"], Node("hidraw2"));
  EXPECT_EQ(list[1]["ids"], "1209:0501");
  EXPECT_EQ(list[1]["output_report_length"], 17);
  EXPECT_EQ(list[1]["writable"], true);
  EXPECT_TRUE(list[1]["reason"].is_null());
  EXPECT_EQ(list[0]["writable"], false);
  EXPECT_EQ(list[0]["reason"], "kept by the system (keyboard)");
}

TEST_F(StripectlTest, ListWithoutUsableReaderSaysNotFound) {
  tree.Add({"hidraw0", kOtherUevent, testing::DescriptorWithOutputLength(8)});
  tree.Add({"hidraw1", kReaderUevent, testing::BootKeyboardDescriptor()});
  const Ran run = Stripectl({"list"});
  EXPECT_EQ(run.Code, 1);
  EXPECT_EQ(run.Err, "Dispositivo Não Encontrado\n");
  const Ran json = Stripectl({"list", "--json"});
  EXPECT_EQ(json.Code, 1);
  EXPECT_EQ(nlohmann::json::parse(json.Out).size(), 1u);
}

TEST_F(StripectlTest, ReportsOfTheWorkedExample) {
  const std::string file = SettingsFile(testing::WorkedExampleFile());
  const Ran run = Stripectl({"reports", file});
  EXPECT_EQ(run.Code, 0);
  EXPECT_EQ(run.Out,
            "00 01 02 22 00 00 00 00\n"
            "00 02 00 00 00 00 00 00\n"
            "00 03 02 38 00 28 00 00\n"
            "00 04 00 33 00 00 00 00\n"
            "00 05 00 00 00 00 00 00\n"
            "00 06 02 38 00 28 00 00\n"
            "00 07 03 08 00 00 00 00\n"
            "00 08 00 00 00 00 00 00\n"
            "00 09 05 00 00 00 00 00\n");
  const Ran shortReports = Stripectl({"reports", file, "--length", "4"});
  EXPECT_EQ(shortReports.Out.substr(0, 24), "00 01 02 22\n00 02 00 00\n");
  const Ran longReports = Stripectl({"reports", file, "--length", "10"});
  EXPECT_EQ(longReports.Out.substr(0, 30), "00 01 02 22 00 00 00 00 00 00\n");
}

TEST_F(StripectlTest, ReportsReadTheFileAsTheConfiguratorDoes) {
  // A name that is no key gives no key; a missing entry is the digit zero key (0x27).
  const Ran names = Stripectl({"reports", SettingsFile("[1]\n0=00\n1=Tab\n2=01\n3=a\n")});
  EXPECT_EQ(names.Code, 0);
  EXPECT_EQ(names.Out.substr(0, 24), "00 01 00 00 01 04 00 27\n");

  const Ran bad = Stripectl({"reports", SettingsFile("[5]\n2=x\n")});
  EXPECT_EQ(bad.Code, 1);
  EXPECT_EQ(bad.Out, "");
  EXPECT_EQ(bad.Err, "Invalid variant type conversion.\n");

  const std::string missing = (folder.path() / "absent.ini").string();
  const Ran absent = Stripectl({"reports", missing});
  EXPECT_EQ(absent.Code, 1);
  EXPECT_EQ(absent.Err, "Arquivo: " + missing + " não encontrado.\n");
}

TEST_F(StripectlTest, BadUsageExitsTwoWithAHint) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {},
           {"frobnicate"},
           {"reports"},
           {"reports", "x.ini", "--length", "0"},
           {"program", "x.ini", "--all", "--device", "/dev/hidraw0"},
           {"test", "track3"}}) {
    const Ran run = Stripectl(args);
    EXPECT_EQ(run.Code, 2) << ::testing::PrintToString(args);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find("(see stripectl --help)\n"), std::string::npos) << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  }
  const Ran help = Stripectl({"program", "--help"});
  EXPECT_EQ(help.Code, 0);
  EXPECT_NE(help.Out.find("--all"), std::string::npos);
}

class ProgramTest : public StripectlTest {
 protected:
  void SetUp() override {
    tree.Add({"hidraw0", kOtherUevent, testing::DescriptorWithOutputLength(8)});
    AddReader(tree, "hidraw1", "hidraw2", "1-2", 8, "event2");
    AddReader(tree, "hidraw3", "hidraw4", "1-3", 65, "event4");
    AddReader(tree, "hidraw5", "hidraw6", "1-4", 8, "event6", NodeKind::kDevFull);
    AddReader(tree, "hidraw7", "hidraw8", "1-5", 2, "event8");
    file = SettingsFile(testing::WorkedExampleFile());
  }
  std::string file;
};

TEST_F(ProgramTest, FirstUsableReaderAsTheWindowsChoose) {
  const Ran run = Stripectl({"program", file});
  EXPECT_EQ(run.Code, 0);
  EXPECT_EQ(run.Out, Node("hidraw2") + ": Programação OK\n");
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw2")), WorkedExampleReports(8));
  for (const char* untouched : {"hidraw0", "hidraw1", "hidraw4", "hidraw8"}) {
    EXPECT_EQ(testing::ReadFile(tree.Node(untouched)), "") << untouched;
  }
  // Not a terminal: one plain progress line per report.
  EXPECT_NE(run.Err.find(Node("hidraw2") + ": slot 1 sent\n"), std::string::npos);
  EXPECT_NE(run.Err.find(Node("hidraw2") + ": switches sent\n"), std::string::npos);
}

TEST_F(ProgramTest, OneGivenNode) {
  const Ran run = Stripectl({"program", file, "--device", Node("hidraw4")});
  EXPECT_EQ(run.Code, 0);
  EXPECT_EQ(run.Out, Node("hidraw4") + ": Programação OK\n");
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw4")), WorkedExampleReports(65));
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw2")), "");

  const Ran keyboard = Stripectl({"program", file, "--device", Node("hidraw3")});
  EXPECT_EQ(keyboard.Code, 1);
  EXPECT_EQ(keyboard.Out, "");
  EXPECT_EQ(keyboard.Err, "Dispositivo Não Encontrado\n");
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw3")), "");
}

TEST_F(ProgramTest, AllReadersEachAtItsOwnLengthDespiteAFailingOne) {
  const Ran run = Stripectl({"program", file, "--all"});
  EXPECT_EQ(run.Code, 1);
  EXPECT_EQ(run.Out, Node("hidraw2") + ": Programação OK\n" + Node("hidraw4") +
                         ": Programação OK\n" + Node("hidraw8") + ": Programação OK\n");
  EXPECT_NE(run.Err.find(Node("hidraw6") +
                         ": Falha na Escrita. Numero permitido de escrita = 8 bytes => ERRO = "
                         "28\n"),
            std::string::npos)
      << run.Err;
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw2")), WorkedExampleReports(8));
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw4")), WorkedExampleReports(65));
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw8")), WorkedExampleReports(2));
}

TEST_F(StripectlTest, ProgramWithoutAnyReader) {
  tree.Add({"hidraw0", kOtherUevent, testing::DescriptorWithOutputLength(8)});
  const std::string file = SettingsFile(testing::WorkedExampleFile());
  for (const auto& choice : {std::vector<std::string>{}, std::vector<std::string>{"--all"}}) {
    std::vector<std::string> args{"program", file};
    args.insert(args.end(), choice.begin(), choice.end());
    const Ran run = Stripectl(args);
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "Dispositivo Não Encontrado\n");
  }
}

}  // namespace
}  // namespace stripe

namespace stripe {
namespace {

const std::string kTrack1 = "%" + std::string(66, '1') + "?";
const std::string kTrack2 = ";" + std::string(27, '2') + "?";

// Key events as a US keyboard sends them for the text ('\r' is Enter): Shift pressed around
// shifted characters, each key pressed and released, a SYN after each.
std::string KeyEvents(const std::string& text) {
  struct Key {
    char Character;
    std::uint16_t Code;
    bool Shift;
  };
  constexpr Key kKeys[] = {{';', 39, false}, {'2', 3, false},   {'?', 53, true}, {'%', 6, true},
                           {'1', 2, false},  {'\r', 28, false}, {'x', 45, false}};
  std::string events;
  const auto add = [&](std::uint16_t type, std::uint16_t code, std::int32_t value) {
    input_event event{};
    event.type = type;
    event.code = code;
    event.value = value;
    events.append(reinterpret_cast<const char*>(&event), sizeof event);
  };
  for (const char c : text) {
    const Key* key = std::find_if(std::begin(kKeys), std::end(kKeys),
                                  [&](const Key& k) { return k.Character == c; });
    if (key == std::end(kKeys)) ADD_FAILURE() << "no key for " << c;
    if (key->Shift) add(EV_KEY, 42, 1);
    add(EV_MSC, MSC_SCAN, 0x70000);
    add(EV_KEY, key->Code, 1);
    add(EV_SYN, SYN_REPORT, 0);
    add(EV_KEY, key->Code, 0);
    if (key->Shift) add(EV_KEY, 42, 0);
    add(EV_SYN, SYN_REPORT, 0);
  }
  return events;
}

std::string Repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

class SwipeTestTest : public StripectlTest {
 protected:
  void SetUp() override {
    // Another vendor's keyboard that is typing too: its keystrokes must not count.
    tree.Add({"hidraw0", kOtherUevent, testing::BootKeyboardDescriptor(), NodeKind::kRegularFile,
              "1-1", 0, "event0"});
    testing::WriteFile(tree.EventNode("event0"), KeyEvents(Repeat("xxx\r", 8)));
    AddReader(tree, "hidraw1", "hidraw2", "1-2", 8, "event1");
  }
};

TEST_F(SwipeTestTest, FourGoodCardsFromTheReadersOwnKeyboard) {
  testing::WriteFile(tree.EventNode("event1"), KeyEvents(Repeat(kTrack2 + "\r", 4)));
  const Ran run = Stripectl({"test", "track2"});
  EXPECT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(run.Out, "Programando Trilha 2...\nProgramação OK\nPasse o Cartão...\n" +
                         Repeat(kTrack2 + "\nOK\n", 4) + "Fim do Teste\n");
  // A file cannot be grabbed: a warning, and reading went on.
  EXPECT_NE(run.Err.find("warning: cannot take " + tree.EventNode("event1").string()),
            std::string::npos)
      << run.Err;
  // The track-2 preset went to the programming interface: slot 4 is ";".
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw2")).substr(24, 8),
            std::string("\x00\x04\x00\x33\x00\x00\x00\x00", 8));
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw1")), "");
}

TEST_F(SwipeTestTest, TwoTrackCardsWithOneBadTrack1) {
  const std::string good = kTrack1 + "\r" + kTrack2 + "\r";
  testing::WriteFile(tree.EventNode("event1"),
                     KeyEvents(good + "%11?\r" + kTrack2 + "\r" + good + good));
  const Ran run = Stripectl({"test", "tracks12", "--device", Node("hidraw2")});
  EXPECT_EQ(run.Code, 1);
  EXPECT_EQ(run.Out, "Programando Trilha 1 e 2...\nProgramação OK\nPasse o Cartão...\n" + kTrack1 +
                         "\n" + kTrack2 + "\nOK\n%11?\n" + kTrack2 + "\nFALHOU\n" +
                         Repeat(kTrack1 + "\n" + kTrack2 + "\nOK\n", 2) + "Fim do Teste\n");
}

TEST_F(SwipeTestTest, LinesFromStandardInput) {
  struct Case {
    const char* Name;
    std::string Input;
    int Code;
    std::string Verdicts;  // the lines after the prompt
    std::string Error;     // the last line on stderr
  };
  const Case cases[] = {
      {"four good cards, CRLF", Repeat(kTrack2 + "\r\n", 4), 0,
       Repeat(kTrack2 + "\nOK\n", 4) + "Fim do Teste\n", "hidraw2: switches sent"},
      {"a bad card", kTrack2 + "\n;22?\n" + Repeat(kTrack2 + "\n", 2), 1,
       kTrack2 + "\nOK\n;22?\nFALHOU\n" + Repeat(kTrack2 + "\nOK\n", 2) + "Fim do Teste\n",
       "hidraw2: switches sent"},
      {"a stray Enter", "\n" + Repeat(kTrack2 + "\n", 3), 1,
       "FALHOU\n" + Repeat(kTrack2 + "\nOK\n", 3) + "Fim do Teste\n", "hidraw2: switches sent"},
      {"input that ends early", kTrack2 + "\n" + kTrack2, 1, kTrack2 + "\nOK\n",
       "stripectl: the input ended after 1 of 4 cards"},
  };
  for (const Case& c : cases) {
    const Ran run = Stripectl({"test", "track2", "--stdin"}, c.Input);
    EXPECT_EQ(run.Code, c.Code) << c.Name;
    EXPECT_EQ(run.Out, "Programando Trilha 2...\nProgramação OK\nPasse o Cartão...\n" + c.Verdicts)
        << c.Name;
    const auto lastLine = run.Err.substr(run.Err.rfind('\n', run.Err.size() - 2) + 1);
    EXPECT_NE(lastLine.find(c.Error), std::string::npos) << c.Name << ": " << run.Err;
  }
}

TEST_F(StripectlTest, TestWithoutAReaderProgramsNothingAndReadsNothing) {
  tree.Add({"hidraw0", kOtherUevent, testing::BootKeyboardDescriptor(), NodeKind::kRegularFile,
            "1-1", 0, "event0"});
  const Ran run = Stripectl({"test", "track2"});
  EXPECT_EQ(run.Code, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, "Dispositivo Não Encontrado\n");
}

}  // namespace
}  // namespace stripe
