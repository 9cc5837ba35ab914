// stripectl adapt with xkeyboard-config's own layouts, as the desktop would apply them.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "core/presets.h"
#include "core/settings_file.h"
#include "tests/cli/cli_fixture.h"
#include "tests/fakes/worked_example.h"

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

TEST_F(StripectlTest, AdaptOnTheBrazilianLayoutMendsTheStartAndNamesTheEnd) {
  const Ran ran = Stripectl({"adapt", "--layout", "br"});
  EXPECT_EQ(ran.Code, 3) << ran.Err;
  EXPECT_NE(ran.Out.find("slot 4 (track 2, start): ; -> /, arrives as ';'\n"), std::string::npos)
      << ran.Out;
  EXPECT_NE(ran.Out.find("slot 6 (track 2, end): ? RETURN unchanged, arrives as ':⏎': "
                         "'?' cannot be typed on this layout with the reader's keys\n"),
            std::string::npos)
      << ran.Out;
  // The preview of the result, against what the application waits for.
  EXPECT_NE(ran.Out.find("wanted:    ;222222222222222222222222222?⏎\n"), std::string::npos);
  EXPECT_NE(ran.Out.find("received:  ;222222222222222222222222222:⏎\n"), std::string::npos);
}

// adapt exits as the preview of its output would: 0 only where the card will arrive as the
// application waits for it. On fr every part can be made right, but the card's own digits
// arrive otherwise, which no sequence changes: 3, and the reason.
TEST_F(StripectlTest, AdaptExitsZeroOnlyWhereTheCardWillArriveAsWanted) {
  const struct {
    const char* Layout;
    int Code;
    const char* Said;
  } cases[] = {
      {"us", 0, "Nada a ajustar"},
      {"de", 0, "slot 6 (track 2, end): ? RETURN -> _ RETURN, arrives as '?⏎'"},
      {"fr", 3, "slot 4 (track 2, start): ; -> ,, arrives as ';'"},
      {"fr", 3, "O leitor digita os dados do cartão, que não se ajustam: '2' chega como 'é'"},
  };
  for (const auto& c : cases) {
    const Ran ran = Stripectl({"adapt", "--layout", c.Layout});
    EXPECT_EQ(ran.Code, c.Code) << c.Layout << ran.Err;
    EXPECT_NE(ran.Out.find(c.Said), std::string::npos) << ran.Out;
  }
}

