// stripectl run in-process against fake device trees laid out as the kernel lays out sysfs.
#include <nlohmann/json.hpp>

#include <cstdio>

#include "cli/console.h"
#include "tests/cli/cli_fixture.h"
#include "tests/fakes/unprivileged.h"

namespace stripe {
namespace {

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
  const auto parsed = nlohmann::json::parse(json.Out);
  EXPECT_EQ(parsed["version"], 3);
  const auto& list = parsed["readers"];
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
  EXPECT_EQ(run.Err, "stripectl: Dispositivo Não Encontrado\n");
  // What was found, and then the failure, as every command ends one: its last line.
  const Ran json = Stripectl({"list", "--json"});
  EXPECT_EQ(json.Code, 1);
  EXPECT_EQ(json.Err, "");
  const auto last = json.Out.rfind('\n', json.Out.size() - 2);
  ASSERT_NE(last, std::string::npos) << json.Out;
  EXPECT_EQ(nlohmann::json::parse(json.Out.substr(0, last))["readers"].size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(json.Out.substr(last + 1)),
            nlohmann::json::parse(R"({"version": 3, "error": {"code": 1, "message":)"
                                  R"( "Dispositivo Não Encontrado", "advice": null}})"));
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
  // Shorter than a report, they would lose what they say: refused (see the usage errors).
  EXPECT_EQ(Stripectl({"reports", file, "--length", "4"}).Code, 2);
  const Ran longReports = Stripectl({"reports", file, "--length", "10"});
  EXPECT_EQ(longReports.Out.substr(0, 30), "00 01 02 22 00 00 00 00 00 00\n");
}

TEST_F(StripectlTest, ReportsReadTheFileAsTheConfiguratorDoes) {
  // A name that is no key gives no key; a missing entry is the digit zero key (0x27).
  const Ran names = Stripectl({"reports", SettingsFile("[1]\n0=00\n1=Tab\n2=01\n3=a\n")});
  EXPECT_EQ(names.Code, 0);
  EXPECT_EQ(names.Out.substr(0, 24), "00 01 00 00 01 04 00 27\n");

  // A text that names no key is said, entry by entry, and still programs no key; in the
  // locale's language, the part named as the configurator names it.
  const Ran slips = Stripectl(
      {"reports", SettingsFile("[6]\n0=00\n1=?\n2=00\n3=return\n4=00\n5=\n[8]\n1=Return\n")});
  EXPECT_EQ(slips.Code, 0);
  EXPECT_EQ(slips.Out.substr(5 * 24, 24), "00 06 02 38 00 00 00 00\n");
  EXPECT_EQ(slips.Err,
            "Trilha 2, Finalizador, key 2: 'return' is not the name of a key: nothing will be "
            "typed\n"
            "Trilha 2, String de erro, key 1: 'Return' is not the name of a key: nothing will be "
            "typed\n");

  const Ran bad = Stripectl({"reports", SettingsFile("[5]\n2=x\n")});
  EXPECT_EQ(bad.Code, 1);
  EXPECT_EQ(bad.Out, "");
  EXPECT_EQ(bad.Err, "stripectl: Invalid variant type conversion.\n");

  const std::string missing = (folder.path() / "absent.ini").string();
  const Ran absent = Stripectl({"reports", missing});
  EXPECT_EQ(absent.Code, 1);
  EXPECT_EQ(absent.Err, "stripectl: Arquivo: " + missing + " não encontrado.\n");
}

TEST_F(StripectlTest, BadUsageExitsTwoWithAHint) {
  // Some cases name an x.ini that does not exist and still exit with 2, not 1: the arguments are
  // checked before the file is opened.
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
    // Exactly one newline means that the error and its hint share a single line.
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  }
  // With --help the missing settings file is no error, and the text goes to stdout.
  const Ran help = Stripectl({"program", "--help"});
  EXPECT_EQ(help.Code, 0);
  EXPECT_NE(help.Out.find("--all"), std::string::npos);
}

