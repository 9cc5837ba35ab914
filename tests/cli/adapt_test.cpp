// stripectl adapt with xkeyboard-config's own layouts, as the desktop would apply them.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/settings_file.h"
#include "tests/cli/cli_fixture.h"

namespace stripe {
namespace {

// Track 2 on, with its error string: the track-2 test preset as the configurator saves it.
const std::string kTrack2File =
    "[4]\r\n0=00\r\n1=;\r\n2=00\r\n3=\r\n4=00\r\n5=\r\n"
    "[5]\r\n0=00\r\n1==\r\n2=00\r\n3=\r\n4=00\r\n5=\r\n"
    "[6]\r\n0=00\r\n1=?\r\n2=00\r\n3=RETURN\r\n4=00\r\n5=\r\n"
    "[8]\r\n0=00\r\n1=f\r\n2=00\r\n3=\r\n4=00\r\n5=\r\n[9]\r\n0=12\r\n";

std::string Read(const std::filesystem::path& path) {
  return testing::ReadFile(path);
}

// With no file named, the run starts from the track 2 preset. On br the start can be mended, since
// the "/" key types ";" there, but no key of the reader gives "?". One part left wrong is enough
// for exit code 3, though the rest was adapted.
TEST_F(StripectlTest, AdaptOnTheBrazilianLayoutMendsTheStartAndNamesTheEnd) {
  const Ran ran = Stripectl({"adapt", "--layout", "br"});
  EXPECT_EQ(ran.Code, 3) << ran.Err;
  EXPECT_NE(ran.Out.find("slot 4 (Trilha 2, Início): ; -> /, arrives as ';'\n"), std::string::npos)
      << ran.Out;
  EXPECT_NE(ran.Out.find("slot 6 (Trilha 2, Finalizador): ? RETURN unchanged, arrives as ':⏎': "
                         "'?' não pode ser digitado neste layout com as teclas do leitor\n"),
            std::string::npos)
      << ran.Out;
  // The preview of the result, against what the application waits for.
  EXPECT_NE(ran.Out.find("wanted:    ;222222222222222222222222222?⏎\n"), std::string::npos);
  // The last character before Enter is still ":" where "?" is wanted, so the preview shows the
  // remaining fault and not only the part that was mended.
  EXPECT_NE(ran.Out.find("received:  ;222222222222222222222222222:⏎\n"), std::string::npos);
}

// Exit code 0 covers both a layout with nothing to change and one where each change works. Keys
// are named as on the US layout: on de the key called "_" types "?". In the fr line the first
// comma is the new key and the second belongs to the sentence.
TEST_F(StripectlTest, AdaptExitsZeroWhereEveryPartCanBeMadeRight) {
  const struct {
    const char* Layout;
    const char* Changed;
  } cases[] = {
      {"us", "Nada a ajustar"},
      {"de", "slot 6 (Trilha 2, Finalizador): ? RETURN -> _ RETURN, arrives as '?⏎'"},
      {"fr", "slot 4 (Trilha 2, Início): ; -> ,, arrives as ';'"},
  };
  for (const auto& c : cases) {
    const Ran ran = Stripectl({"adapt", "--layout", c.Layout});
    EXPECT_EQ(ran.Code, 0) << c.Layout << ran.Err;
    EXPECT_NE(ran.Out.find(c.Changed), std::string::npos) << ran.Out;
  }
}

TEST_F(StripectlTest, AdaptWritesTheOutputAsTheConfiguratorSavesIt) {
  const std::string input = SettingsFile(kTrack2File);
  // The blank and the accented letters in the name check that such a path comes through the
  // command line and the file writing intact.
  const auto output = folder.path() / "ajustado ção.ini";
  const Ran ran = Stripectl({"adapt", input, "--layout", "de", "--output", output.string()});
  EXPECT_EQ(ran.Code, 0) << ran.Err;
  EXPECT_EQ(Read(input), kTrack2File);  // the input is left alone
  // The file is parsed with the reader of settings files, which shows that the output has the
  // format the other programs load. Its names are US names, so they differ from the characters
  // that arrive on de.
  const StoredSettings stored = ParseSettingsFile(Read(output));
  EXPECT_EQ(stored.Slots.At(4, 1).Name, "<");  // Shift+',' types ';' on de
  EXPECT_EQ(stored.Slots.At(5, 1).Name, ")");  // Shift+'0' types '='
  EXPECT_EQ(stored.Slots.At(6, 1).Name, "_");  // Shift+'-' (ß) types '?'
  EXPECT_EQ(stored.Slots.At(6, 2).Name, "RETURN");
  // The key "f" types the same letter on de, so this slot has to come through unchanged.
  EXPECT_EQ(stored.Slots.At(8, 1).Name, "f");
  // The flags are kept as a decimal number: 12 is 8 + 4, bits 3 and 2, the same as in the input.
  EXPECT_EQ(stored.EnableFlags, 12);
  // Read back, it arrives as the US layout gives the input.
  const Ran again = Stripectl({"preview", output.string(), "--layout", "de", "--card", "track2"});
  EXPECT_NE(again.Out.find("received:  ;222222222222222222222222222?⏎\n"), std::string::npos)
      << again.Out;
}

// The JSON carries the same result as the text, including exit code 3. One difference matters to
// programs that read it: Enter is a real carriage return in "received" and not the sign ⏎.
TEST_F(StripectlTest, AdaptAsJson) {
  const Ran ran = Stripectl({"adapt", "--layout", "br", "--json"});
  EXPECT_EQ(ran.Code, 3) << ran.Err;
  const auto json = nlohmann::json::parse(ran.Out);
  EXPECT_EQ(json["layout"], "br");
  EXPECT_EQ(json["all_right"], false);
  EXPECT_EQ(json["parts"][0]["slot"], 4);
  EXPECT_EQ(json["parts"][0]["outcome"], "adapted");
  EXPECT_EQ(json["parts"][0]["after"][0]["key"], "/");
  EXPECT_EQ(json["parts"][2]["outcome"], "cannot type");
  EXPECT_EQ(json["preview"]["cards"][0]["tracks"][0]["received"],
            ";222222222222222222222222222:\r");
}

// Code 1 stands for input or output that cannot be used, code 2 for a wrong command line. The
// expected text is searched for within the error output, so a case needs to name only the part
// that identifies its failure.
TEST_F(StripectlTest, AdaptRefusesBadInputAndWritesNothing) {
  const auto output = folder.path() / "out.ini";
  const struct {
    std::vector<std::string> Args;
    int Code;
    std::string Err;
  } cases[] = {
      {{"adapt", "--layout", "no-such-layout", "--output", output.string()},
       1,
       "stripectl: unknown keyboard layout: no-such-layout\n"},
      {{"adapt", (folder.path() / "missing.ini").string(), "--output", output.string()},
       1,
       "missing.ini"},
      {{"adapt", "--layout", "br", "--output", (folder.path() / "no folder" / "x.ini").string()},
       1,
       "No such file or directory"},
      {{"adapt", "--layout", "br", "--output", folder.path().string()}, 1, "Is a directory"},
      {{"adapt", "--no-such-option"}, 2, "stripectl: "},
  };
  for (const auto& c : cases) {
    const Ran ran = Stripectl(c.Args);
    EXPECT_EQ(ran.Code, c.Code) << c.Args.back() << ran.Err;
    EXPECT_NE(ran.Err.find(c.Err), std::string::npos) << ran.Err;
    // Checked after each case, so a failure that still created the output is pinned to the
    // arguments that caused it.
    EXPECT_FALSE(std::filesystem::exists(output)) << c.Args.back();
  }
  // Nothing half-written beside the folder's files.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

// The card is given in full and not by a name such as track2. The blank is part of a single
// argument and has to arrive as a typed character between the two names.
TEST_F(StripectlTest, PreviewTakesABlankInTheHoldersName) {
  const Ran ran =
      Stripectl({"preview", "--layout", "us", "--card", "%B4000123412341234^SILVA/JOAO M^3012?"});
  EXPECT_EQ(ran.Code, 0) << ran.Err;
  EXPECT_NE(ran.Out.find("received:  %B4000123412341234^SILVA/JOAO M^3012?⏎\n"), std::string::npos)
      << ran.Out;
}

}  // namespace
}  // namespace stripe
