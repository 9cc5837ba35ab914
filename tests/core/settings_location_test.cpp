// Where the settings are loaded from and saved to, and a save that keeps the file's other
// lines, on files kept in memory: the core finds, reads and writes them only through the
// FileSystem it is given.
#include <gtest/gtest.h>

#include "core/path_text.h"
#include "core/settings_file.h"
#include "core/settings_location.h"
#include "tests/fakes/memory_files.h"
#include "tests/fakes/recording_notifier.h"

namespace stripe {
namespace {

// Paths from UTF-8, as the programs make them, whatever the system's code page.
const std::filesystem::path kProgram = PathFromText("/Programas/Leitor Magnético");
const std::filesystem::path kUser = PathFromText("/home/joão/.config/cartavox-stripe");
const std::filesystem::path kBeside = kProgram / "tarjex.ini";
const std::filesystem::path kCopy = kUser / "tarjex.ini";

TEST(SettingsPlacesTest, LoadAndSaveGoWhereTheUserMayWrite) {
  struct Case {
    const char* Name;
    bool ProgramReadOnly;
    bool CopyThere;
    bool UserFolder;
    std::filesystem::path Load;
    std::filesystem::path Save;
  };
  const Case cases[] = {
      {"a folder of the user's", false, false, true, kBeside, kBeside},
      {"an install: the user's copy", true, false, true, kBeside, kCopy},
      {"a copy already made", false, true, true, kCopy, kCopy},
      {"no user folder", true, false, false, kBeside, kBeside},
  };
  for (const Case& c : cases) {
    testing::MemoryFiles files;
    // kUser is not among the folders, so the install case starts with no user folder there yet.
    files.Folders = {kProgram};
    files.Files[kBeside] = "[9]\r\n0=4\r\n";
    if (c.ProgramReadOnly) files.ReadOnly = {kProgram, kBeside};
    if (c.CopyThere) {
      files.MakeFolder(kUser);
      // A different value from the shipped file's 4, so writing the copy over that file would show
      // in the last check.
      files.Files[kCopy] = "[9]\r\n0=1\r\n";
    }
    const SettingsPlaces places(files, kProgram, c.UserFolder ? kUser : std::filesystem::path());
    // Asked before the save path, because asking where to save can create the copy, and from then
    // on loading goes to it.
    EXPECT_EQ(SettingsPathToLoad("tarjex.ini", places), c.Load) << c.Name;
    EXPECT_EQ(SettingsPathToSave("tarjex.ini", places), c.Save) << c.Name;
    // Only the install case gets here: no copy was there, and SettingsPathToSave has just made it.
    if (c.Save == kCopy && !c.CopyThere) {
      // The user's copy starts as the shipped file, which stays as it was.
      EXPECT_EQ(files.Files.at(kCopy), "[9]\r\n0=4\r\n") << c.Name;
      EXPECT_EQ(SettingsPathToLoad("tarjex.ini", places), kCopy) << c.Name;
    }
    EXPECT_EQ(files.Files.at(kBeside), "[9]\r\n0=4\r\n") << c.Name;
  }
}

TEST(SettingsPlacesTest, WhatIsInTheFilesPlaceDecidesWhetherItLoads) {
  enum class There { kNothing, kFolder, kUnreadable, kFile };
  struct Case {
    const char* Name;
    There What;
    std::string Content;
    // Compared in full: a missing file gives a message, one that is there but cannot be read gives
    // an error.
    std::vector<std::string> Messages;
    std::vector<std::string> Errors;
    bool Loaded;
  };
  const std::string file = PathText(kBeside);
  const Case cases[] = {
      {"nothing", There::kNothing, "", {"Arquivo: " + file + " não encontrado."}, {}, false},
      {"a folder",
       There::kFolder,
       "",
       {},
       {"Arquivo: " + file + " não pôde ser lido: Permission denied"},
       false},
      {"a file this user may not read",
       There::kUnreadable,
       "[9]\r\n0=4\r\n",
       {},
       {"Arquivo: " + file + " não pôde ser lido: Permission denied"},
       false},
      {"an empty file", There::kFile, "", {}, {}, true},
      {"bytes of no settings file",
       There::kFile,
       std::string("\x7F"
                   "ELF\x02\x01\x00\xFF[",
                   9),
       {},
       {},
       true},
  };
  for (const Case& c : cases) {
    testing::MemoryFiles files;
    files.Folders = {kProgram};
    if (c.What == There::kFolder) files.Folders.insert(kBeside);
    // An unreadable file is there with its content, so only the refusal to read it keeps it from
    // loading.
    if (c.What == There::kFile || c.What == There::kUnreadable) files.Files[kBeside] = c.Content;
    if (c.What == There::kUnreadable) files.Unreadable = {kBeside};
    testing::RecordingNotifier notifier;
    std::optional<StoredSettings> loaded;
    // With no user folder, the file beside the program is the one place to look. The callback must
    // run only when that file can be read, and the result says whether it ran.
    const bool ran = WithSettingsFile(
        "tarjex.ini", SettingsPlaces(files, kProgram, {}), notifier,
        [&](const std::filesystem::path& path) { loaded = LoadSettingsFile(files, path); });
    EXPECT_EQ(ran, c.Loaded) << c.Name;
    EXPECT_EQ(loaded.has_value(), c.Loaded) << c.Name;
    // What holds no settings reads as the defaults: every key "0", every switch off.
    if (loaded) {
      EXPECT_EQ(loaded->At(1, 1).Name, "0") << c.Name;
      EXPECT_EQ(loaded->EnableFlags, 0) << c.Name;
    }
    EXPECT_EQ(notifier.Messages(), c.Messages) << c.Name;
    EXPECT_EQ(notifier.Errors(), c.Errors) << c.Name;
  }
  // "/Programas/Leitor " is 1 + 9 + 1 + 6 + 1 = 18 bytes, all ASCII, so the accented name starts
  // at byte 18.
  EXPECT_EQ(PathText(kProgram).find("Magnético"), 18u) << "the name as the user wrote it";
}

TEST(SettingsPlacesTest, OnlyAFileWithTheSettingsSectionsHoldsSettings) {
  // ParseSettingsFile reports through its second argument whether the text had a settings section;
  // the settings it returns are not needed here.
  const auto holdsSettings = [](std::string bytes) {
    bool holds = false;
    ParseSettingsFile(std::move(bytes), holds);
    return holds;
  };
  EXPECT_FALSE(holdsSettings(""));
  // [10] does not count as a settings section, though its name starts like [1].
  EXPECT_FALSE(holdsSettings("[Geral]\r\nnome=caixa 2\r\n[10]\r\n0=1\r\n"));
  EXPECT_TRUE(holdsSettings("; notas\r\n[9]\r\n0=4\r\n"));
  // A bare section header is enough, with no entries and a lone line feed.
  EXPECT_TRUE(holdsSettings("[1]\n"));
}

TEST(SettingsPlacesTest, ASaveKeepsTheFilesOtherLinesOrRefusesAndKeepsTheFile) {
  testing::MemoryFiles files;
  files.Folders = {kProgram};
  files.Files[kBeside] = "; notas do técnico\r\n[9]\r\n0=4\r\n";
  ReaderSettings settings;
  settings.EnableFlags = 12;
  SaveSettingsFile(files, kBeside, settings);
  // rfind from position 0 can match only at the start, so this asks whether the file still begins
  // with the note.
  EXPECT_EQ(files.Files.at(kBeside).rfind("; notas do técnico\r\n", 0), 0u)
      << files.Files.at(kBeside);
  EXPECT_NE(files.Files.at(kBeside).find("[9]\r\n0=12\r\n"), std::string::npos);

  // Only the file is read-only; its folder is not marked, and the save must throw all the same.
  files.ReadOnly = {kBeside};
  // Taken after the first save, so it holds 12; the 1 set next would show if any of the failed
  // save got through.
  const std::string before = files.Files.at(kBeside);
  settings.EnableFlags = 1;
  EXPECT_THROW(SaveSettingsFile(files, kBeside, settings), SettingsWriteError);
  EXPECT_EQ(files.Files.at(kBeside), before);
}

}  // namespace
}  // namespace stripe
