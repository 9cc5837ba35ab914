// What the tester's buttons and memo do, whatever kit draws the window, and the test plans
// that stripectl shares with it.
#include "app/tester_controller.h"

#include <gtest/gtest.h>

#include "tests/fakes/expected_lines.h"
#include "tests/fakes/fake_hid_host.h"
#include "tests/fakes/fake_views.h"
#include "tests/fakes/preset_reports.h"
#include "tests/fakes/recording_notifier.h"
#include "tests/fakes/recording_sleeper.h"
#include "tests/fakes/system_files.h"
#include "tests/fakes/temp_dir.h"
#include "tests/fakes/worked_example.h"

namespace stripe {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Strings = std::vector<std::string>;

// A std::string, so that the expected memo texts can be joined to literals with +.
const std::string kT2 = kExpectedTrack2;

// The members stand in the order they are built from one another: the link takes the host and the
// notifier, and the controller takes the view, the link, the sleeper, the notifier and the folder.
// The controller has to stay last, so that what it is given exists before it and is destroyed
// after it.
class TesterControllerTest : public ::testing::Test {
 protected:
  // One sane reader is plugged in by default; a derived fixture passes another list to change what
  // the link finds.
  explicit TesterControllerTest(std::vector<testing::FakeDevice> devices = {testing::SaneReader()})
      : host(std::move(devices)) {}

  void Swipe(const std::string& line) { view.Type(line, controller); }

  testing::FakeHidHost host;
  testing::RecordingNotifier notifier;
  testing::RecordingSleeper sleeper;
  ReaderLink link{host, notifier};
  testing::TempDir dir;
  testing::FakeTesterView view;
  TesterController controller{view, link, sleeper, notifier, testing::PlacesIn(dir.path())};
};

TEST_F(TesterControllerTest, EachPlanProgramsItsPresetAndAsksForTheCard) {
  const struct {
    const TestPlan& Plan;
    std::vector<Bytes> Reports;
    const char* Progress;
    TestMode Mode;
  } cases[] = {
      {kTrack2Plan, testing::kTrack2Reports, "Programando Trilha 2...", TestMode::Track2},
      {kTracks12Plan, testing::kTracks12Reports, "Programando Trilha 1 e 2...", TestMode::Tracks12},
  };
  // One controller runs both plans, so the writes and the log are emptied for each pass. No card
  // is swiped in between: the second plan starts while the first test is still armed and has to
  // replace its mode.
  for (const auto& c : cases) {
    host.writes.clear();
    view.log.clear();
    // Text left in the memo shows that a run starts by clearing it.
    view.text = "earlier text";
    controller.RunTest(c.Plan);
    EXPECT_EQ(host.WrittenReports(), c.Reports) << c.Progress;
    EXPECT_EQ(view.text, std::string(c.Progress) + "\nProgramação OK\nPasse o Cartão...\n");
    // The memo gets the focus only after the programming succeeded, so that the card's characters
    // land in it.
    EXPECT_EQ(view.log, (Strings{"cleared", "busy", "focus", "idle"}));
    EXPECT_TRUE(view.enabled);
    EXPECT_EQ(controller.Check().Mode(), c.Mode);
  }
  EXPECT_TRUE(notifier.Messages().empty());
}

TEST_F(TesterControllerTest, PlansAreFoundByStripectlsWords) {
  // Compared by address: the search hands out the shared plans themselves, and null for a word it
  // does not know.
  EXPECT_EQ(FindTestPlan("track2"), &kTrack2Plan);
  EXPECT_EQ(FindTestPlan("tracks12"), &kTracks12Plan);
  EXPECT_EQ(FindTestPlan("track1"), nullptr);
}

TEST_F(TesterControllerTest, CardsAreJudgedUntilTheEnd) {
  controller.RunTest(kTracks12Plan);
  // With both tracks on, a card is two lines and is judged after the second. "F" takes the place
  // of track 1, so the right track 2 after it still gives FALHOU.
  Swipe("F");
  Swipe(kT2);
  Swipe(kExpectedTrack1);
  Swipe(kT2);
  // The second and third right cards. The failed one did not end the test; the third OK does, and
  // "Fim do Teste" follows it with no line break.
  for (int card = 0; card < 2; ++card) {
    Swipe(kExpectedTrack1);
    Swipe(kT2);
  }
  Swipe(kT2);  // after the end: nothing more is taken
  EXPECT_EQ(view.text, "Programando Trilha 1 e 2...\nProgramação OK\nPasse o Cartão...\nF\n" + kT2 +
                           "\nFALHOU\n" + std::string(kExpectedTrack1) + "\n" + kT2 + "\nOK\n" +
                           std::string(kExpectedTrack1) + "\n" + kT2 + "\nOK\n" +
                           std::string(kExpectedTrack1) + "\n" + kT2 + "\nOK\nFim do Teste");
  EXPECT_FALSE(view.enabled);
  EXPECT_EQ(controller.Check().Mode(), TestMode::None);
}

class TesterWithoutReaderTest : public TesterControllerTest {
 protected:
  TesterWithoutReaderTest() : TesterControllerTest({}) {}
};

// Without a device the run stops after its progress line: no "Programação OK", no request for the
// card and no focus, though the window still goes from busy back to idle. The mode is set all the
// same, as the last check shows.
TEST_F(TesterWithoutReaderTest, FailedProgrammingLeavesTheProgressLineAndAnArmedTest) {
  controller.RunTest(kTrack2Plan);
  EXPECT_EQ(notifier.Messages(), Strings{"Dispositivo Não Encontrado"});
  EXPECT_EQ(view.text, "Programando Trilha 2...\n");
  EXPECT_EQ(view.log, (Strings{"cleared", "busy", "idle"}));
  EXPECT_EQ(controller.Check().Mode(), TestMode::Track2);
}

TEST_F(TesterControllerTest, PanelFilesAreShownWholeOrNotAtAll) {
  testing::WriteFile(dir.path() / "tarjex12.ini", testing::WorkedExampleFile());
  controller.OpenPanelFile("tarjex12.ini");
  EXPECT_EQ(view.panel.At(1, 1), (StoredKeystroke{"%", false, true}));
  EXPECT_EQ(view.panel.At(7, 1), (StoredKeystroke{"E", true, true}));
  EXPECT_EQ(view.panelFlags, 0x05u);

  // The key in [1] is valid and comes before the bad value in [6]. A loader that filled the panel
  // as it read would have put "E" where "%" is expected below.
  testing::WriteFile(dir.path() / "tarjex2.ini", "[1]\r\n0=03\r\n1=E\r\n[6]\r\n4=x\r\n");
  controller.OpenPanelFile("tarjex2.ini");
  EXPECT_EQ(notifier.Errors(),
            Strings{"Could not convert variant of type (String) into type (Boolean)."});
  EXPECT_EQ(view.panel.At(1, 1), (StoredKeystroke{"%", false, true})) << "nothing half-loaded";

  std::filesystem::remove(dir.path() / "tarjex2.ini");
  controller.OpenPanelFile("tarjex2.ini");
  // Only the missing file is among the messages: the conversion failure above went to the errors,
  // which the notifier keeps apart.
  EXPECT_EQ(notifier.Messages(),
            Strings{"Arquivo: " + (dir.path() / "tarjex2.ini").string() + " não encontrado."});
  EXPECT_TRUE(host.WrittenReports().empty()) << "the panel never reaches the reader";
}

}  // namespace
}  // namespace stripe

