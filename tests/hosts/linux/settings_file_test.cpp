/*
 * Saves and loads the settings file on the real disk, in a temporary folder for each test that
 * writes. Settings go out through SaveSettingsFile and come back in two steps: LoadSettingsFile
 * gives the stored names and modifiers, and ToReaderSettings turns those into key codes. Tests of
 * single entries skip the disk and hand ReadStoredSettings an IniDocument. The failure cases check
 * that a save that can't finish throws with the path and leaves what was there alone. The last
 * ones cover which file is opened and how the user is told when it can't be.
 */
#include "core/settings_file.h"
#include "core/settings_location.h"

#include <sys/resource.h>

#include <gtest/gtest.h>
#include <csignal>

#include "core/key_names.h"
#include "tests/fakes/recording_notifier.h"
#include "tests/fakes/system_files.h"
#include "tests/fakes/temp_dir.h"
#include "tests/fakes/worked_example.h"

namespace stripe {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

TEST(SettingsFileTest, WorkedExampleIsWrittenByteForByteAndReadsBack) {
  TempDir dir;
  const auto path = dir.path() / "tarjex.ini";
  SaveSettingsFile(testing::SystemFiles(), path, testing::WorkedExampleSettings());
  EXPECT_EQ(ReadFile(path), testing::WorkedExampleFile());

  const StoredSettings stored = LoadSettingsFile(testing::SystemFiles(), path);
  EXPECT_EQ(stored.At(1, 1), (StoredKeystroke{"%", false, true}));
  // The key is stored as a capital E, so Shift is set along with Ctrl.
  EXPECT_EQ(stored.At(7, 1), (StoredKeystroke{"E", true, true}));
  EXPECT_EQ(stored.At(2, 2), (StoredKeystroke{"", false, false}));
  EXPECT_EQ(stored.EnableFlags, 5);
  EXPECT_EQ(ToReaderSettings(stored), testing::WorkedExampleSettings());

  // Saving over an existing file merges into it, a different road from the first save, and must
  // not add or reorder anything.
  SaveSettingsFile(testing::SystemFiles(), path, testing::WorkedExampleSettings());
  EXPECT_EQ(ReadFile(path), testing::WorkedExampleFile()) << "a second save changes nothing";
}

TEST(SettingsFileTest, EveryKeyNameSurvivesASaveAndLoad) {
  TempDir dir;
  const auto path = dir.path() / "tarjex.ini";
  const auto& names = KeyNames();
  // One settings object holds 8 slots of 3 positions, so the names are tried 24 at a time. The
  // last batch wraps round to the first names to fill its remaining positions.
  for (std::size_t first = 0; first < names.size(); first += 24) {
    ReaderSettings settings;
    for (std::size_t i = 0; i < 24; ++i) {
      const Keystroke key = KeystrokeFromName(names[(first + i) % names.size()]);
      // Slots and positions count from 1: i = 7 is slot 3, position 2, and i = 23 is slot 8,
      // position 3.
      settings.At(static_cast<int>(i / 3 + 1), static_cast<int>(i % 3 + 1)) = key;
    }
    SaveSettingsFile(testing::SystemFiles(), path, settings);
    EXPECT_EQ(ToReaderSettings(LoadSettingsFile(testing::SystemFiles(), path)), settings);
  }
}

TEST(SettingsFileTest, MissingSectionsAndEntriesReadAsDefaults) {
  const StoredSettings empty = ReadStoredSettings(IniDocument(""));
  empty.Slots.ForEach([](int, int, const StoredKeystroke& position) {
    EXPECT_EQ(position, (StoredKeystroke{"0", false, false}));
  });
  EXPECT_EQ(empty.EnableFlags, 0);

  // In a section, entry 0 holds the modifiers of the first position and entry 1 its key. Slot 1
  // has a key without modifiers and slot 3 modifiers without a key, so each half must fall back to
  // its default alone.
  const StoredSettings partial = ReadStoredSettings(IniDocument("[1]\r\n1=A\r\n[3]\r\n0=01\r\n"));
  EXPECT_EQ(partial.At(1, 1), (StoredKeystroke{"A", false, false}));
  EXPECT_EQ(partial.At(3, 1), (StoredKeystroke{"0", true, false}));
  // A position with no entry becomes a real key, unlike one stored with an empty name.
  EXPECT_EQ(ToReaderSettings(partial).At(3, 2), (Keystroke{0, 0x27})) << "\"0\" is the 0 key";
}

TEST(SettingsFileTest, ModifierEntriesAreDecimal) {
  struct Case {
    const char* Text;
    bool Ctrl;
    bool Shift;
  };
  // The two lowest bits count, Ctrl as 1 and Shift as 2. "10" shows the base: decimal ten is
  // binary 1010, which leaves Shift alone, while read as hex or octal it would set neither. "-1"
  // has every bit set, so both are on.
  for (const Case c : {Case{"3", true, true}, Case{"03", true, true}, Case{"10", false, true},
                       Case{"-1", true, true}, Case{"01", true, false}}) {
    const auto stored = ReadStoredSettings(IniDocument(std::string("[5]\r\n2=") + c.Text));
    EXPECT_EQ(stored.At(5, 2).Ctrl, c.Ctrl) << c.Text;
    EXPECT_EQ(stored.At(5, 2).Shift, c.Shift) << c.Text;
  }
  // The entire text must be a number that fits, so "0A" isn't read as 0. An entry that is present
  // but empty is an error too, while a missing one takes the default.
  for (const char* bad : {"0A", "x", "", "99999999999"}) {
    try {
      ReadStoredSettings(IniDocument(std::string("[5]\r\n2=") + bad));
      ADD_FAILURE() << "no error for \"" << bad << "\"";
    } catch (const SettingsConversionError& error) {
      EXPECT_EQ(error.Slot, 5);
      EXPECT_EQ(error.Position, 2);
    }
  }
}

TEST(SettingsFileTest, SwitchesEntryReadsAsANumber) {
  struct Case {
    const char* Text;
    int Flags;
  };
  // More lenient than the modifiers: hex is accepted, and text that isn't a whole number gives 0
  // with no error. Only the low four bits are kept, so 16 becomes 0 and -1 becomes 15.
  for (const Case c : {Case{"12", 12}, Case{"0x0C", 12}, Case{"0X0c", 12}, Case{"abc", 0},
                       Case{"3.5", 0}, Case{"", 0}, Case{"16", 0}, Case{"-1", 15}}) {
    EXPECT_EQ(ReadStoredSettings(IniDocument(std::string("[9]\r\n0=") + c.Text)).EnableFlags,
              c.Flags)
        << c.Text;
  }
}

TEST(SettingsFileTest, CodeThatIsAnEqualsSignAndCtrlWithoutKey) {
  TempDir dir;
  const auto path = dir.path() / "tarjex.ini";
  ReaderSettings settings;
  settings.At(1, 1) = KeystrokeFromName("=");
  // A modifier with no key is a state of its own: it is saved as 01 with an empty name, so the
  // entry is written and not left out.
  settings.At(2, 1) = {kCtrl, 0};
  SaveSettingsFile(testing::SystemFiles(), path, settings);
  const std::string text = ReadFile(path);
  // The line ends up as "1==", so reading has to split at the first equals sign and keep the
  // second as the value.
  EXPECT_NE(text.find("[1]\r\n0=00\r\n1==\r\n"), std::string::npos);
  EXPECT_NE(text.find("[2]\r\n0=01\r\n1=\r\n"), std::string::npos);
  EXPECT_EQ(LoadSettingsFile(testing::SystemFiles(), path).At(1, 1).Name, "=");
}

TEST(SettingsFileTest, SaveKeepsFurtherSectionsAndEntries) {
  TempDir dir;
  const auto path = dir.path() / "tarjex.ini";
  WriteFile(path, "; bench 3\r\n[1]\r\n6=kept\r\n0=03\r\n[10]\r\nx=y\r\n");
  SaveSettingsFile(testing::SystemFiles(), path, testing::WorkedExampleSettings());
  const std::string text = ReadFile(path);
  // Entry 0 changes from 03 to 02 where it stands, after the foreign entry 6, and the new entry 1
  // joins the end of the section.
  EXPECT_TRUE(text.starts_with("; bench 3\r\n[1]\r\n6=kept\r\n0=02\r\n1=%\r\n")) << text;
  // A section the file lacked goes after the last one present, so [2] follows [10] here.
  EXPECT_NE(text.find("[10]\r\nx=y\r\n[2]\r\n"), std::string::npos) << text;
  EXPECT_EQ(ToReaderSettings(LoadSettingsFile(testing::SystemFiles(), path)),
            testing::WorkedExampleSettings());
}

TEST(SettingsFileTest, SaveKeepsTheOldFilesPermissions) {
  TempDir dir;
  const auto path = dir.path() / "tarjex.ini";
  WriteFile(path, "");
  // With the common umask 022 a newly created file gets 0644, so 0640 after the save shows that
  // the mode was carried over.
  std::filesystem::permissions(path, std::filesystem::perms(0640));
  SaveSettingsFile(testing::SystemFiles(), path, {});
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
}

// Runs in a child process: the save must fail, with the path in its error.
[[noreturn]] void SaveWithFileSizeLimit(const std::filesystem::path& path, rlim_t bytes) {
  // Ignored so that going over the limit gives a failed write; the signal's default action would
  // end the child before the save could throw.
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
  try {
    SaveSettingsFile(testing::SystemFiles(), path, testing::WorkedExampleSettings());
  } catch (const SettingsWriteError& error) {
    // Exit codes tell the outcomes apart: 0 for the expected error, 2 for an error with other
    // text, and 1 below for a save that did not throw.
    std::_Exit(error.what() == "Unable to write to " + path.string() ? 0 : 2);
  }
  std::_Exit(1);
}

// The disk fills while the new file is written: the save fails with the path, and the old
// file is as it was, with no temporary file beside it.
TEST(SettingsFileTest, FailedSaveLeavesTheOldFileUntouched) {
  TempDir dir;
  const auto path = dir.path() / "tarjex.ini";
  const std::string old = "[1]\r\n0=01\r\n1=a\r\n";
  WriteFile(path, old);
  // The old file is 16 bytes and the new one is longer than 64, so the write gets under way and
  // then fails. The limit is set in the child, which leaves the parent free to write.
  EXPECT_EXIT(SaveWithFileSizeLimit(path, 64), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadFile(path), old);
  // A single entry in the folder is the old file itself; a leftover temporary file would make it
  // two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(SettingsFileTest, SaveIntoAFolderOrMissingFolderFails) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "tarjex.ini");
  // Two causes with one error: the target is itself a folder, or the folder meant to hold it does
  // not exist.
  for (const auto& path : {dir.path() / "tarjex.ini", dir.path() / "absent" / "tarjex.ini"}) {
    try {
      SaveSettingsFile(testing::SystemFiles(), path, {});
      ADD_FAILURE() << path;
    } catch (const SettingsWriteError& error) {
      EXPECT_EQ(error.what(), "Unable to write to " + path.string());
    }
  }
  // The failed save must not have replaced the folder with a file.
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "tarjex.ini"));
}