// A file adapted to br, taken back to US: each part says the keys the file holds and the
// ones it gets back, and the adaptation says it changed something, as --output does.
TEST_F(StripectlTest, AdaptingBackToUsSaysWhatItChanges) {
  const auto adapted = folder.path() / "t12-br.ini";
  ASSERT_EQ(Stripectl({"adapt", "--layout", "br", "--output", adapted.string()}).Code, 3);
  const auto back = folder.path() / "t12-us.ini";
  const Ran ran =
      Stripectl({"adapt", adapted.string(), "--layout", "us", "--output", back.string()});
  EXPECT_EQ(ran.Code, 0) << ran.Err;
  EXPECT_NE(ran.Out.find("slot 4 (track 2, start): / -> ;, arrives as ';'\n"), std::string::npos)
      << ran.Out;
  EXPECT_NE(ran.Out.find("Ajustado ao layout us: Trilha 2, Início\n"), std::string::npos)
      << ran.Out;
  EXPECT_EQ(ran.Out.find("Nada a ajustar"), std::string::npos) << ran.Out;
  EXPECT_EQ(ParseSettingsFile(Read(back)).Slots.At(4, 1).Name, ";");
  const auto json =
      nlohmann::json::parse(Stripectl({"adapt", adapted.string(), "--layout", "us", "--json"}).Out);
  EXPECT_EQ(json["changed"], true);
  EXPECT_EQ(json["parts"][0]["before"], nlohmann::json::parse(R"([{"key": "/", "ctrl": false}])"));
  EXPECT_EQ(json["parts"][0]["after"], nlohmann::json::parse(R"([{"key": ";", "ctrl": false}])"));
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

// "--output -" gives the adapted file on stdout, alone, for a pipe; what is said of it goes to
// stderr. With --json, both would be on stdout: a usage error.
TEST_F(StripectlTest, AdaptToStandardOutputGivesTheFileThereAndSaysTheRestOnStderr) {
  const std::string notes = "; caixa 3\r\n";
  const std::string input = SettingsFile(notes + kTrack2File);
  const Ran ran = Stripectl({"adapt", input, "--layout", "de", "--output", "-"});
  EXPECT_EQ(ran.Code, 0) << ran.Err;
  EXPECT_EQ(ran.Out.rfind(notes, 0), 0u) << ran.Out;
  const StoredSettings stored = ParseSettingsFile(ran.Out);
  EXPECT_EQ(stored.Slots.At(4, 1).Name, "<");
  EXPECT_EQ(stored.Slots.At(6, 1).Name, "_");
  EXPECT_NE(ran.Err.find("layout: de\n"), std::string::npos) << ran.Err;
  EXPECT_FALSE(std::filesystem::exists("-"));
  EXPECT_EQ(Read(input), notes + kTrack2File);

  const Ran both = Stripectl({"adapt", input, "--layout", "de", "--output", "-", "--json"});
  EXPECT_EQ(both.Code, 2);
  EXPECT_EQ(nlohmann::json::parse(both.Out)["error"]["code"], 2) << both.Out;
  EXPECT_EQ(nlohmann::json::parse(both.Out)["error"]["advice"], "see stripectl --help");
  EXPECT_EQ(both.Err, "");
}

// The output is the input adapted: the technician's notes and another program's section come
// along, whether the output is new or an older file of that name.
TEST_F(StripectlTest, AdaptCarriesTheInputsOtherLinesIntoTheOutput) {
  const std::string notes = "; caixa 3, loja do centro\r\n";
  const std::string other = "[PDV]\r\nporta=COM3\r\n";
  const std::string input = SettingsFile(notes + kTrack2File + other);
  for (const std::string& before : {std::string(), std::string("[antigo]\r\nx=1\r\n")}) {
    const auto output = folder.path() / "novo.ini";
    std::filesystem::remove(output);
    if (!before.empty()) testing::WriteFile(output, before);
    const Ran ran = Stripectl({"adapt", input, "--layout", "de", "--output", output.string()});
    EXPECT_EQ(ran.Code, 0) << ran.Err;
    const std::string written = Read(output);
    EXPECT_EQ(written.rfind(notes, 0), 0u) << written;
    EXPECT_NE(written.find(other), std::string::npos) << written;
    EXPECT_EQ(written.find("[antigo]"), std::string::npos) << written;
    EXPECT_EQ(ParseSettingsFile(written).Slots.At(4, 1).Name, "<");
  }
}

// A file adapted remembers what its parts must type: adapting it again to the same layout
// writes the same bytes and exits as the first time, to another layout gives what adapting
// the original gives, and to US gives the original back.
TEST_F(StripectlTest, AdaptingAgainStartsFromWhatTheFileMeans) {
  const std::vector<std::string> layouts{"br", "br(nativo)", "pt", "de", "fr", "us(intl)", "us"};
  const struct {
    const char* Name;
    std::string Bytes;
  } files[] = {
      {"track-2 preset", kTrack2File},
      {"two-track preset", UpdatedSettingsFile("", Tracks12Preset)},
      {"worked example", testing::WorkedExampleFile()},
  };
  const auto adapt = [&](const std::filesystem::path& from, const std::string& layout,
                         const std::filesystem::path& to) {
    const Ran ran =
        Stripectl({"adapt", from.string(), "--layout", layout, "--output", to.string()});
    EXPECT_TRUE(ran.Code == 0 || ran.Code == 3) << layout << ": " << ran.Err;
    return std::make_pair(ran.Code, Read(to));
  };
  for (const auto& file : files) {
    const auto original = folder.path() / "original.ini";
    testing::WriteFile(original, file.Bytes);
    std::map<std::string, std::pair<int, std::string>> once;
    for (const std::string& layout : layouts) {
      once[layout] = adapt(original, layout, folder.path() / ("once " + layout + ".ini"));
    }
    // US gives the original keys, and no record (a save writes all 49 entries).
    EXPECT_EQ(ToReaderSettings(ParseSettingsFile(once["us"].second)),
              ToReaderSettings(ParseSettingsFile(file.Bytes)))
        << file.Name;
    EXPECT_EQ(once["us"].second.find("wanted="), std::string::npos) << file.Name;
    for (const std::string& first : layouts) {
      const auto adapted = folder.path() / ("once " + first + ".ini");
      for (const std::string& then : layouts) {
        EXPECT_EQ(adapt(adapted, then, folder.path() / "twice.ini"), once[then])
            << file.Name << ": " << first << ", then " << then;
      }
    }
  }
}

// The records change no byte the reader is programmed with.
TEST_F(StripectlTest, AnAdaptedFileProgramsItsKeysAsTheyAre) {
  const auto adapted = folder.path() / "adaptado.ini";
  ASSERT_EQ(Stripectl({"adapt", "--layout", "fr", "--output", adapted.string()}).Code, 3);
  const std::string bytes = Read(adapted);
  ASSERT_NE(bytes.find("wanted="), std::string::npos) << bytes;
  const auto keysOnly = folder.path() / "teclas.ini";
  ReaderSettings keys = ToReaderSettings(ParseSettingsFile(bytes));
  keys.Records = {};
  testing::WriteFile(keysOnly, UpdatedSettingsFile(bytes, keys));
  ASSERT_EQ(Read(keysOnly).find("wanted="), std::string::npos);
  const Ran withRecords = Stripectl({"reports", adapted.string()});
  const Ran without = Stripectl({"reports", keysOnly.string()});
  EXPECT_EQ(withRecords.Code, 0) << withRecords.Err;
  EXPECT_EQ(withRecords.Out, without.Out);
}

// What the application waits for, in one place: "us" the keys' US text, "wanted" what the
// file means, "received" what arrives.
TEST_F(StripectlTest, PreviewOfAnAdaptedFileWaitsForWhatItMeans) {
  const auto adapted = folder.path() / "adaptado.ini";
  ASSERT_EQ(Stripectl({"adapt", "--layout", "de", "--output", adapted.string()}).Code, 0);
  const Ran ran =
      Stripectl({"preview", adapted.string(), "--layout", "de", "--card", "track2", "--json"});
  const auto json = nlohmann::json::parse(ran.Out);
  EXPECT_EQ(json["adapted_for"], nlohmann::json::array({"de"}));
  const auto& track = json["cards"][0]["tracks"][0];
  EXPECT_EQ(track["wanted"], ";222222222222222222222222222?\r");
  EXPECT_EQ(track["received"], ";222222222222222222222222222?\r");
  EXPECT_EQ(track["us"], "<222222222222222222222222222_\r");  // Shift+',' and Shift+'-'
  EXPECT_EQ(track["differs"], false);
  const Ran text = Stripectl({"preview", adapted.string(), "--layout", "de", "--card", "track2"});
  EXPECT_NE(text.Out.find("adapted for: de\n"), std::string::npos) << text.Out;
  EXPECT_NE(text.Out.find("wanted:    ;222222222222222222222222222?⏎\n"), std::string::npos)
      << text.Out;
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

TEST_F(StripectlTest, AdaptRefusesBadInputAndWritesNothing) {
  const auto output = folder.path() / "out.ini";
  const struct {
    std::vector<std::string> Args;
    int Code;
    std::string Err;
  } cases[] = {
      {{"adapt", "--layout", "no-such-layout", "--output", output.string()},
       1,
       "stripectl: unknown keyboard layout: no-such-layout (names that work: br, "},
      {{"adapt", (folder.path() / "missing.ini").string(), "--output", output.string()},
       1,
       "missing.ini"},
      {{"adapt", "--layout", "br", "--output", (folder.path() / "no folder" / "x.ini").string()},
       1,
       "No such file or directory"},
      {{"adapt", "--layout", "br", "--output", folder.path().string()},
       2,
       "is a folder, not a file"},
      {{"adapt", "--no-such-option"}, 2, "stripectl: "},
  };
  for (const auto& c : cases) {
    const Ran ran = Stripectl(c.Args);
    EXPECT_EQ(ran.Code, c.Code) << c.Args.back() << ran.Err;
    EXPECT_NE(ran.Err.find(c.Err), std::string::npos) << ran.Err;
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
