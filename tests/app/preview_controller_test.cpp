#include "app/preview_controller.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/configurator_controller.h"
#include "core/presets.h"
#include "tests/fakes/fake_hid_host.h"
#include "tests/fakes/fake_layout.h"
#include "tests/fakes/fake_views.h"
#include "tests/fakes/recording_notifier.h"
#include "tests/fakes/recording_sleeper.h"
#include "tests/fakes/settings_edits.h"
#include "tests/fakes/system_files.h"
#include "tests/fakes/temp_dir.h"

namespace stripe::testing {
namespace {

// "br" and "us" offered, the Brazilian one current; "xx" cannot be had.
KeyboardLayouts TwoLayouts() {
  return {[] {
            return Entries({"br", "us", "xx"});
          },
          [](const std::string& name, std::string& error) -> std::unique_ptr<KeyboardLayout> {
            if (name == "br") return std::make_unique<FakeLayout>(AbntLayout());
            if (name == "us") return std::make_unique<FakeLayout>(UsLayout());
            error = "unknown keyboard layout: " + name;
            return nullptr;
          }};
}

// Settings held for the preview, as the configurator holds them; adaptations counted.
class HeldSettings final : public PreviewedSettings {
 public:
  const ReaderSettings& Settings() const override { return settings; }
  void ChangeSettings(const ReaderSettings& changed) override {
    settings = changed;
    ++changes;
  }
  ReaderSettings settings = Track2Preset;
  int changes = 0;
};

class PreviewControllerTest : public ::testing::Test {
 protected:
  FakePreviewView view;
  HeldSettings held;
  ReaderSettings& settings = held.settings;
  PreviewController preview{view, TwoLayouts(), held};
};

TEST_F(PreviewControllerTest, StartsOnTheCurrentLayoutWithTheTrack2Card) {
  preview.Start();
  EXPECT_EQ(view.layouts, (std::vector<std::string>{"br (este computador)", "us", "xx"}));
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

TEST_F(PreviewControllerTest, AdaptingPutsTheLayoutsKeysInTheSettingsAndSaysWhatCannot) {
  preview.Start();
  preview.Run(WindowCommand::AdaptToLayout);
  EXPECT_EQ(held.changes, 1);
  ReaderSettings expected = Track2Preset;
  expected.At(4, 1) = {0, 0x38};  // the '/' key types ';' on ABNT2
  expected.Records[3] = SequenceRecord{";", "br"};
  EXPECT_EQ(settings, expected);
  // The configurator would now refresh the preview; here the test does.
  preview.Refresh();
  EXPECT_EQ(view.received,
            "Trilha 2\n"
            "  esperado:  ;222222222222222222222222222?⏎\n"
            "  recebido:  ;222222222222222222222222222:⏎");
  EXPECT_EQ(view.advice,
            "Ajustado ao layout br: Trilha 2, Início. Não ajustado: Trilha 2, Finalizador: '?' "
            "não pode ser digitado neste layout com as teclas do leitor");

  // Adapted again, it starts from the settings before: nothing more changes.
  const std::string advice = view.advice;
  preview.Run(WindowCommand::AdaptToLayout);
  EXPECT_EQ(held.changes, 1);
  EXPECT_EQ(settings, expected);
  EXPECT_EQ(view.advice, advice);
  // An edit of another part leaves the start's meaning; the part edited means its keys.
  settings.At(6, 1) = {};
  preview.Refresh();
  EXPECT_EQ(view.received,
            "Trilha 2\n"
            "  esperado:  ;222222222222222222222222222⏎\n"
            "  recebido:  ;222222222222222222222222222⏎");
  // An edit of the start makes its keys its meaning again.
  settings.At(4, 1) = {kShift, 0x38};
  preview.Refresh();
  EXPECT_EQ(view.received,
            "Trilha 2\n"
            "  layout US: ?222222222222222222222222222⏎\n"
            "  recebido:  :222222222222222222222222222⏎");

  // On the US layout there is nothing to adapt.
  settings = Track2Preset;
  view.layout = 1;
  preview.Run(WindowCommand::AdaptToLayout);
  EXPECT_EQ(held.changes, 1);
  EXPECT_EQ(settings, Track2Preset);
  EXPECT_EQ(view.advice, "Nada a ajustar: neste layout as sequências já chegam como no layout US");

  // A layout that cannot be had adapts nothing.
  view.layout = 2;
  preview.Run(WindowCommand::AdaptToLayout);
  EXPECT_EQ(held.changes, 1);
  EXPECT_EQ(view.advice, "unknown keyboard layout: xx");
}

// Settings adapted to br, taken back to the US layout: the boxes get the US keys again, and
// the advice says so, where it was blank, for as long as the boxes hold what it made.
TEST_F(PreviewControllerTest, TakingAdaptedSettingsBackToUsSaysWhatChanged) {
  settings.At(4, 1) = {0, 0x38};
  settings.Records[3] = SequenceRecord{";", "br"};
  preview.Start();
  view.layout = 1;
  preview.Run(WindowCommand::AdaptToLayout);
  EXPECT_EQ(held.changes, 1);
  EXPECT_EQ(settings, Track2Preset);
  preview.Refresh();  // as the configurator does
  EXPECT_EQ(view.advice, "Ajustado ao layout us: Trilha 2, Início");
  preview.Run(WindowCommand::AdaptToLayout);
  EXPECT_EQ(held.changes, 1);
  EXPECT_EQ(view.advice, "Ajustado ao layout us: Trilha 2, Início");
  settings.At(8, 1) = {0, 0x0A};  // an edit ('g'): the boxes no longer hold the adaptation
  preview.Run(WindowCommand::AdaptToLayout);
  EXPECT_EQ(view.advice, "Nada a ajustar: neste layout as sequências já chegam como no layout US");
}

// Switched with the system's own keys (Super+Space, Alt+Shift, the language bar) while the
// preview is open: its first entry is this computer's layout again, and the preview follows
// it where it is chosen; a layout the user chose in the list stays chosen.
TEST(PreviewLayoutSwitchTest, TheFirstEntryAndThePreviewFollowTheUsersSwitch) {
  auto typedOn = std::make_shared<std::string>("br");
  KeyboardLayouts layouts = TwoLayouts();
  layouts.Catalogue = [typedOn] { return Entries({*typedOn, "fr"}); };
  FakePreviewView view;
  HeldSettings held;
  PreviewController preview{view, layouts, held};
  preview.Start();
  EXPECT_EQ(view.received.substr(view.received.rfind("recebido:")),
            "recebido:  ç222222222222222222222222222:⏎");
  *typedOn = "us";
  preview.LayoutSwitched();
  EXPECT_EQ(view.layouts, (std::vector<std::string>{"us (este computador)", "fr"}));
  EXPECT_EQ(view.layout, 0);
  EXPECT_EQ(view.received.substr(view.received.rfind("recebido:")),
            "recebido:  ;222222222222222222222222222?⏎");

  view.layout = 1;  // "fr", which these fakes cannot open
  *typedOn = "br";
  preview.LayoutSwitched();
  EXPECT_EQ(view.layouts, (std::vector<std::string>{"br (este computador)", "fr"}));
  EXPECT_EQ(view.layout, 1);
  EXPECT_EQ(view.advice, "unknown keyboard layout: fr");
}

// A watch told the active layout on the window's own connection (a Wayland compositor's):
// what it was last told, and whether it was told anything new.
struct FakeSwitchWatch final : LayoutSwitchWatch {
  explicit FakeSwitchWatch(std::shared_ptr<std::optional<FakeLayout>> told)
      : told_(std::move(told)) {}
  int Descriptor() const override { return -1; }
  bool Switched() override {
    const bool news = told_->has_value() && (*told_)->LayoutName != taken_;
    if (news) taken_ = (*told_)->LayoutName;
    return news;
  }
  std::unique_ptr<KeyboardLayout> OpenActive(std::string&) override {
    if (!told_->has_value()) return nullptr;
    return std::make_unique<FakeLayout>(**told_);
  }
  std::shared_ptr<std::optional<FakeLayout>> told_;
  std::string taken_;
};

// On Wayland the system's answer knows the compositor's keymap but not which of its layouts
// is active; the window's own keyboard is told it once the window has the keyboard, and at
// each switch. The first entry is then that layout, by its keymap's name, and the preview
// types on it.
TEST(PreviewLayoutSwitchTest, TheWindowsOwnKeyboardSaysWhichLayoutIsActive) {
  auto told = std::make_shared<std::optional<FakeLayout>>();
  KeyboardLayouts layouts = TwoLayouts();
  layouts.Catalogue = [] { return Entries({"English (US)", "br"}); };
  layouts.Open = [](const std::string& name, std::string&) -> std::unique_ptr<KeyboardLayout> {
    FakeLayout layout = name == "br" ? AbntLayout() : UsLayout();
    layout.LayoutName = name;
    return std::make_unique<FakeLayout>(layout);
  };
  layouts.Watch = [told] { return std::make_unique<FakeSwitchWatch>(told); };
  FakePreviewView view;
  HeldSettings held;
  PreviewController preview{view, layouts, held};
  preview.Start();
  ASSERT_NE(view.switchesReady, nullptr) << "the window follows the switches";
  EXPECT_EQ(view.layouts, (std::vector<std::string>{"English (US) (este computador)", "br"}))
      << "nothing told yet";
  EXPECT_EQ(view.received.substr(view.received.rfind("recebido:")),
            "recebido:  ;222222222222222222222222222?⏎");

  FakeLayout brazilian = AbntLayout();
  brazilian.LayoutName = "Portuguese (Brazil)";
  *told = brazilian;  // the window got the keyboard: the second of "us,br" is active
  preview.ReadSwitches();
  EXPECT_EQ(view.layouts,
            (std::vector<std::string>{"Portuguese (Brazil) (este computador)", "br"}));
  EXPECT_EQ(view.layout, 0);
  EXPECT_EQ(view.received.substr(view.received.rfind("recebido:")),
            "recebido:  ç222222222222222222222222222:⏎");

  FakeLayout us = UsLayout();
  us.LayoutName = "English (US)";
  *told = us;  // switched back with Super+Space
  preview.ReadSwitches();
  EXPECT_EQ(view.layouts.front(), "English (US) (este computador)");
  EXPECT_EQ(view.received.substr(view.received.rfind("recebido:")),
            "recebido:  ;222222222222222222222222222?⏎");
  view.received.clear();
  preview.ReadSwitches();  // woken with nothing new
  EXPECT_EQ(view.received, "") << "nothing new, nothing shown again";
}

TEST_F(PreviewControllerTest, ClosesOnItsButtonOrEscape) {
  preview.Run(WindowCommand::ClosePreview);
  EXPECT_TRUE(view.closed);
}

// What a configurator's controller runs on: a window without a kit, the sane reader, and a
// folder of its own for the settings.
struct ConfiguratorParts {
  FakeConfiguratorView window;
  FakeHidHost host{{SaneReader()}};
  RecordingNotifier notifier;
  RecordingSleeper sleeper;
  ReaderLink link{host, notifier};
  TempDir dir;
};

// The configurator opens the preview from its menu (started the first time, brought up to
// date the next), and the preview follows the key boxes as they are edited.
TEST(ConfiguratorPreviewTest, ThePreviewFollowsTheKeyBoxes) {
  ConfiguratorParts parts;
  auto& [window, host, notifier, sleeper, link, dir] = parts;
  ConfiguratorController controller{window,      link, sleeper, notifier, PlacesIn(dir.path()),
                                    TwoLayouts()};
  FakePreviewView& view = window.preview;
  SettingsEdits edit{window, controller};
  EXPECT_EQ(controller.Preview(), nullptr);
  controller.Run(WindowCommand::ShowPreview);
  EXPECT_EQ(window.log, (std::vector<std::string>{"preview shown"}));
  ASSERT_NE(controller.Preview(), nullptr);
  EXPECT_EQ(view.layouts, (std::vector<std::string>{"br (este computador)", "us", "xx"}));
  EXPECT_EQ(view.layout, 0);
  // Shown again, it keeps the layout chosen in it.
  view.layout = 1;
  controller.Run(WindowCommand::ShowPreview);
  EXPECT_EQ(view.layout, 1);
  EXPECT_EQ(view.advice, "");
  view.layout = 0;

  edit.Key(4, 1, "%");
  edit.Key(6, 1, "RETURN");
  edit.Switch(2, true);
  EXPECT_EQ(view.received,
            "Trilha 2\n"
            "  layout US: %222222222222222222222222222⏎\n"
            "  recebido:  %222222222222222222222222222⏎");
  edit.Key(4, 1, ";");
  EXPECT_EQ(view.advice, "Neste layout, ';' chega como 'ç'");

  // Adapting shows the new keys in the boxes, and the preview follows them at once.
  controller.RunPreview(WindowCommand::AdaptToLayout);
  EXPECT_EQ(window.entries.At(4, 1).Text, "/");
  EXPECT_EQ(window.entries.At(6, 1).Text, "RETURN") << "already right: left alone";
  EXPECT_EQ(view.received,
            "Trilha 2\n"
            "  esperado:  ;222222222222222222222222222⏎\n"
            "  recebido:  ;222222222222222222222222222⏎");
  EXPECT_EQ(view.advice, "Ajustado ao layout br: Trilha 2, Início");
  EXPECT_TRUE(notifier.Messages().empty()) << "nothing programmed";
  EXPECT_TRUE(host.WrittenReports().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "tarjex.ini")) << "nothing saved";
}

// A key box that holds a text naming no key (typed by hand, or so in the file opened) is said
// on the preview's advice line, after what the layout does, until it names a key again.
TEST(ConfiguratorPreviewTest, TheAdviceNamesEachBoxWhoseTextIsNoKey) {
  ConfiguratorParts parts;
  auto& [window, host, notifier, sleeper, link, dir] = parts;
  ConfiguratorController controller{window,      link, sleeper, notifier, PlacesIn(dir.path()),
                                    TwoLayouts()};
  const FakePreviewView& view = window.preview;
  SettingsEdits edit{window, controller};
  controller.Run(WindowCommand::ShowPreview);
  edit.Switch(2, true);
  edit.Key(4, 1, ";");
  edit.Key(6, 2, "return");
  EXPECT_EQ(view.advice,
            "Neste layout, ';' chega como 'ç'. Trilha 2, Finalizador, código 2: 'return' não é o "
            "nome de uma tecla: nada será digitado");
  edit.Key(6, 2, "RETURN");
  EXPECT_EQ(view.advice, "Neste layout, ';' chega como 'ç'");

  WriteFile(dir.path() / "tarjex.ini", "[8]\r\n0=00\r\n1=Return\r\n2=00\r\n3=\r\n4=00\r\n5=\r\n");
  controller.Run(WindowCommand::OpenSettings);
  EXPECT_NE(view.advice.find("Trilha 2, String de erro, código 1: 'Return' não é o nome de uma "
                             "tecla: nada será digitado"),
            std::string::npos)
      << view.advice;
  EXPECT_TRUE(host.WrittenReports().empty());
}

// Adapted and saved on Monday, opened on Tuesday: the file says what its start must type, so
// the preview finds nothing wrong on its layout, and adapting again changes nothing. A part
// edited then loses its record at the next save, and so does one edited by another program.
TEST(ConfiguratorPreviewTest, AnAdaptedFileOpenedAgainShowsNothingWrongOnItsLayout) {
  ConfiguratorParts parts;
  auto& [window, host, notifier, sleeper, link, dir] = parts;
  const auto file = dir.path() / "tarjex.ini";
  {
    ConfiguratorController monday{window,      link, sleeper, notifier, PlacesIn(dir.path()),
                                  TwoLayouts()};
    monday.ChangeSettings(Track2Preset);
    monday.Run(WindowCommand::ShowPreview);
    monday.RunPreview(WindowCommand::AdaptToLayout);
    monday.Run(WindowCommand::SaveSettings);
  }
  ASSERT_NE(ReadFile(file).find("wanted=;\r\nlayout=br\r\n"), std::string::npos);

  FakeConfiguratorView nextWeek;  // the configurator started again: a new window
  ConfiguratorController tuesday{nextWeek,    link, sleeper, notifier, PlacesIn(dir.path()),
                                 TwoLayouts()};
  FakePreviewView& view = nextWeek.preview;
  SettingsEdits edit{nextWeek, tuesday};
  tuesday.Run(WindowCommand::OpenSettings);
  EXPECT_EQ(nextWeek.entries.At(4, 1).Text, "/");
  tuesday.Run(WindowCommand::ShowPreview);
  EXPECT_EQ(view.received,
            "Trilha 2\n"
            "  esperado:  ;222222222222222222222222222?⏎\n"
            "  recebido:  ;222222222222222222222222222:⏎");
  EXPECT_EQ(view.advice,
            "Ajustado ao layout br: Trilha 2, Início. Não ajustado: Trilha 2, Finalizador: '?' "
            "não pode ser digitado neste layout com as teclas do leitor");
  const std::string saved = ReadFile(file);
  tuesday.RunPreview(WindowCommand::AdaptToLayout);
  EXPECT_EQ(nextWeek.entries.At(4, 1).Text, "/") << "adapting again changes nothing";
  tuesday.Run(WindowCommand::SaveSettings);
  EXPECT_EQ(ReadFile(file), saved);

  // On the US layout the preview says for which layout the file was adapted.
  view.layout = 1;
  tuesday.RunPreview(WindowCommand::PreviewChosen);
  EXPECT_EQ(view.advice, "Ajustado a outro layout: br");

  // The start edited in its box: its keys are what it means, and its record goes.
  edit.Key(4, 1, ";");
  tuesday.Run(WindowCommand::SaveSettings);
  EXPECT_EQ(ReadFile(file).find("wanted="), std::string::npos) << ReadFile(file);

  // Another program changed the start's keys: the record no longer holds and goes too.
  WriteFile(file, saved.substr(0, saved.find("1=/")) + "1=." + saved.substr(saved.find("1=/") + 3));
  tuesday.Run(WindowCommand::OpenSettings);
  tuesday.Run(WindowCommand::SaveSettings);
  EXPECT_EQ(ReadFile(file).find("wanted="), std::string::npos) << ReadFile(file);
}

}  // namespace
}  // namespace stripe::testing
