// Settings files as other editors leave them: Notepad's quotes, its "Unicode" (UTF-16) and
// its "ANSI", Windows-1252 on a Brazilian machine.
#include <gtest/gtest.h>

#include "core/profile_text.h"
#include "core/settings_file.h"
#include "tests/fakes/system_files.h"
#include "tests/fakes/temp_dir.h"
#include "tests/fakes/worked_example.h"

namespace stripe {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// UTF-16 little-endian with the FF FE mark, for ASCII text.
std::string Utf16(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (const char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

TEST(SettingsEditorsTest, QuotedValuesReadAsWindowsReadsThem) {
  struct Case {
    const char* Name;
    std::string File;
    StoredKeystroke Slot1Position1;
    std::uint8_t Flags;
  };
  const Case cases[] = {
      {"double quotes", "[1]\r\n0=\"02\"\r\n1=\"A\"\r\n[9]\r\n0=\"5\"\r\n", {"A", false, true}, 5},
      {"single quotes", "[1]\r\n0='03'\r\n1='a'\r\n[9]\r\n0='0x0C'\r\n", {"a", true, true}, 12},
      {"spaces around quotes", "[1]\r\n0 = \"01\" \r\n1 = \"F1\" \r\n", {"F1", true, false}, 0},
      {"lone quote is the key", "[1]\r\n0=02\r\n1=\"\r\n", {"\"", false, true}, 0},
      {"lone apostrophe is the key", "[1]\r\n0=00\r\n1='\r\n", {"'", false, false}, 0},
      {"mismatched quotes stay", "[1]\r\n0=00\r\n1=\"a'\r\n", {"\"a'", false, false}, 0},
      {"quoted blank", "[1]\r\n0=00\r\n1=\" \"\r\n", {" ", false, false}, 0},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFile(dir.path() / "tarjex.ini", c.File);
    const StoredSettings stored =
        LoadSettingsFile(testing::SystemFiles(), dir.path() / "tarjex.ini");
    EXPECT_EQ(stored.At(1, 1), c.Slot1Position1) << c.Name;
    EXPECT_EQ(stored.EnableFlags, c.Flags) << c.Name;
  }
}

TEST(SettingsEditorsTest, Utf16FileIsReadAsTextAndSavedAsUtf16) {
  TempDir dir;
  const auto path = dir.path() / "tarjex.ini";
  WriteFile(path, Utf16(testing::WorkedExampleFile()));
  EXPECT_EQ(ToReaderSettings(LoadSettingsFile(testing::SystemFiles(), path)),
            testing::WorkedExampleSettings());

  ReaderSettings changed = testing::WorkedExampleSettings();
  changed.EnableFlags = 12;
  SaveSettingsFile(testing::SystemFiles(), path, changed);
  std::string expected = testing::WorkedExampleFile();
  expected.replace(expected.rfind("0=5"), 3, "0=12");
  EXPECT_EQ(ReadFile(path), Utf16(expected)) << "the mark kept, nothing appended in ASCII";
}

TEST(ProfileTextTest, Utf16BeyondAsciiRoundTrips) {
  // "ç" (U+00E7), "€" (U+20AC) and U+1F600 as a surrogate pair; a lone surrogate is U+FFFD.
  const std::string bytes("\xFF\xFE\xE7\x00\xAC\x20\x3D\xD8\x00\xDE", 10);
  const ProfileText text = DecodeProfileText(bytes);
  EXPECT_EQ(text.Encoding, TextEncoding::kUtf16Le);
  EXPECT_EQ(text.Text, "\xC3\xA7\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(EncodeProfileText(text.Text, text.Encoding), bytes);
  EXPECT_EQ(DecodeProfileText(std::string("\xFF\xFE\x00\xD8\x41\x00", 6)).Text,
            "\xEF\xBF\xBD"
            "A");
  EXPECT_EQ(DecodeProfileText("[1]\r\n").Encoding, TextEncoding::kBytes);
  EXPECT_EQ(EncodeProfileText("[1]", TextEncoding::kBytes), "[1]");
}

// Notepad's "ANSI" on a Brazilian Windows: a comment and a key entry with "ç" (0xE7) and
// "ã" (0xE3), which is no key name.
const std::string kAnsiFile =
    "; configura\xE7\xE3o da loja\r\n[1]\r\n0=00\r\n1=\xE7\r\n[9]\r\n0=4\r\n";

TEST(SettingsEditorsTest, AnsiFileShowsItsEntryAndKeepsItsBytes) {
  TempDir dir;
  const auto path = dir.path() / "tarjex.ini";
  WriteFile(path, kAnsiFile);
  const StoredSettings stored = LoadSettingsFile(testing::SystemFiles(), path);
  EXPECT_EQ(stored.At(1, 1).Name, "\xC3\xA7") << "shown as the \"\xC3\xA7\" it is";
  EXPECT_EQ(stored.EnableFlags, 4);

  // Saved again: "ç" is no key, so its entry is stored empty; every other byte stays
  // Windows-1252.
  ReaderSettings settings = ToReaderSettings(stored);
  settings.EnableFlags = 5;
  SaveSettingsFile(testing::SystemFiles(), path, settings);
  const std::string saved = ReadFile(path);
  EXPECT_EQ(saved.substr(0, saved.find("\r\n")), "; configura\xE7\xE3o da loja");
  EXPECT_NE(saved.find("[1]\r\n0=00\r\n1=\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("[9]\r\n0=5\r\n"), std::string::npos) << saved;
}

TEST(ProfileTextTest, Windows1252RoundTripsEveryByte) {
  std::string bytes = "; ";
  for (int byte = 0x80; byte <= 0xFF; ++byte) bytes += static_cast<char>(byte);
  const ProfileText text = DecodeProfileText(bytes);
  EXPECT_EQ(text.Encoding, TextEncoding::kWindows1252);
  EXPECT_EQ(text.Text.substr(2, 3), "\xE2\x82\xAC") << "0x80 is the euro sign";
  EXPECT_EQ(EncodeProfileText(text.Text, text.Encoding), bytes);
  // A file that is UTF-8 already stays as it is; a character Windows-1252 lacks is "?".
  EXPECT_EQ(DecodeProfileText("; configura\xC3\xA7\xC3\xA3o").Encoding, TextEncoding::kBytes);
  EXPECT_EQ(EncodeProfileText("\xC5\x81\xC3\xA7", TextEncoding::kWindows1252), "?\xE7");
}

}  // namespace
}  // namespace stripe