TEST(SettingsFileTest, OpenLoadsOnlyAFileThatIsThereAndCanBeRead) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "folder.ini");
  WriteFile(dir.path() / "tarjex.ini", "");
  testing::RecordingNotifier notifier;
  std::vector<std::string> loaded;
  // The path is recorded only after the load has returned, so a file whose load throws never
  // appears in the list.
  const auto load = [&](const std::filesystem::path& path) {
    LoadSettingsFile(testing::SystemFiles(), path);
    loaded.push_back(path.string());
  };

  EXPECT_TRUE(WithSettingsFile("tarjex.ini", testing::PlacesIn(dir.path()), notifier, load));
  EXPECT_FALSE(WithSettingsFile("absent.ini", testing::PlacesIn(dir.path()), notifier, load));
  EXPECT_FALSE(WithSettingsFile("folder.ini", testing::PlacesIn(dir.path()), notifier, load));
  const std::string folder = dir.path().string() + "/";
  EXPECT_EQ(loaded, std::vector<std::string>{folder + "tarjex.ini"});
  // An absent file is an ordinary message, while one that is there but can't be read is an error
  // carrying the system's reason.
  EXPECT_EQ(notifier.Messages(),
            std::vector<std::string>{"Arquivo: " + folder + "absent.ini não encontrado."});
  EXPECT_EQ(notifier.Errors(),
            std::vector<std::string>{"Arquivo: " + folder +
                                     "folder.ini não pôde ser lido: Is a directory"});
}

TEST(SettingsFileTest, SettingsFilePathIsBesideTheExecutable) {
  // The kernel's own link to the running program gives the expected folder, whatever the working
  // directory is.
  const auto executable = std::filesystem::read_symlink("/proc/self/exe");
  const SettingsPlaces places = ProgramSettingsPlaces(testing::SystemFiles());
  EXPECT_EQ(SettingsFilePath("tarjex.ini", places.ProgramFolder),
            executable.parent_path().string() + "/tarjex.ini");
  // The root already ends in a slash, so the join must not add a second one.
  EXPECT_EQ(SettingsFilePath("a.ini", "/"), "/a.ini");
}

}  // namespace
}  // namespace stripe