// A tree with four readers whose report lengths are 8, 65, 8 and 2. The third fails on every
// write, and another vendor's device comes first, so choosing simply the first node would be
// wrong.
class ProgramTest : public StripectlTest {
 protected:
  void SetUp() override {
    tree.Add({"hidraw0", kOtherUevent, testing::DescriptorWithOutputLength(8)});
    AddReader(tree, "hidraw1", "hidraw2", "1-2", 8, "event2");
    AddReader(tree, "hidraw3", "hidraw4", "1-3", 65, "event4");
    // Backed by /dev/full: opening works but writing fails. Tests must not read this node back as
    // a file, since it delivers zeros without end.
    AddReader(tree, "hidraw5", "hidraw6", "1-4", 8, "event6", NodeKind::kDevFull);
    // With 2 bytes, each report is cut down to its leading zero and its number.
    AddReader(tree, "hidraw7", "hidraw8", "1-5", 2, "event8");
    file = SettingsFile(testing::WorkedExampleFile());
  }
  std::string file;
};

TEST_F(ProgramTest, FirstUsableReaderAsTheWindowsChoose) {
  const Ran run = Stripectl({"program", file});
  EXPECT_EQ(run.Code, 0);
  // hidraw0 belongs to another vendor and hidraw1 is a keyboard, so hidraw2 is the first that
  // qualifies. The other readers are left alone without --all.
  EXPECT_EQ(run.Out, Node("hidraw2") + ": Programação OK\n");
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw2")), testing::WorkedExampleReports(8));
  for (const char* untouched : {"hidraw0", "hidraw1", "hidraw4", "hidraw8"}) {
    EXPECT_EQ(testing::ReadFile(tree.Node(untouched)), "") << untouched;
  }
  // Not a terminal: one plain progress line per report.
  EXPECT_NE(run.Err.find(Node("hidraw2") + ": slot 1 sent\n"), std::string::npos);
  // The ninth and last report carries the switches, so it is not named as a slot.
  EXPECT_NE(run.Err.find(Node("hidraw2") + ": switches sent\n"), std::string::npos);
}

TEST_F(ProgramTest, OneGivenNode) {
  const Ran run = Stripectl({"program", file, "--device", Node("hidraw4")});
  EXPECT_EQ(run.Code, 0);
  EXPECT_EQ(run.Out, Node("hidraw4") + ": Programação OK\n");
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw4")), testing::WorkedExampleReports(65));
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw2")), "");

  const Ran keyboard = Stripectl({"program", file, "--device", Node("hidraw3")});
  EXPECT_EQ(keyboard.Code, 1);
  EXPECT_EQ(keyboard.Out, "");
  EXPECT_EQ(keyboard.Err, "stripectl: Dispositivo Não Encontrado\n");
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw3")), "");
}

// One result line per reader on stdout, the failing one's with its reason, in the readers'
// order; only progress is on stderr, so `2>/dev/null` loses no result.
TEST_F(ProgramTest, AllReadersEachAtItsOwnLengthDespiteAFailingOne) {
  const Ran run = Stripectl({"program", file, "--all"});
  EXPECT_EQ(run.Code, 1);
  EXPECT_EQ(run.Out,
            Node("hidraw2") + ": Programação OK\n" + Node("hidraw4") + ": Programação OK\n" +
                Node("hidraw6") +
                ": Falha na Escrita. Numero permitido de escrita = 8 bytes => ERRO = 28\n" +
                Node("hidraw8") + ": Programação OK\n");
  EXPECT_EQ(run.Err.find("Falha"), std::string::npos) << run.Err;
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw2")), testing::WorkedExampleReports(8));
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw4")), testing::WorkedExampleReports(65));
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw8")), testing::WorkedExampleReports(2));
}

