// Settings files as other hands leave them: odd line endings, huge or binary content, files
// in the wrong places or without rights. Reading never fails on them, and no save loses or
// mixes a file.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/file_io.h"
#include "core/settings_file.h"
#include "core/settings_location.h"
#include "tests/fakes/recording_notifier.h"
#include "tests/fakes/system_files.h"
#include "tests/fakes/temp_dir.h"
#include "tests/fakes/unprivileged.h"
#include "tests/fakes/worked_example.h"

namespace stripe {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WorkedExampleFile;
using testing::WorkedExampleSettings;
using testing::WriteFile;

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::size_t FilesIn(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                std::filesystem::directory_iterator()));
}

TEST(SettingsRobustnessTest, AnyLineEndingAndAByteOrderMarkReadTheSame) {
  const std::string crlf = WorkedExampleFile();
  struct Case {
    const char* Name;
    std::string Text;
  };
  const Case cases[] = {
      {"CRLF", crlf},
      {"LF", Replace(crlf, "\r\n", "\n")},
      {"CR", Replace(crlf, "\r\n", "\r")},
      {"BOM", "\xEF\xBB\xBF" + crlf},
      {"blank lines and blanks", Replace(crlf, "\r\n[", "\r\n\r\n  [")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToReaderSettings(ReadStoredSettings(IniDocument(c.Text))), WorkedExampleSettings())
        << c.Name;
  }
}

TEST(SettingsRobustnessTest, HugeLinesNulBytesAndManySectionsSurviveASave) {
  TempDir dir;
  const auto path = dir.path() / "tarjex.ini";
  const std::string longName(100000, 'k');
  std::string text = "[1]\r\n1=" + longName + "\r\n; " + std::string(100000, 'c') + "\r\n";
  text += std::string("[nul\0]\r\nx=\0\0\r\n", 15);
  for (int section = 10; section < 10010; ++section) {
    text += "[" + std::to_string(section) + "]\r\nv=" + std::to_string(section) + "\r\n";
  }
  WriteFile(path, text);

  EXPECT_EQ(LoadSettingsFile(testing::SystemFiles(), path).At(1, 1).Name, longName);
  SaveSettingsFile(testing::SystemFiles(), path, WorkedExampleSettings());
  const std::string saved = ReadFile(path);
  EXPECT_NE(saved.find("; " + std::string(100000, 'c') + "\r\n"), std::string::npos);
  EXPECT_NE(saved.find(std::string("[nul\0]\r\nx=\0\0\r\n", 15)), std::string::npos);
  EXPECT_NE(saved.find("[10009]\r\nv=10009\r\n"), std::string::npos);
  EXPECT_EQ(saved.find(longName), std::string::npos) << "the entry was replaced";
  EXPECT_EQ(ToReaderSettings(LoadSettingsFile(testing::SystemFiles(), path)),
            WorkedExampleSettings());
}

TEST(SettingsRobustnessTest, FirstOfDuplicatedSectionsAndEntriesWins) {
  const auto stored = ReadStoredSettings(
      IniDocument("[1]\r\n1=a\r\n1=b\r\n[9]\r\n0=4\r\n[1]\r\n3=c\r\n[9]\r\n0=8\r\n"));
  EXPECT_EQ(stored.At(1, 1).Name, "a");
  EXPECT_EQ(stored.At(1, 2).Name, "0") << "the second section [1] is never read";
  EXPECT_EQ(stored.EnableFlags, 4);
}

TEST(SettingsRobustnessTest, FolderOrSymlinkToFolderIsNoSettingsFile) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "real");
  std::filesystem::create_directory(dir.path() / "tarjex12.ini");
  std::filesystem::create_directory_symlink(dir.path() / "real", dir.path() / "tarjex.ini");
  testing::RecordingNotifier notifier;
  for (const char* name : {"tarjex.ini", "tarjex12.ini"}) {
    EXPECT_FALSE(WithSettingsFile(name, testing::PlacesIn(dir.path()), notifier,
                                  [](const std::string&) { FAIL(); }));
    EXPECT_THROW(SaveSettingsFile(testing::SystemFiles(), dir.path() / name, {}),
                 SettingsWriteError)
        << name;
  }
  // Each is there, and said to be unreadable rather than missing.
  EXPECT_EQ(notifier.Messages().size(), 0u);
  EXPECT_EQ(notifier.Errors(),
            (std::vector<std::string>{"Arquivo: " + (dir.path() / "tarjex.ini").string() +
                                          " não pôde ser lido: Is a directory",
                                      "Arquivo: " + (dir.path() / "tarjex12.ini").string() +
                                          " não pôde ser lido: Is a directory"}));
  EXPECT_EQ(FilesIn(dir.path() / "real"), 0u);
}

TEST(SettingsRobustnessTest, SaveThroughASymlinkReplacesTheFileItNames) {
  TempDir dir;
  WriteFile(dir.path() / "shared" / "bench.ini", "[10]\r\nx=y\r\n");
  std::filesystem::create_symlink(dir.path() / "shared" / "bench.ini", dir.path() / "tarjex.ini");
  SaveSettingsFile(testing::SystemFiles(), dir.path() / "tarjex.ini", WorkedExampleSettings());
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "tarjex.ini"));
  EXPECT_EQ(ReadFile(dir.path() / "shared" / "bench.ini"), "[10]\r\nx=y\r\n" + WorkedExampleFile());
}

