// What the configurator's commands do, whatever kit draws the window: a fake view, the fake
// host and a recording notifier.
#include "app/configurator_controller.h"

#include <gtest/gtest.h>

#include "tests/fakes/fake_hid_host.h"
#include "tests/fakes/fake_views.h"
#include "tests/fakes/recording_notifier.h"
#include "tests/fakes/recording_sleeper.h"
#include "tests/fakes/settings_edits.h"
#include "tests/fakes/system_files.h"
#include "tests/fakes/temp_dir.h"
#include "tests/fakes/worked_example.h"

namespace stripe {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Strings = std::vector<std::string>;

class ConfiguratorControllerTest : public ::testing::Test {
 protected:
  // One reader that answers properly unless a derived fixture passes another list, so the devices
  // are settled before `link` and `controller` are built.
  explicit ConfiguratorControllerTest(
      std::vector<testing::FakeDevice> devices = {testing::SaneReader()})
      : host(std::move(devices)) {}

  std::filesystem::path SettingsPath() const { return dir.path() / "tarjex.ini"; }
  // The worked example typed into the boxes.
  void ShowWorkedExample() {
    edit.Key(1, 1, "%");
    edit.Key(3, 1, "?");
    edit.Key(3, 2, "RETURN");
    edit.Key(4, 1, ";");
    edit.Key(6, 1, "?");
    edit.Key(6, 2, "RETURN");
    edit.Key(7, 1, "E");
    edit.Ctrl(7, 1, true);
    // Switches 0 and 2 are bits 0 and 2 of the flags: 1 + 4 gives the 0x05 the tests look for.
    edit.Switch(0, true);
    edit.Switch(2, true);
  }

