// stripectl preview with xkeyboard-config's own layouts, as the desktop would apply them.
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "app/preview_controller.h"
#include "core/presets.h"
#include "core/settings_file.h"
#include "core/system_layouts.h"
#include "core/visible_text.h"
#include "tests/cli/cli_fixture.h"
#include "tests/fakes/fake_layout.h"
#include "tests/fakes/fake_views.h"

namespace stripe {
namespace {

// With no --card given, the preview includes track 2, whose sentinels ';' and '?' sit on keys that
// this layout reads as 'ç' and ':'. The digits come through unchanged, so only the two ends of the
// line differ, and that difference turns the exit code into 3.
TEST_F(StripectlTest, PreviewOnTheBrazilianLayoutShowsTheSentinelsChangedAndExitsThree) {
  const Ran ran = Stripectl({"preview", "--layout", "br"});
  EXPECT_EQ(ran.Code, 3) << ran.Err;
  EXPECT_NE(ran.Out.find("layout: br\n"), std::string::npos) << ran.Out;
  EXPECT_NE(ran.Out.find("received:  ç222222222222222222222222222:⏎\n"), std::string::npos)
      << ran.Out;
  EXPECT_NE(ran.Out.find("Neste layout, ';' chega como 'ç'; '?' chega como ':'"), std::string::npos)
      << ran.Out;
}

TEST_F(StripectlTest, PreviewOnTheUsLayoutShowsTheCardExactlyAndExitsZero) {
  const Ran ran = Stripectl({"preview", "--layout", "us"});
  EXPECT_EQ(ran.Code, 0) << ran.Err;
  EXPECT_NE(ran.Out.find("received:  ;222222222222222222222222222?⏎\n"), std::string::npos);
  EXPECT_NE(ran.Out.find("received:  %1111111111111111111111111111111111111111111111111111111111"
                         "11111111?⏎\n"),
            std::string::npos)
      << ran.Out;
  EXPECT_EQ(ran.Out.find("Neste layout"), std::string::npos);
}

TEST_F(StripectlTest, PreviewOfACardWithItsDeadKeysAsJson) {
  // One --card string holds both tracks: the text up to the first '?' becomes tracks[0], the rest
  // tracks[1].
  const Ran ran = Stripectl(
      {"preview", "--layout", "br", "--card", "%B41^SILVA/JOAO^2512?;41=2512?", "--json"});
  EXPECT_EQ(ran.Code, 3) << ran.Err;
  const auto json = nlohmann::json::parse(ran.Out);
  EXPECT_EQ(json["layout"], "br");
  EXPECT_EQ(json["differs"], true);
  const auto& tracks = json["cards"][0]["tracks"];
  // Shift+6 is ABNT2's dead diaeresis: it vanishes before a letter or digit.
  EXPECT_EQ(tracks[0]["received"], "%B41SILVA;JOAO2512:\r");
  // The first difference is the first '^', since "%B41" before it arrives unchanged.
  EXPECT_EQ(tracks[0]["differences"][0]["fate"], "dead key");
  EXPECT_EQ(tracks[0]["differences"][0]["dead_key"], "¨");
  EXPECT_EQ(tracks[1]["received"], "ç41=2512:\r");
}

TEST_F(StripectlTest, PreviewWithTheSettingsOfAFile) {
  // Track 2 framed by keys that every layout here types alike: Shift+5 ('%') and Enter.
  const std::string file = SettingsFile(
      "[4]\r\n0=02\r\n1=%\r\n2=00\r\n3=\r\n4=00\r\n5=\r\n"
      "[6]\r\n0=00\r\n1=RETURN\r\n2=00\r\n3=\r\n4=00\r\n5=\r\n[9]\r\n0=4\r\n");
  // Sections 4 and 6 supply what surrounds the digits, so no ';' or '?' is typed and the 27 digits
  // arrive between '%' and Enter on br as well.
  const Ran ran = Stripectl({"preview", file, "--layout", "br", "--card", "track2"});
  EXPECT_EQ(ran.Code, 0) << ran.Out << ran.Err;
  EXPECT_NE(ran.Out.find("received:  %222222222222222222222222222⏎\n"), std::string::npos)
      << ran.Out;
}

TEST_F(StripectlTest, PreviewRefusesAnUnknownLayoutAndABadCard) {
  const Ran layout = Stripectl({"preview", "--layout", "no-such-layout"});
  EXPECT_EQ(layout.Code, 1);
  EXPECT_EQ(layout.Err.rfind("stripectl: unknown keyboard layout: no-such-layout (names that work: "
                             "br, us, us(intl), pt, latam, es, fr, de, gb, another",
                             0),
            0u)
      << layout.Err;
  EXPECT_EQ(std::count(layout.Err.begin(), layout.Err.end(), '\n'), 1) << "one line";
  const Ran card = Stripectl({"preview", "--card", "B41?"});
  EXPECT_EQ(card.Code, 2);
  EXPECT_NE(card.Err.find("not a card: B**?"), std::string::npos) << card.Err;
}

// A layout's name from the command line or a settings file's record is a name: a path, to a
// file that compiles as a layout or to a FIFO, is refused as an unknown name is, by preview
// and by adapt, and a record naming one holds for nothing.
TEST_F(StripectlTest, ALayoutNamedByAPathIsRefusedAndARecordOfOneHoldsForNothing) {
  testing::WriteFile(folder.path() / "planted",
                     "default xkb_symbols \"basic\" {\n  include \"de(basic)\"\n};\n");
  ASSERT_EQ(mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
  const std::string up = "../../../../../../../..";
  const std::string refused[] = {up + (folder.path() / "planted").string(),
                                 up + (folder.path() / "fifo").string(),
                                 "../../../../etc/passwd",
                                 "..",
                                 "us,../../../../etc/passwd",
                                 "no-such-layout"};
  for (const std::string& name : refused) {
    for (const char* command : {"preview", "adapt"}) {
      const Ran ran = Stripectl({command, "--layout", name});
      EXPECT_EQ(ran.Code, 1) << command << " " << name;
      EXPECT_EQ(ran.Err.rfind("stripectl: unknown keyboard layout: " + name, 0), 0u) << ran.Err;
      EXPECT_EQ(ran.Out, "") << command << " " << name;
    }
  }
  // A list as setxkbmap takes it, too: its first is typed on.
  for (const char* known :
       {"br", "us(intl)", "br(nativo)", "Portuguese (Brazil ABNT2)", "00010416", "us,br"}) {
    const Ran ran = Stripectl({"preview", "--layout", known});
    EXPECT_TRUE(ran.Code == 0 || ran.Code == 3) << known << ": " << ran.Err;
  }

  const auto adapted = folder.path() / "adaptado.ini";
  ASSERT_EQ(Stripectl({"adapt", "--layout", "de", "--output", adapted.string()}).Code, 0);
  std::string file = testing::ReadFile(adapted);
  for (std::size_t at = file.find("layout=de"); at != std::string::npos;
       at = file.find("layout=de")) {
    file.replace(at, 9, "layout=" + refused[0]);
  }
  testing::WriteFile(adapted, file);
  const Ran ran = Stripectl({"preview", adapted.string(), "--layout", "de", "--json"});
  EXPECT_EQ(nlohmann::json::parse(ran.Out)["adapted_for"], nlohmann::json::array()) << ran.Out;
  EXPECT_EQ(testing::ReadFile(adapted), file);
}

// The settings a window's preview is given, as the configurator holds them.
class FileSettings final : public PreviewedSettings {
 public:
  explicit FileSettings(ReaderSettings held) : held_(std::move(held)) {}
  const ReaderSettings& Settings() const override { return held_; }
  void ChangeSettings(const ReaderSettings& settings) override { held_ = settings; }

 private:
  ReaderSettings held_;
};

// One file, one layout: the configurator's preview and stripectl preview say the same thing,
// an adapted file's advice included, on its layout and on others.
TEST_F(StripectlTest, TheWindowAndTheShellSayTheSameOfAFile) {
  const auto adapted = folder.path() / "ajustado.ini";
  ASSERT_EQ(Stripectl({"adapt", "--layout", "br", "--output", adapted.string()}).Code, 3);
  for (const std::string& file :
       {adapted.string(), SettingsFile(UpdatedSettingsFile("", Track2Preset))}) {
    for (const char* name : {"br", "us", "de", "fr"}) {
      const auto json = nlohmann::json::parse(
          Stripectl({"preview", file, "--layout", name, "--card", "track2", "--json"}).Out);
      const auto& card = json["cards"][0];
      std::string line = card["advice"];
      const std::string data = card["data_advice"];
      if (!data.empty()) line += (line.empty() ? "" : ". ") + data;

      testing::FakePreviewView view;
      FileSettings held(ToReaderSettings(ParseSettingsFile(testing::ReadFile(file))));
      PreviewController window(view,
                               {[name] { return testing::Entries({name}); },
                                SystemLayouts(CurrentDesktopSession(), AsWritten).Open},
                               held);
      window.Start();
      EXPECT_EQ(view.advice, line) << file << " on " << name;
      const std::string shown = card["tracks"][0]["received"];
      EXPECT_NE(view.received.find("recebido:  " + VisibleText(shown)), std::string::npos)
          << view.received;
    }
  }
}

}  // namespace
}  // namespace stripe