// A user without the udev rule: the reader is there, and `program` says so with the rule to
// install, where it used to say there was no reader at all.
TEST_F(ProgramTest, AReaderThisUserMayNotOpenIsSaidWithTheRuleToInstall) {
  if (!testing::CanRunUnprivileged()) GTEST_SKIP() << "root cannot become nobody here";
  // Everything may be read and looked through; only root may write the nodes.
  const auto root = tree.Sys().parent_path().parent_path().parent_path();
  for (const auto& open : {root, folder.path()}) {
    std::filesystem::permissions(open, std::filesystem::perms(0755));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(open)) {
      if (entry.is_directory() && !entry.is_symlink()) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms(0755));
      }
    }
  }
  const std::string expected =
      "stripectl: O leitor está conectado, mas este usuário não tem permissão para usá-lo: instale "
      "a regra "
      "do udev /usr/lib/udev/rules.d/70-cartavox.rules e conecte o leitor de novo.\n";
  const int result = testing::RunUnprivileged([&] {
    const Ran ran = Stripectl({"program", file, "--device", Node("hidraw2")});
    if (ran.Code != 1 || !ran.Out.empty()) return 1;
    return ran.Err == expected ? 0 : 2;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw2")), "");
}

// Another program holds one reader to program it: a run on that reader sends nothing and
// says so; --all programs the others and names the one in use.
TEST_F(ProgramTest, AReaderAnotherRunHoldsIsSaidToBeInUseAndTheOthersAreProgrammed) {
  HidrawHost other(tree.Sys(), tree.Dev());
  const auto held = other.Open("hidraw4", OpenPurpose::kProgram).Handle;
  ASSERT_TRUE(held);
  const std::string inUse =
      Node("hidraw4") + ": O leitor está sendo programado por outro programa.\n";
  const Ran one = Stripectl({"program", file, "--device", Node("hidraw4")});
  EXPECT_EQ(one.Code, 1);
  EXPECT_EQ(one.Out, "");
  EXPECT_EQ(one.Err, "stripectl: " + inUse);
  const Ran all = Stripectl({"program", file, "--all"});
  EXPECT_EQ(all.Code, 1);
  EXPECT_NE(all.Out.find(Node("hidraw2") + ": Programação OK\n" + inUse), std::string::npos)
      << all.Out;
  EXPECT_NE(all.Out.find(Node("hidraw8") + ": Programação OK\n"), std::string::npos) << all.Out;
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw4")), "");
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw2")), testing::WorkedExampleReports(8));
  other.Close(*held);
}

// A settings file that is there but cannot be read is said with the system's reason and
// nothing is done with it: every command that reads one exits 1, and no reader is touched
// (programming the defaults in its place would be a failure said as success).
TEST_F(ProgramTest, AFileThatCannotBeReadIsSaidAndProgramsNothing) {
  const std::string unreadable = SettingsFile(testing::WorkedExampleFile());
  const std::vector<std::vector<std::string>> commands = {{"program"},
                                                          {"program", "--all"},
                                                          {"reports"},
                                                          {"preview", "--layout", "us"},
                                                          {"adapt", "--layout", "us"}};
  const auto run = [&](std::vector<std::string> args, const std::string& settings) {
    args.insert(args.begin() + 1, settings);
    return Stripectl(args);
  };
  if (!testing::CanRunUnprivileged()) GTEST_SKIP() << "root cannot become nobody here";
  testing::GiveToUnprivileged(folder.path());
  std::filesystem::permissions(unreadable, std::filesystem::perms(0200));
  for (const auto& command : commands) {
    // 0 when the command failed as it should, as the unprivileged user the file refuses.
    const int result = testing::RunUnprivileged([&] {
      const Ran ran = run(command, unreadable);
      if (ran.Code != 1 || !ran.Out.empty()) return 1;
      const std::string said =
          "stripectl: Arquivo: " + unreadable + " não pôde ser lido: Permission denied\n";
      return ran.Err == said ? 0 : 2;
    });
    EXPECT_EQ(result, 0) << command[0];
  }
  for (const char* node : {"hidraw2", "hidraw4", "hidraw8"}) {
    EXPECT_EQ(testing::ReadFile(tree.Node(node)), "") << node;
  }
}

// A readable file with none of the settings' sections (empty, binary, a server's error page)
// is most likely not the file that was meant: programmed, the reader would type nothing of
// use. It is refused with what the file is, and nothing is sent; shown, it is said.
TEST_F(ProgramTest, AFileWithNoSettingsIsRefusedAndNothingIsSent) {
  for (const std::string& content :
       {std::string(), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
        std::string("[Geral]\r\ncaixa=2\r\n"),
        std::string("<html><body><h1>502 Bad Gateway</h1></body></html>\n")}) {
    const std::string empty = SettingsFile(content);
    const std::string said =
        "File: " + empty + " holds no settings (none of the sections [1] to [9]).\n";
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"program", empty, "--device", Node("hidraw2")},
          {"program", empty},
          {"program", empty, "--all"},
          {"program", "-"}}) {
      const Ran ran = Stripectl(command, content);
      EXPECT_EQ(ran.Code, 1) << command.back();
      EXPECT_EQ(ran.Out, "") << command.back();
      EXPECT_EQ(ran.Out.find("OK"), std::string::npos);
      const std::string named = command[1] == "-" ? std::string("-") : empty;
      EXPECT_EQ(ran.Err, "stripectl: File: " + named +
                             " holds no settings (none of the sections [1] to [9]).\n");
      EXPECT_EQ(testing::ReadFile(tree.Node("hidraw2")), "") << command.back();
    }
    const Ran reports = Stripectl({"reports", empty});
    EXPECT_EQ(reports.Code, 0);
    EXPECT_NE(reports.Err.find(said), std::string::npos) << reports.Err;
  }
}

