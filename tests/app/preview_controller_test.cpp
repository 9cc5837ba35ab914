#include "app/preview_controller.h"

#include <gtest/gtest.h>

#include "app/configurator_controller.h"
#include "core/presets.h"
#include "tests/fakes/fake_hid_host.h"
#include "tests/fakes/fake_layout.h"
#include "tests/fakes/fake_views.h"
#include "tests/fakes/recording_notifier.h"
#include "tests/fakes/recording_sleeper.h"
#include "tests/fakes/system_files.h"
#include "tests/fakes/temp_dir.h"

namespace stripe::testing {
namespace {

// "br" and "us" offered, the Brazilian one current; "xx" cannot be had.
KeyboardLayouts TwoLayouts() {
  return {[] {
            return std::vector<std::string>{"br", "us", "xx"};
          },
          [](const std::string& name, std::string& error) -> std::unique_ptr<KeyboardLayout> {
            if (name == "br") return std::make_unique<FakeLayout>(AbntLayout());
            if (name == "us") return std::make_unique<FakeLayout>(UsLayout());
            error = "unknown keyboard layout: " + name;
            return nullptr;
          }};
}

class PreviewControllerTest : public ::testing::Test {
 protected:
  FakePreviewView view;
  ReaderSettings settings = Track2Preset;
  PreviewController preview{view, TwoLayouts(), [this] { return settings; }};
};

TEST_F(PreviewControllerTest, StartsOnTheCurrentLayoutWithTheTrack2Card) {
  preview.Start();
  EXPECT_EQ(view.layouts, (std::vector<std::string>{"br", "us", "xx"}));
  EXPECT_EQ(view.layout, 0);
  EXPECT_EQ(view.received,
            "Trilha 2\n"
            "  layout US: ;222222222222222222222222222?⏎\n"
            "  recebido:  ç222222222222222222222222222:⏎");
  EXPECT_EQ(view.advice, "Neste layout, ';' chega como 'ç'; '?' chega como ':'");
}

TEST_F(PreviewControllerTest, FollowsTheChoicesAndTheSettings) {
  preview.Start();
  view.layout = 1;
  preview.Run(WindowCommand::PreviewChosen);
  EXPECT_EQ(view.advice, "");
  EXPECT_NE(view.received.find("recebido:  ;222222222222222222222222222?⏎"), std::string::npos);

  view.card = 1;
  settings = Tracks12Preset;
  preview.Refresh();
  EXPECT_EQ(view.received.find("Trilha 1\n"), 0u) << view.received;
  EXPECT_NE(view.received.find("\nTrilha 2\n"), std::string::npos);

  view.layout = 2;
  preview.Run(WindowCommand::PreviewChosen);
  EXPECT_EQ(view.received, "");
  EXPECT_EQ(view.advice, "unknown keyboard layout: xx");

  settings.EnableFlags = 0;
  view.layout = 0;
  preview.Refresh();
  EXPECT_EQ(view.received, "Nenhuma trilha ligada para este cartão");
}

TEST_F(PreviewControllerTest, ClosesOnItsButtonOrEscape) {
  preview.Run(WindowCommand::ClosePreview);
  EXPECT_TRUE(view.closed);
}

// The configurator opens the preview from its menu (started the first time, brought up to
// date the next), and the preview follows the key boxes as they are edited.
TEST(ConfiguratorPreviewTest, ThePreviewFollowsTheKeyBoxes) {
  FakeConfiguratorView window;
  FakeHidHost host({SaneReader()});
  RecordingNotifier notifier;
  RecordingSleeper sleeper;
  ReaderLink link{host, notifier};
  TempDir dir;
  ConfiguratorController controller{window, link, sleeper, notifier, PlacesIn(dir.path())};
  FakePreviewView view;
  PreviewController preview{view, TwoLayouts(), [&] { return controller.ReadSettings(); }};
  window.preview = &preview;
  controller.Run(WindowCommand::ShowPreview);
  EXPECT_EQ(window.log, (std::vector<std::string>{"preview shown"}));
  EXPECT_EQ(view.layouts, (std::vector<std::string>{"br", "us", "xx"}));
  EXPECT_EQ(view.layout, 0);
  // Shown again, it keeps the layout chosen in it.
  view.layout = 1;
  controller.Run(WindowCommand::ShowPreview);
  EXPECT_EQ(view.layout, 1);
  EXPECT_EQ(view.advice, "");
  view.layout = 0;

  window.ShowKey(4, 1, "%", false);
  window.ShowKey(6, 1, "RETURN", false);
  window.ShowSwitch(2, true);
  controller.SettingsEdited();
  EXPECT_EQ(view.received,
            "Trilha 2\n"
            "  layout US: %222222222222222222222222222⏎\n"
            "  recebido:  %222222222222222222222222222⏎");
  window.ShowKey(4, 1, ";", false);
  controller.SettingsEdited();
  EXPECT_EQ(view.advice, "Neste layout, ';' chega como 'ç'");
  controller.FollowWithPreview(nullptr);
  window.ShowKey(4, 1, "%", false);
  controller.SettingsEdited();
  EXPECT_EQ(view.advice, "Neste layout, ';' chega como 'ç'");
}

}  // namespace
}  // namespace stripe::testing