namespace stripe {
namespace {

// Each button of the window: its test programs that test's preset, its panel file fills the
// panel.
TEST_F(TesterControllerTest, EachButtonCommandDoesItsOwnThing) {
  // The reports are emptied after each test button, so every comparison sees one button's
  // programming alone.
  controller.Run(WindowCommand::TestTrack2);
  EXPECT_EQ(host.WrittenReports(), testing::kTrack2Reports);
  host.writes.clear();
  controller.Run(WindowCommand::TestTracks12);
  EXPECT_EQ(host.WrittenReports(), testing::kTracks12Reports);
  host.writes.clear();

  testing::WriteFile(dir.path() / "tarjex12.ini", testing::WorkedExampleFile());
  controller.Run(WindowCommand::ShowTracks12File);
  EXPECT_EQ(view.panel.At(1, 1), (StoredKeystroke{"%", false, true}));
  // No such file was written to the folder, so the message naming it shows which file this button
  // opens.
  controller.Run(WindowCommand::ShowTrack2File);
  EXPECT_EQ(notifier.Messages(),
            Strings{"Arquivo: " + (dir.path() / "tarjex2.ini").string() + " não encontrado."});
  controller.Run(WindowCommand::Program);  // not one of the tester's
  EXPECT_TRUE(host.WrittenReports().empty());
}

// What a key pressed in the memo does, however the kit read it: the check sees each
// character before the memo takes it, and a key that types nothing a reader could is left to
// the memo.
TEST_F(TesterControllerTest, KeysTypedInTheMemo) {
  // An empty first argument stands for a kit that cannot tell which physical key was pressed.
  const auto key = [](std::optional<char> us, const char32_t* text, bool enter, bool ctrlOrAlt) {
    MemoKey made;
    made.UsCharacter = us;
    made.Text = text;
    made.Enter = enter;
    made.CtrlOrAlt = ctrlOrAlt;
    return made;
  };
  struct Case {
    const char* Name;
    MemoKey Key;
    bool Taken;
    const char* Text;
  };
  // The US character wins over the layout's text: ';' with "ç" types ';'. Without it the text is
  // used, unless it is a control character such as "\b"; Enter becomes "\n" whatever its text.
  // Ctrl or Alt leaves the key to the memo even when its US character is known, as with 'c'.
  const std::vector<Case> cases{
      {"the US character of the physical key, not the layout's", key(';', U"ç", false, false), true,
       ";"},
      {"the layout's text when the kit cannot tell the key", key(std::nullopt, U"ç", false, false),
       true, "ç"},
      {"Enter breaks the line", key(std::nullopt, U"\r", true, false), true, "\n"},
      {"a shortcut keeps its meaning", key('c', U"\x03", false, true), false, ""},
      {"a key that types no character", key(std::nullopt, U"\b", false, false), false, ""},
      {"a dead key of the layout counts as its key", key('^', U"", false, false), true, "^"},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty, enabled memo, so its text is exactly what one key left
    // there. No test was run, so no verdict is mixed in.
    view.text.clear();
    view.enabled = true;
    EXPECT_EQ(controller.KeyTyped(c.Key), c.Taken) << c.Name;
    EXPECT_EQ(view.text, c.Text) << c.Name;
  }
}

}  // namespace
}  // namespace stripe