TEST_F(StripectlTest, ProgramWithoutAnyReader) {
  tree.Add({"hidraw0", kOtherUevent, testing::DescriptorWithOutputLength(8)});
  const std::string file = SettingsFile(testing::WorkedExampleFile());
  for (const auto& choice : {std::vector<std::string>{}, std::vector<std::string>{"--all"}}) {
    std::vector<std::string> args{"program", file};
    args.insert(args.end(), choice.begin(), choice.end());
    const Ran run = Stripectl(args);
    // The failure, said once where failures go, with --all as without.
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "stripectl: Dispositivo Não Encontrado\n");
  }
}

// One reader with its keyboard on event1, beside a foreign keyboard that is typing on event0. Each
// test writes the reader's keystrokes to event1, or passes lines on standard input.
class SwipeTestTest : public StripectlTest {
 protected:
  void SetUp() override {
    // Another vendor's keyboard that is typing too: its keystrokes must not count.
    tree.Add({"hidraw0", kOtherUevent, testing::BootKeyboardDescriptor(), NodeKind::kRegularFile,
              "1-1", 0, "event0"});
    // Eight lines are more than the four cards a track 2 test takes, so reading this keyboard by
    // mistake would fill the test with bad cards.
    testing::WriteFile(tree.EventNode("event0"), KeyEvents(Repeat("xxx\r", 8)));
    AddReader(tree, "hidraw1", "hidraw2", "1-2", 8, "event1");
  }
};

