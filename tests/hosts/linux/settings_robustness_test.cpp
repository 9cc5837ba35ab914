// Settings files as other hands leave them: odd line endings, huge or binary content, files
// in the wrong places or without rights. Reading never fails on them, and no save loses or
// mixes a file.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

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

// Searches on behind each replacement, so a new text that contains the old one is not replaced
// again. The searched text must not be empty, or the loop would not end.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Counts every direct entry, folders and links included, so a leftover temporary file shows up as
// one too many.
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
  // The mark stands right before the first header, so it has to be skipped for [1] to be found.
  // The last case puts an empty line and two spaces before every header but the first.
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
  // The length is given because a string built from the bare literal would end at its first NUL.
  text += std::string("[nul\0]\r\nx=\0\0\r\n", 15);
  // Adds 10000 sections, numbered from 10 so that none collides with sections 1 to 9, which the
  // settings use.
  for (int section = 10; section < 10010; ++section) {
    text += "[" + std::to_string(section) + "]\r\nv=" + std::to_string(section) + "\r\n";
  }
  WriteFile(path, text);

  // Loading keeps the name as text without looking it up, so even one that is no key comes back
  // uncut.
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
  // Entry 3 is the key name of position 2. It stands only in the second [1], so that position
  // keeps the default name "0".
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
  // Renaming a new file over the link itself would turn it into a plain file and leave the shared
  // one stale.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "tarjex.ini"));
  // The old file has none of the example's sections, so they all follow its own content.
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
  // A rename needs rights on the folder only, so a read-only file in a writable folder could be
  // replaced; the save still has to refuse. The unreadable file is refused although it can be
  // written, as its other lines could not be carried over.
  const Case cases[] = {
      {"read-only file", perms(0444), perms(0755), false},
      {"read-only folder", perms(0644), perms(0555), true},
      {"unreadable file", perms(0200), perms(0755), false},
      {"read-only file in read-only folder", perms(0444), perms(0555), false},
  };
  const std::string old = "[1]\r\n0=01\r\n1=q\r\n; keep me\r\n";
  // The same old content saved with full rights gives the bytes expected of the case that
  // succeeds, with the "; keep me" line still in it.
  TempDir reference;
  WriteFile(reference.path() / "tarjex.ini", old);
  SaveSettingsFile(testing::SystemFiles(), reference.path() / "tarjex.ini",
                   WorkedExampleSettings());
  const std::string saved = ReadFile(reference.path() / "tarjex.ini");
  for (const Case& c : cases) {
    TempDir dir;
    const auto path = dir.path() / "tarjex.ini";
    WriteFile(path, old);
    // Handed over before the modes are set, so that the child meets exactly the modes of the case.
    testing::GiveToUnprivileged(dir.path());
    std::filesystem::permissions(path, c.FileMode);
    std::filesystem::permissions(dir.path(), c.FolderMode);
    // The child returns 1 when the save went through, 0 for the expected error and 2 for an error
    // with another message.
    const int result = testing::RunUnprivileged([&] {
      try {
        SaveSettingsFile(testing::SystemFiles(), path, WorkedExampleSettings());
        return 1;
      } catch (const SettingsWriteError& error) {
        return error.what() == "Unable to write to " + path.string() ? 0 : 2;
      }
    });
    EXPECT_EQ(result, c.Saved ? 1 : 0) << c.Name;
    // Rights come back before the checks, because the file has to be read here and the folder
    // emptied when it is removed.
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

// Something endless in a settings file's place (a link to a device, a pipe a writer keeps
// open): the load ends, saying why, and holds nothing of it; the pipe with nothing in it yet
// does not make the load wait.
TEST(SettingsRobustnessTest, AnEndlessFileOrAPipeIsNoSettingsFileAndNothingWaitsForIt) {
  TempDir dir;
  const auto zero = dir.path() / "zero.ini";
  std::filesystem::create_symlink("/dev/zero", zero);
  const auto fifo = dir.path() / "fifo.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);  // a writer that never writes
  ASSERT_GE(writer, 0);
  const auto reason = [](const std::filesystem::path& file) -> std::string {
    try {
      LoadSettingsFile(testing::SystemFiles(), file);
      return "loaded";
    } catch (const SettingsReadError& error) {
      return error.what();
    }
  };
  EXPECT_EQ(reason(zero), "Arquivo: " + zero.string() + " não pôde ser lido: File too large");
  EXPECT_EQ(reason(fifo),
            "Arquivo: " + fifo.string() + " não pôde ser lido: Resource temporarily unavailable");
  ::close(writer);
}

// Runs `body` as the unprivileged user, with the disk full from the given byte of any file
// on: the system refuses to grow a file past it, as a full disk does.
int WithDiskFullAt(std::size_t bytes, const std::function<int()>& body) {
  return testing::RunUnprivileged([&] {
    const rlimit limit{bytes, bytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    ::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    return body();
  });
}

// The bytes at which a full disk matters for a write of `from` over `to`: where each text
// ends, around them, and a stride through the rest.
std::set<std::size_t> BytesThatMatter(std::size_t from, std::size_t to) {
  std::set<std::size_t> bytes{0, 1};
  for (const std::size_t end : {from, to}) {
    for (std::size_t at = end > 0 ? end - 1 : 0; at <= end + 1; ++at) bytes.insert(at);
  }
  for (std::size_t at = 0; at < std::max(from, to); at += 37) bytes.insert(at);
  return bytes;
}

// A disk that fills at any byte: a save into a shared install (its folder takes no new file,
// its file is writable) or into a folder of the user's writes the new file whole or leaves
// the old one byte for byte, and a failure is said.
TEST(SettingsRobustnessTest, ASaveOnADiskThatFillsAtAnyByteLosesNothing) {
  if (!testing::CanRunUnprivileged()) GTEST_SKIP() << "root cannot become nobody here";
  const std::string old = "[1]\r\n0=01\r\n1=q\r\n; notas do técnico\r\n";
  TempDir reference;
  WriteFile(reference.path() / "tarjex.ini", old);
  SaveSettingsFile(testing::SystemFiles(), reference.path() / "tarjex.ini",
                   WorkedExampleSettings());
  const std::string saved = ReadFile(reference.path() / "tarjex.ini");
  for (const bool shared : {true, false}) {
    for (const std::size_t full : BytesThatMatter(old.size(), saved.size())) {
      TempDir dir;
      const auto path = dir.path() / "tarjex.ini";
      WriteFile(path, old);
      testing::GiveToUnprivileged(dir.path());
      if (shared) std::filesystem::permissions(dir.path(), std::filesystem::perms(0555));
      const int result = WithDiskFullAt(full, [&] {
        try {
          SaveSettingsFile(testing::SystemFiles(), path, WorkedExampleSettings());
          return 1;
        } catch (const SettingsWriteError&) {
          return 0;
        }
      });
      std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
      const std::string where = std::string(shared ? "shared install" : "own folder") +
                                ", disk full at byte " + std::to_string(full);
      ASSERT_TRUE(result == 0 || result == 1) << where << ": " << result;
      EXPECT_EQ(result == 1, full >= saved.size()) << where;
      EXPECT_EQ(ReadFile(path), result == 1 ? saved : old) << where;
      EXPECT_EQ(FilesIn(dir.path()), 1u) << where << ": no temporary file left";
    }
  }
}

// The user's own copy of an installed file, made on a disk that fills at any byte, is whole
// or not there (a copy cut short would be loaded in the original's place from then on); the
// save that needed it says it failed.
TEST(SettingsRobustnessTest, TheUsersCopyOnADiskThatFillsAtAnyByteIsWholeOrNotThere) {
  if (!testing::CanRunUnprivileged()) GTEST_SKIP() << "root cannot become nobody here";
  const std::string shipped = WorkedExampleFile();
  for (const std::size_t full : BytesThatMatter(0, shipped.size())) {
    TempDir dir;
    const auto program = dir.path() / "programa";
    const auto user = dir.path() / "usuário";
    WriteFile(program / "tarjex.ini", shipped);
    std::filesystem::create_directory(user);
    testing::GiveToUnprivileged(dir.path());
    std::filesystem::permissions(program / "tarjex.ini", std::filesystem::perms(0444));
    std::filesystem::permissions(program, std::filesystem::perms(0555));
    const SettingsPlaces places(testing::SystemFiles(), program, user);
    const int result = WithDiskFullAt(full, [&] {
      try {
        return SettingsPathToSave("tarjex.ini", places) == user / "tarjex.ini" ? 1 : 2;
      } catch (const SettingsWriteError&) {
        return 0;
      }
    });
    std::filesystem::permissions(program, std::filesystem::perms(0755));
    const std::string where = "disk full at byte " + std::to_string(full);
    ASSERT_TRUE(result == 0 || result == 1) << where << ": " << result;
    EXPECT_EQ(result == 1, full >= shipped.size()) << where;
    if (result == 1) {
      EXPECT_EQ(ReadFile(user / "tarjex.ini"), shipped) << where;
    } else {
      EXPECT_EQ(FilesIn(user), 0u) << where;
      EXPECT_EQ(SettingsPathToLoad("tarjex.ini", places), program / "tarjex.ini") << where;
    }
    EXPECT_EQ(ReadFile(program / "tarjex.ini"), shipped) << where;
  }
}

// The process dies after the new file is written and before it is renamed: the settings
// file is still the old one, whole, and the next load reads it.
TEST(SettingsRobustnessTest, InterruptedSaveLeavesTheOldFile) {
  if (!testing::CanRunUnprivileged()) GTEST_SKIP() << "root cannot become nobody here";
  TempDir dir;
  const auto path = dir.path() / "tarjex.ini";
  const std::string old = "[1]\r\n0=02\r\n1=%\r\n";
  WriteFile(path, old);
  // Builds the text as a save would, by merging the settings into the old content.
  IniDocument next(old);
  WriteStoredSettings(next, WorkedExampleSettings());
  testing::GiveToUnprivileged(dir.path());
  const int result = testing::RunUnprivileged([&] {
    // The callback runs between the write and the rename. SIGKILL cannot be caught, so no clean-up
    // code gets to run in the child.
    ReplaceFileAtomically(path, next.Text(), [] { ::kill(::getpid(), SIGKILL); });
    return 0;
  });
  EXPECT_EQ(result, -1) << "the child was killed before the rename";
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(LoadSettingsFile(testing::SystemFiles(), path).At(1, 1).Name, "%");
  // The killed child may leave its temporary file behind; only that name pattern is allowed beside
  // the settings file.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "tarjex.ini" || name.starts_with(".tarjex.ini.tmp-")) << name;
  }
  // The next save goes through and is whole.
  SaveSettingsFile(testing::SystemFiles(), path, WorkedExampleSettings());
  // A leftover temporary file does not hinder the next save, which merges into the same old
  // content and so gives the same text.
  EXPECT_EQ(ReadFile(path), next.Text());
}

}  // namespace
}  // namespace stripe
