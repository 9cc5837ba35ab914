// The core reads settings files as Windows' own private-profile functions do: a table of
// files read both ways, entry by entry, under Windows (or Wine).
#include <windows.h>

#include <gtest/gtest.h>

#include "core/ini_document.h"
#include "core/profile_text.h"
#include "core/settings_file.h"
#include "hosts/win32/wide_text.h"
#include "tests/fakes/temp_dir.h"
#include "tests/fakes/worked_example.h"

namespace stripe {
namespace {

std::wstring Wide(const std::string& text) {
  return std::wstring(text.begin(), text.end());  // the probes are ASCII
}

constexpr const wchar_t* kMissing = L"\x1(missing)";

// What Windows reads: the entry's value, or nothing when it has none.
std::optional<std::string> WindowsReads(const std::filesystem::path& file,
                                        const std::string& section, const std::string& entry) {
  wchar_t value[4096];
  ::GetPrivateProfileStringW(Wide(section).c_str(), Wide(entry).c_str(), kMissing, value, 4096,
                             file.c_str());
  if (std::wstring(value) == kMissing) return std::nullopt;
  return Narrow(value);
}

std::string Utf16(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (const char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

// No case differs on purpose: were one to, it would be listed here with its reason.
struct ProfileCase {
  const char* Name;
  std::string Bytes;
};

// The worked example adapted: records beside the entries of two slots, as a save writes them.
std::string AdaptedWorkedExample() {
  ReaderSettings settings = ToReaderSettings(ParseSettingsFile(testing::WorkedExampleFile()));
  settings.Records[3] = SequenceRecord{";", "br"};
  settings.Records[5] = SequenceRecord{"?\r", "us(intl)"};
  return UpdatedSettingsFile(testing::WorkedExampleFile(), settings);
}

TEST(ProfileDifferentialTest, CoreReadsWhatWindowsReads) {
  const ProfileCase cases[] = {
      {"adapted worked example", AdaptedWorkedExample()},
      {"worked example", testing::WorkedExampleFile()},
      {"quoted values",
       "[1]\r\n0=\"02\"\r\n1=\"A\"\r\n2='03'\r\n3='a'\r\n4=\"\r\n5='\r\n"
       "[2]\r\n0=\"a'\r\n1=\" \"\r\n2=\"\"\r\n3=x\"y\"\r\n[9]\r\n0=\"5\"\r\n"},
      {"spaces around names and values", "[ 1 ]\r\n  0  =  02  \r\n1 =A\r\n\t2\t=\t00\t\r\n"},
      {"duplicated sections and entries",
       "[1]\r\n0=01\r\n0=02\r\n1=first\r\n[2]\r\n0=03\r\n[1]\r\n1=late\r\n2=only later\r\n"},
      {"LF-only lines", "[1]\n0=02\n1=%\n[9]\n0=5\n"},
      {"CR-only lines", "[1]\r0=02\r1=%\r[9]\r0=5\r"},
      {"UTF-16 file", Utf16(testing::WorkedExampleFile())},
      {"missing sections", "[3]\r\n0=01\r\n[9]\r\n0=12\r\n"},
      {"no line end at the end", "[1]\r\n0=02\r\n1=%"},
      {"equals in values", "[1]\r\n1==\r\n3=a=b\r\n"},
      {"upper and lower case", "[A]\r\nB=1\r\n[1]\r\n0=02\r\n"},
  };
  std::vector<std::pair<std::string, std::string>> probes;
  for (const char* section : {"1", "2", "3", "4", "6", "9", "a"}) {
    for (const char* entry : {"0", "1", "2", "3", "4", "5", "b", "wanted", "layout"})
      probes.emplace_back(section, entry);
  }
  for (const ProfileCase& c : cases) {
    testing::TempDir dir;
    const auto path = dir.path() / "tarjex.ini";
    testing::WriteFile(path, c.Bytes);
    const IniDocument document(DecodeProfileText(c.Bytes).Text);
    for (const auto& [section, entry] : probes) {
      EXPECT_EQ(document.Find(section, entry), WindowsReads(path, section, entry))
          << c.Name << ": [" << section << "] " << entry;
    }
  }
}

}  // namespace
}  // namespace stripe