TEST_F(SwipeTestTest, FourGoodCardsFromTheReadersOwnKeyboard) {
  testing::WriteFile(tree.EventNode("event1"), KeyEvents(Repeat(kTrack2 + "\r", 4)));
  const Ran run = Stripectl({"test", "track2"});
  EXPECT_EQ(run.Code, 0) << run.Err;
  // Each line is echoed as it arrives, and the verdict follows it.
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

// A virtual reader has no USB device: its keyboard is the HID device beside its programming
// interface with the same unique name and place. Another virtual reader's keyboard, typing at
// the same time, is not it.
TEST_F(StripectlTest, AVirtualReadersKeyboardIsFoundByItsHidDevice) {
  const auto add = [&](const std::string& keyboard, const std::string& programming,
                       const std::string& unique, const std::string& event) {
    const std::string place = "virtual/" + unique;
    tree.Add({keyboard,
              testing::VirtualReaderUevent(unique, place + "/input0"),
              testing::BootKeyboardDescriptor(),
              NodeKind::kRegularFile,
              "",
              0,
              event,
              {},
              true});
    tree.Add({programming,
              testing::VirtualReaderUevent(unique, place + "/input1"),
              testing::DescriptorWithOutputLength(8),
              NodeKind::kRegularFile,
              "",
              1,
              {},
              {},
              true});
  };
  add("hidraw3", "hidraw4", "CVX-2", "event3");
  add("hidraw5", "hidraw6", "CVX-1", "event5");
  testing::WriteFile(tree.EventNode("event3"), KeyEvents(Repeat(";22?\r", 4)));
  testing::WriteFile(tree.EventNode("event5"), KeyEvents(Repeat(kTrack2 + "\r", 4)));
  const Ran run = Stripectl({"test", "track2", "--device", Node("hidraw6")});
  EXPECT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(run.Out, "Programando Trilha 2...\nProgramação OK\nPasse o Cartão...\n" +
                         Repeat(kTrack2 + "\nOK\n", 4) + "Fim do Teste\n");
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw6")).substr(24, 8),
            std::string("\x00\x04\x00\x33\x00\x00\x00\x00", 8));
  // Its keyboard is listed as a reader's, kept by the system; its programming interface
  // is writable.
  const Ran list = Stripectl({"list"});
  EXPECT_NE(list.Out.find(Node("hidraw5") + "  1209:0501  output report 0 bytes  not usable: kept "
                                            "by the system (keyboard)"),
            std::string::npos)
      << list.Out;
  EXPECT_NE(list.Out.find(Node("hidraw6") + "  1209:0501  output report 8 bytes  writable"),
            std::string::npos)
      << list.Out;
  // Without a unique name, no keyboard is guessed.
  tree.Add({"hidraw7",
            testing::HidUevent(ReaderVendorId, ReaderProductId) + "HID_PHYS=x/input1\n",
            testing::DescriptorWithOutputLength(8),
            NodeKind::kRegularFile,
            "",
            1,
            {},
            {},
            true});
  const Ran none = Stripectl({"test", "track2", "--device", Node("hidraw7")});
  EXPECT_EQ(none.Code, 1);
  EXPECT_NE(none.Err.find("shows no keyboard"), std::string::npos) << none.Err;
}

TEST_F(SwipeTestTest, TwoTrackCardsWithOneBadTrack1) {
  const std::string good = kTrack1 + "\r" + kTrack2 + "\r";
  // In the second card only track 1 is bad. Its verdict waits for track 2, so one FALHOU covers
  // the whole card and the good line after it does not start a new one.
  testing::WriteFile(tree.EventNode("event1"),
                     KeyEvents(good + "%11?\r" + kTrack2 + "\r" + good + good));
  // The device named is the interface that takes the reports; the keystrokes are still found on
  // event1, the keyboard of the same USB device.
  const Ran run = Stripectl({"test", "tracks12", "--device", Node("hidraw2")});
  EXPECT_EQ(run.Code, 1);
  EXPECT_EQ(run.Out, "Programando Trilha 1 e 2...\nProgramação OK\nPasse o Cartão...\n" + kTrack1 +
                         "\n" + kTrack2 + "\nOK\n%11?\n" + kTrack2 + "\nFALHOU\n" +
                         Repeat(kTrack1 + "\n" + kTrack2 + "\nOK\n", 2) + "Fim do Teste\n");
}