// Cases that need rights taken away run as an unprivileged user; each returns 0 when the
// file and the save behave as promised.
// A file we may not write (or read) is refused and left as it was. A writable file in a
// folder that takes no temporary file (a shared install) is rewritten in place instead.
TEST(SettingsRobustnessTest, SavesWithoutRightsFailAndLeaveTheOldFile) {
  if (!testing::CanRunUnprivileged()) GTEST_SKIP() << "root cannot become nobody here";
  struct Case {
    const char* Name;
    std::filesystem::perms FileMode;
    std::filesystem::perms FolderMode;
    bool Saved;
  };
  using std::filesystem::perms;
  const Case cases[] = {
      {"read-only file", perms(0444), perms(0755), false},
      {"read-only folder", perms(0644), perms(0555), true},
      {"unreadable file", perms(0200), perms(0755), false},
      {"read-only file in read-only folder", perms(0444), perms(0555), false},
  };
  const std::string old = "[1]\r\n0=01\r\n1=q\r\n; keep me\r\n";
  TempDir reference;
  WriteFile(reference.path() / "tarjex.ini", old);
  SaveSettingsFile(testing::SystemFiles(), reference.path() / "tarjex.ini",
                   WorkedExampleSettings());
  const std::string saved = ReadFile(reference.path() / "tarjex.ini");
  for (const Case& c : cases) {
    TempDir dir;
    const auto path = dir.path() / "tarjex.ini";
    WriteFile(path, old);
    testing::GiveToUnprivileged(dir.path());
    std::filesystem::permissions(path, c.FileMode);
    std::filesystem::permissions(dir.path(), c.FolderMode);
    const int result = testing::RunUnprivileged([&] {
      try {
        SaveSettingsFile(testing::SystemFiles(), path, WorkedExampleSettings());
        return 1;
      } catch (const SettingsWriteError& error) {
        return error.what() == "Unable to write to " + path.string() ? 0 : 2;
      }
    });
    EXPECT_EQ(result, c.Saved ? 1 : 0) << c.Name;
    std::filesystem::permissions(dir.path(), perms(0755));
    std::filesystem::permissions(path, perms(0644));
    EXPECT_EQ(ReadFile(path), c.Saved ? saved : old) << c.Name;
    EXPECT_EQ(FilesIn(dir.path()), 1u) << c.Name << ": no temporary file left";
  }
}

// A file there that this user may not read, and a folder in a file's place, load nothing:
// each says why in the system's words.
TEST(SettingsRobustnessTest, AFileThatCannotBeReadIsAnErrorWithTheSystemsReason) {
  if (!testing::CanRunUnprivileged()) GTEST_SKIP() << "root cannot become nobody here";
  TempDir dir;
  const auto path = dir.path() / "tarjex.ini";
  WriteFile(path, WorkedExampleFile());
  std::filesystem::create_directory(dir.path() / "pasta.ini");
  testing::GiveToUnprivileged(dir.path());
  std::filesystem::permissions(path, std::filesystem::perms(0200));
  const auto fails = [](const std::filesystem::path& file, const std::string& reason) {
    try {
      LoadSettingsFile(testing::SystemFiles(), file);
      return 1;
    } catch (const SettingsReadError& error) {
      return error.what() == "Arquivo: " + file.string() + " não pôde ser lido: " + reason ? 0 : 2;
    }
  };
  EXPECT_EQ(testing::RunUnprivileged([&] { return fails(path, "Permission denied"); }), 0);
  EXPECT_EQ(fails(dir.path() / "pasta.ini", "Is a directory"), 0);
}

// The process dies after the new file is written and before it is renamed: the settings
// file is still the old one, whole, and the next load reads it.
TEST(SettingsRobustnessTest, InterruptedSaveLeavesTheOldFile) {
  if (!testing::CanRunUnprivileged()) GTEST_SKIP() << "root cannot become nobody here";
  TempDir dir;
  const auto path = dir.path() / "tarjex.ini";
  const std::string old = "[1]\r\n0=02\r\n1=%\r\n";
  WriteFile(path, old);
  IniDocument next(old);
  WriteStoredSettings(next, WorkedExampleSettings());
  testing::GiveToUnprivileged(dir.path());
  const int result = testing::RunUnprivileged([&] {
    ReplaceFileAtomically(path, next.Text(), [] { ::kill(::getpid(), SIGKILL); });
    return 0;
  });
  EXPECT_EQ(result, -1) << "the child was killed before the rename";
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(LoadSettingsFile(testing::SystemFiles(), path).At(1, 1).Name, "%");
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "tarjex.ini" || name.starts_with(".tarjex.ini.tmp-")) << name;
  }
  // The next save goes through and is whole.
  SaveSettingsFile(testing::SystemFiles(), path, WorkedExampleSettings());
  EXPECT_EQ(ReadFile(path), next.Text());
}

}  // namespace
}  // namespace stripe