  // Members are built in the order they are declared. `link` takes the host and the notifier, and
  // `controller` takes the view, the link, the sleeper, the notifier and the directory, so each
  // has to stay below what it is given.
  testing::FakeHidHost host;
  testing::RecordingNotifier notifier;
  testing::RecordingSleeper sleeper;
  ReaderLink link{host, notifier};
  testing::TempDir dir;
  testing::FakeConfiguratorView view;
  ConfiguratorController controller{view, link, sleeper, notifier, testing::PlacesIn(dir.path())};
  testing::SettingsEdits edit{view, controller};
};

TEST_F(ConfiguratorControllerTest, ProgramSendsTheBoxesAndSaysSoWithTheNormalCursor) {
  ShowWorkedExample();
  // Runs inside Program's own waits, where the log may hold "busy" alone: an "idle" logged before
  // the last wait would fail here.
  sleeper.onSleep = [&] { EXPECT_EQ(view.log, Strings{"busy"}) << "busy while programming"; };
  controller.Program();
  EXPECT_EQ(host.WrittenReports().size(), 9u);
  std::string written;
  for (const Bytes& report : host.WrittenReports()) written.append(report.begin(), report.end());
  EXPECT_EQ(written, testing::WorkedExampleReports(8));
  EXPECT_EQ(notifier.Messages(), Strings{"Programação OK"});
  EXPECT_EQ(view.log, (Strings{"busy", "idle"}));
}

// A keystroke is its modifiers, then its key. Ctrl counts 1 and Shift 2, so "A" with the box
// ticked gives 3 with key 0x04, and "a" without it gives 0 with the same key.
TEST_F(ConfiguratorControllerTest, CtrlBoxAndTypedTextsMakeTheKeystroke) {
  const struct {
    std::string Text;
    bool Ctrl;
    Keystroke Expected;
  } cases[] = {
      {"A", true, {3, 0x04}},    // Shift from the name, Ctrl from the box
      {"a", false, {0, 0x04}},   //
      {"Tab", true, {1, 0x00}},  // no key name: only the box counts
      {"", false, {0, 0x00}},
  };
  for (const auto& c : cases) {
    // The box's text and its CTRL box, edited in either order.
    edit.Ctrl(2, 3, c.Ctrl);
    edit.Key(2, 3, c.Text);
    EXPECT_EQ(controller.Settings().At(2, 3), c.Expected) << c.Text;
    // Both controls are emptied between the two orders, so the second check cannot pass on what
    // the first order left behind.
    edit.Key(2, 3, "");
    edit.Ctrl(2, 3, false);
    edit.Key(2, 3, c.Text);
    edit.Ctrl(2, 3, c.Ctrl);
    EXPECT_EQ(controller.Settings().At(2, 3), c.Expected) << c.Text;
  }
}

TEST_F(ConfiguratorControllerTest, ChangedSettingsShowInTheBoxesThatChange) {
  ShowWorkedExample();
  // Set straight in the view, past `edit`, so the controller is not told and its key for this box
  // stays as it was. `adapted` then carries the same key, and the box must not be redrawn.
  view.entries.At(2, 1).Text = "çã";  // a loaded text that is no key name, and no key
  ReaderSettings adapted = controller.Settings();
  adapted.At(4, 1) = {0, 0x38};  // '/'
  // This box already shows "?", which is Shift with 0x38. Adding Ctrl should tick its CTRL box and
  // leave the text as it is.
  adapted.At(6, 1) = {kCtrl | kShift, 0x38};
  controller.ChangeSettings(adapted);
  EXPECT_EQ(view.entries.At(4, 1), (testing::FakeConfiguratorView::Entry{"/", false}));
  EXPECT_EQ(view.entries.At(6, 1), (testing::FakeConfiguratorView::Entry{"?", true}));
  EXPECT_EQ(view.entries.At(2, 1).Text, "çã") << "a box whose key did not change keeps its text";
  EXPECT_EQ(view.flags, 0x05);
  controller.Program();
  EXPECT_EQ(notifier.Messages(), Strings{"Programação OK"});
  ASSERT_EQ(host.WrittenReports().size(), 9u);
  // Slot n is report n - 1. After a zero and the slot number come three pairs of modifiers and
  // key: slot 6 has 3 and 0x38 for Ctrl+Shift+"/", then 0 and 0x28 for RETURN, then an empty pair.
  EXPECT_EQ(host.WrittenReports()[3], (Bytes{0, 4, 0, 0x38, 0, 0, 0, 0}));
  EXPECT_EQ(host.WrittenReports()[5], (Bytes{0, 6, 3, 0x38, 0, 0x28, 0, 0}));
}

class ConfiguratorWithoutReaderTest : public ConfiguratorControllerTest {
 protected:
  ConfiguratorWithoutReaderTest() : ConfiguratorControllerTest({}) {}
};

TEST_F(ConfiguratorWithoutReaderTest, ProgramShowsOnlyNotFound) {
  controller.Program();
  EXPECT_EQ(notifier.Messages(), Strings{"Dispositivo Não Encontrado"});
  EXPECT_TRUE(host.WrittenReports().empty());
  // The cursor has to come back on the failing path too.
  EXPECT_EQ(view.log, (Strings{"busy", "idle"}));
}

TEST_F(ConfiguratorControllerTest, SaveWritesTheWorkedExampleAndOpenBringsItBack) {
  ShowWorkedExample();
  const auto shown = view.entries;
  controller.SaveSettings();
  EXPECT_EQ(testing::ReadFile(SettingsPath()), testing::WorkedExampleFile());

  view.entries = {};
  // 0x0A is the reverse of the saved 0x05 in all four switches, so loading has to change each of
  // them.
  view.flags = 0x0A;
  // Typed through `edit`, so the controller's own setting differs from the file as well, and the
  // check on its keystroke below can pass only if the file was loaded.
  edit.Key(1, 1, "z");
  controller.OpenSettings();
  EXPECT_EQ(view.entries.Cells, shown.Cells);
  EXPECT_EQ(view.flags, 0x05);
  EXPECT_EQ(controller.Settings().At(1, 1), (Keystroke{kShift, 0x22})) << "'%', as loaded";
  EXPECT_TRUE(notifier.Messages().empty());
  EXPECT_TRUE(notifier.Errors().empty());
}

TEST_F(ConfiguratorControllerTest, FileProblemsAreShownAndChangeNothing) {
  ShowWorkedExample();
  const auto before = view.entries;

  controller.OpenSettings();
  EXPECT_EQ(notifier.Messages(),
            Strings{"Arquivo: " + SettingsPath().string() + " não encontrado."});

  std::string bad = testing::WorkedExampleFile();
  const std::string slot5 = "[5]\r\n0=00\r\n1=\r\n2=00";
  // Only slot 5's last value is spoiled, the rest of the file staying valid. Were the section not
  // found, `replace` would throw on the position, so the test cannot go on with an unspoiled file.
  bad.replace(bad.find(slot5), slot5.size(), "[5]\r\n0=00\r\n1=\r\n2=x");
  testing::WriteFile(SettingsPath(), bad);
  // "z" (key 0x1D) differs from the "%" the file holds for this box, so a load that applied values
  // before meeting the bad one would show.
  edit.Key(1, 1, "z");
  controller.OpenSettings();
  EXPECT_EQ(notifier.Errors(), Strings{"Invalid variant type conversion."});
  EXPECT_EQ(view.entries.At(1, 1).Text, "z") << "nothing half-loaded";
  EXPECT_EQ(controller.Settings().At(1, 1), (Keystroke{0, 0x1D})) << "nothing half-loaded";
  EXPECT_EQ(view.entries.At(4, 1), before.At(4, 1));
  EXPECT_EQ(view.flags, 0x05);

  std::filesystem::remove(SettingsPath());
  // A directory under the settings file's name makes the write fail. The file has to be removed
  // first, or the directory could not be created.
  std::filesystem::create_directory(SettingsPath());
  controller.SaveSettings();
  EXPECT_EQ(notifier.Errors(), (Strings{"Invalid variant type conversion.",
                                        "Unable to write to " + SettingsPath().string() + "."}));
}

TEST_F(ConfiguratorControllerTest, ExitClosesWithoutSaving) {
  ShowWorkedExample();
  controller.Exit();
  EXPECT_EQ(view.log, Strings{"closed"});
  EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

}  // namespace
}  // namespace stripe

namespace stripe {
namespace {

// Each button and menu item of the window, by the command its row raises.
TEST_F(ConfiguratorControllerTest, EachWindowCommandDoesItsOwnThing) {
  ShowWorkedExample();
  controller.Run(WindowCommand::SaveSettings);
  EXPECT_EQ(testing::ReadFile(SettingsPath()), testing::WorkedExampleFile());
  // Both edits depart from the saved file: the key text goes and the flags drop from 0x05 to 0x04,
  // so OpenSettings has something to bring back.
  edit.Key(7, 1, "");
  edit.Switch(0, false);
  controller.Run(WindowCommand::OpenSettings);
  EXPECT_EQ(view.entries.At(7, 1), (testing::FakeConfiguratorView::Entry{"E", true}));
  EXPECT_EQ(view.flags, 0x05);
  controller.Run(WindowCommand::Program);
  EXPECT_EQ(host.WrittenReports().size(), 9u);
  EXPECT_EQ(notifier.Messages(), Strings{"Programação OK"});
  controller.Run(WindowCommand::TestTrack2);  // not one of the configurator's
  EXPECT_EQ(host.WrittenReports().size(), 9u);
  EXPECT_EQ(view.log, (Strings{"busy", "idle"}));
  controller.Run(WindowCommand::Exit);
  EXPECT_EQ(view.log.back(), "closed");
}

}  // namespace
}  // namespace stripe