// The reader's keyboard is for root and the bench's group alone: a user outside it is told so
// in one line, with the way in and the way around.
TEST_F(SwipeTestTest, AKeyboardThisUserMayNotReadIsSaidWithTheWaysOut) {
  if (!testing::CanRunUnprivileged()) GTEST_SKIP() << "root cannot become nobody here";
  testing::WriteFile(tree.EventNode("event1"), KeyEvents(Repeat(kTrack2 + "\r", 4)));
  testing::GiveToUnprivileged(tree.Dev().parent_path());
  std::filesystem::permissions(tree.EventNode("event1"), std::filesystem::perms::none);
  const std::string expected = "stripectl: cannot read the reader's keyboard " +
                               tree.EventNode("event1").string() +
                               ": Permission denied; only root and the group cartavox-bench may "
                               "read it (sudo adduser $USER cartavox-bench, then log in again) "
                               "(or type the cards into --stdin)\n";
  const int result = testing::RunUnprivileged([&] {
    const Ran run = Stripectl({"test", "track2"});
    if (run.Code == 1 && run.Err == expected && run.Out.empty()) return 0;
    std::fprintf(stderr, "exit %d\n%s%s", run.Code, run.Out.c_str(), run.Err.c_str());
    return 1;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(testing::ReadFile(tree.Node("hidraw2")), "") << "nothing programmed";
}

// The kernel dropped events while the reader typed (this program fell behind): the line
// being typed, and the rest of its card, are not judged; the user is asked for the card
// again, and the test goes on.
TEST_F(SwipeTestTest, LostKeystrokesAskForTheCardAgainInsteadOfFailingIt) {
  const std::string good = kTrack1 + "\r" + kTrack2 + "\r";
  testing::KeyEventStream events;
  // Track 1 of the second card arrives whole; the loss falls inside track 2.
  events.Type(good).Pause(2000).Type(kTrack1 + "\r;222").Dropped().Type("222?\r");
  for (int card = 0; card < 3; ++card) events.Pause(2000).Type(good);
  testing::WriteFile(tree.EventNode("event1"), events.Bytes());
  const Ran run = Stripectl({"test", "tracks12"});
  EXPECT_EQ(run.Code, 0) << run.Err;
  // The complete track 1 line is echoed without a verdict, and the fragments ";222" and "222?" do
  // not appear. Three more cards complete the four that count.
  EXPECT_EQ(run.Out, "Programando Trilha 1 e 2...\nProgramação OK\nPasse o Cartão...\n" + kTrack1 +
                         "\n" + kTrack2 + "\nOK\n" + kTrack1 + "\n" +
                         Repeat(kTrack1 + "\n" + kTrack2 + "\nOK\n", 3) + "Fim do Teste\n");
  EXPECT_NE(run.Err.find("stripectl: keystrokes were lost (this machine fell behind the reader): "
                         "swipe that card again\n"),
            std::string::npos)
      << run.Err;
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
       "stripectl: 1 of 4 cards failed"},
      {"a stray Enter", "\n" + Repeat(kTrack2 + "\n", 3), 1,
       "FALHOU\n" + Repeat(kTrack2 + "\nOK\n", 3) + "Fim do Teste\n",
       "stripectl: 1 of 4 cards failed"},
      {"input that ends early", kTrack2 + "\n" + kTrack2, 1, kTrack2 + "\nOK\n",
       "stripectl: the input ended after 1 of 4 cards"},
      // A customer's card swiped instead of the test card: judged, and shown as a receipt
      // shows it.
      {"a payment card", ";4111111111111111=25121010000012300000?\n" + Repeat(kTrack2 + "\n", 3), 1,
       ";411111******1111=********************?\nFALHOU\n" + Repeat(kTrack2 + "\nOK\n", 3) +
           "Fim do Teste\n",
       "stripectl: 1 of 4 cards failed"},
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
  EXPECT_EQ(run.Err, "stripectl: Dispositivo Não Encontrado\n");
}

// What a user mistypes is a usage error (exit 2) that says what was wrong, in one line: a
// command that does not exist (with those that do), a report length that would cut the
// reports, an empty card.
TEST_F(StripectlTest, AMistypedCommandLineSaysWhatIsWrong) {
  const std::string file = SettingsFile(testing::WorkedExampleFile());
  const struct {
    std::vector<std::string> Args;
    std::string Err;
  } cases[] = {
      {{"bogus"},
       "stripectl: no command named bogus (commands: list, reports, program, test, preview, "
       "adapt, swipe, inventory, sync, web) (see stripectl --help)\n"},
      {{"programar", file},
       "stripectl: no command named programar (commands: list, reports, program, test, preview, "
       "adapt, swipe, inventory, sync, web) (see stripectl --help)\n"},
      {{"reports", file, "--length", "3"},
       "stripectl: --length: 3 is no report length: a report needs 8 to 65535 bytes (see "
       "stripectl --help)\n"},
      {{"preview", "--card", ""},
       "stripectl: --card: an empty card is no card (see stripectl --help)\n"},
      {{"--bogus"},
       "stripectl: no option named --bogus before a command (commands: list, reports, program, "
       "test, preview, adapt, swipe, inventory, sync, web) (see stripectl --help)\n"},
      {{"--verbose", "list"},
       "stripectl: no option named --verbose before a command (commands: list, reports, program, "
       "test, preview, adapt, swipe, inventory, sync, web) (see stripectl --help)\n"},
      {{"swipe", "track2", "--preset", "track2", "--delay", "-5"},
       "stripectl: -5 is no value for --delay (see stripectl --help)\n"},
      {{"swipe", "track2", "--preset", "track2", "--delay", "1", "--delay", "2"},
       "stripectl: --delay is given more than once (see stripectl --help)\n"},
  };
  for (const auto& c : cases) {
    const Ran run = Stripectl(c.Args);
    EXPECT_EQ(run.Code, 2) << c.Args[0];
    EXPECT_EQ(run.Err, c.Err);
    EXPECT_EQ(run.Out, "");
  }
  // A report length a report fits in still works.
  EXPECT_EQ(Stripectl({"reports", file, "--length", "8"}).Code, 0);
}

// A file that is there behind a folder this user may not search (/root, 0700) cannot be read,
// and says why: it is not missing.
TEST_F(StripectlTest, AFileBehindAFolderThatMayNotBeSearchedCannotBeRead) {
  if (!testing::CanRunUnprivileged() || ::geteuid() != 0) GTEST_SKIP() << "needs root";
  const auto closed = folder.path() / "root";
  std::filesystem::create_directory(closed);
  testing::WriteFile(closed / "x.ini", testing::WorkedExampleFile());
  std::filesystem::permissions(closed, std::filesystem::perms::owner_all);
  std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
  const std::string path = (closed / "x.ini").string();
  const int said = testing::RunUnprivileged([&] {
    const Ran run = Stripectl({"reports", path});
    const bool why =
        run.Err == "stripectl: Arquivo: " + path + " não pôde ser lido: Permission denied\n";
    return run.Code == 1 && why ? 0 : 1;
  });
  EXPECT_EQ(said, 0);
}

// "-" is standard input wherever a command reads a settings file, as tools take it: what the
// command makes of it is what it makes of the same bytes in a file.
TEST_F(StripectlTest, StandardInputIsAFileNamedDash) {
  const std::string bytes = testing::WorkedExampleFile();
  const std::string file = SettingsFile(bytes);
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"reports", "FILE"},
                                             {"reports", "FILE", "--length", "10"},
                                             {"preview", "FILE", "--layout", "br"},
                                             {"adapt", "FILE", "--layout", "de", "--json"}}) {
    std::vector<std::string> fromFile = args;
    std::vector<std::string> fromInput = args;
    fromFile[1] = file;
    fromInput[1] = "-";
    const Ran byFile = Stripectl(fromFile);
    const Ran byInput = Stripectl(fromInput, bytes);
    EXPECT_EQ(byInput.Code, byFile.Code) << args[0];
    EXPECT_EQ(byInput.Out, byFile.Out) << args[0];
    EXPECT_FALSE(byInput.Out.empty()) << args[0];
  }
  const Ran nothing = Stripectl({"reports", "-"}, "");
  EXPECT_EQ(nothing.Code, 0);
  EXPECT_EQ(nothing.Err, "File: - holds no settings (none of the sections [1] to [9]).\n");
}

// A folder given where a file goes is a usage error that says so, whichever file it was to be.
TEST_F(StripectlTest, AFolderWhereAFileGoesIsAUsageError) {
  const std::string file = SettingsFile(testing::WorkedExampleFile());
  const std::string dir = (folder.path() / "Configurações").string();
  std::filesystem::create_directory(dir);
  const struct {
    std::vector<std::string> Args;
    std::string Option;
  } cases[] = {
      {{"reports", dir}, "FILE"},
      {{"program", dir}, "FILE"},
      {{"preview", dir}, "SETTINGS"},
      {{"adapt", dir}, "SETTINGS"},
      {{"adapt", file, "--output", dir}, "--output"},
  };
  for (const auto& c : cases) {
    const Ran run = Stripectl(c.Args);
    EXPECT_EQ(run.Code, 2) << c.Args[0];
    EXPECT_EQ(run.Err, "stripectl: " + c.Option + ": " + dir +
                           " is a folder, not a file (see stripectl --help)\n");
    EXPECT_EQ(run.Out, "");
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

// The help is plain text: no access-key marks of the windows' captions.
TEST_F(StripectlTest, TheHelpShowsNoAccessKeyMarks) {
  for (const char* command : {"list", "reports", "program", "test", "preview", "adapt"}) {
    const Ran run = Stripectl({command, "--help"});
    EXPECT_EQ(run.Code, 0) << command;
    EXPECT_EQ(run.Out.find('&'), std::string::npos) << run.Out;
  }
}

// Progress is redrawn in place only on a terminal that takes the escapes.
TEST(ConsoleTest, ProgressIsRedrawnOnlyWhereTheTerminalTakesEscapes) {
  EXPECT_TRUE(cli::RedrawsInPlace(true, "xterm-256color"));
  EXPECT_TRUE(cli::RedrawsInPlace(true, nullptr));
  EXPECT_FALSE(cli::RedrawsInPlace(true, "dumb"));
  EXPECT_FALSE(cli::RedrawsInPlace(false, "xterm-256color"));
}

// The console keeps one line per reader in order of first appearance. Each change erases the whole
// block and draws it again, so the expected text depends on how many lines were on screen just
// before.
TEST(ConsoleTest, TerminalShowsAProgressLinePerReaderRedrawnInPlace) {
  std::ostringstream out, err;
  cli::Console console(out, err, /*errIsTerminal=*/true);
  console.Progress("/dev/hidraw1", 1);
  console.Progress("/dev/hidraw3", 1);
  console.Progress("/dev/hidraw1", 2);
  console.Err("a message");
  console.Progress("/dev/hidraw1", 9);
  console.EndProgress();
  const std::string one = "/dev/hidraw1  #........  1/9\n";
  const std::string two = "/dev/hidraw3  #........  1/9\n";
  const std::string oneAt2 = "/dev/hidraw1  ##.......  2/9\n";
  // The first sequence moves the cursor up by the given number of lines, to the line's start; the
  // second erases from there to the end of the screen. The number must equal the lines last drawn.
  const std::string back1 = "\x1b[1F\x1b[J", back2 = "\x1b[2F\x1b[J";
  // The message erases both lines, is printed, and the block is redrawn below it. At 9 of 9 the
  // finished reader's line is dropped, so only the second is drawn, and EndProgress has a single
  // line left to erase.
  EXPECT_EQ(err.str(), one + back1 + one + two + back2 + oneAt2 + two + back2 + "a message\n" +
                           oneAt2 + two + back2 + two + back1);
  EXPECT_EQ(out.str(), "");
}

TEST(ConsoleTest, ElsewhereProgressIsPlainLines) {
  std::ostringstream out, err;
  cli::Console console(out, err, /*errIsTerminal=*/false);
  console.Progress("/dev/hidraw1", 1);
  console.Progress("/dev/hidraw1", 9);
  console.Out("/dev/hidraw1: Programação OK");
  // Without a terminal no escape codes are written and nothing is redrawn, so redirected output
  // keeps every step as its own line.
  EXPECT_EQ(err.str(), "/dev/hidraw1: slot 1 sent\n/dev/hidraw1: switches sent\n");
  EXPECT_EQ(out.str(), "/dev/hidraw1: Programação OK\n");
}

}  // namespace
}  // namespace stripe
