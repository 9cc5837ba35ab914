// Where settings files are read and written: beside the program when its folder may be
// written (a build tree), else a per-user copy (an installed program).
#include <gtest/gtest.h>

#include <cstdlib>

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
using testing::WriteFile;

// An installed program: its folder read-only for the user, a home of the user's own.
class InstalledProgramTest : public ::testing::Test {
 protected:
  // A skip here also skips the test body. The tree is handed over last, so that it includes both
  // folders.
  void SetUp() override {
    if (!testing::CanRunUnprivileged()) GTEST_SKIP() << "root cannot become nobody here";
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(home);
    testing::GiveToUnprivileged(root.path());
  }
  // Call it once the files beside the program are in place, since it takes write permission on the
  // folder from everyone.
  void Lock() { std::filesystem::permissions(program, std::filesystem::perms(0555)); }
  // Saves the worked example as the user would; 0 when the save went through.
  int SaveAsUser() {
    // The path is chosen inside the child too, because the answer depends on what the running user
    // may write; asked as root, the program folder would seem writable.
    return testing::RunUnprivileged([&] {
      try {
        SaveSettingsFile(testing::SystemFiles(), SettingsPathToSave("tarjex.ini", places),
                         testing::WorkedExampleSettings());
        return 0;
      } catch (const SettingsWriteError&) {
        return 1;
      }
    });
  }

  // The members below are built from root, so it has to be declared first.
  TempDir root;
  std::filesystem::path program = root.path() / "usr" / "lib" / "cartavox-stripe";
  std::filesystem::path home = root.path() / "home" / ".config" / "cartavox-stripe";
  SettingsPlaces places = testing::PlacesIn(program, home);
};

TEST_F(InstalledProgramTest, SaveGoesToTheUserCopyAndLoadReadsIt) {
  Lock();
  EXPECT_EQ(SaveAsUser(), 0);
  EXPECT_EQ(ReadFile(home / "tarjex.ini"), testing::WorkedExampleFile());
  EXPECT_FALSE(std::filesystem::exists(program / "tarjex.ini"));
  // Asked in the test's own process, not as the user: the copy in the home folder is preferred
  // because it exists.
  EXPECT_EQ(SettingsPathToLoad("tarjex.ini", places), (home / "tarjex.ini").string());
  EXPECT_EQ(ToReaderSettings(
                LoadSettingsFile(testing::SystemFiles(), SettingsPathToLoad("tarjex.ini", places))),
            testing::WorkedExampleSettings());
}

TEST_F(InstalledProgramTest, ReadOnlyFileBesideTheProgramIsLoadedUntilTheUserSaves) {
  // Holds switches of 12, which the save overwrites with the example's 5, and a foreign section,
  // which the save has to carry over.
  const std::string shipped = "[9]\r\n0=12\r\n[site]\r\nshop=42\r\n";
  WriteFile(program / "tarjex.ini", shipped);
  std::filesystem::permissions(program / "tarjex.ini", std::filesystem::perms(0444));
  Lock();
  // With no user copy yet, loading falls back to the file beside the program.
  EXPECT_EQ(SettingsPathToLoad("tarjex.ini", places), (program / "tarjex.ini").string());
  EXPECT_EQ(SaveAsUser(), 0);
  EXPECT_EQ(ReadFile(program / "tarjex.ini"), shipped) << "the shipped file stays";
  // The user's copy started as the shipped file: its other lines are kept.
  EXPECT_EQ(SettingsPathToLoad("tarjex.ini", places), (home / "tarjex.ini").string());
  EXPECT_EQ(LoadSettingsFile(testing::SystemFiles(), home / "tarjex.ini").EnableFlags, 5);
  EXPECT_NE(ReadFile(home / "tarjex.ini").find("[site]\r\nshop=42\r\n"), std::string::npos);
}

TEST_F(InstalledProgramTest, WritableFileInALockedFolderIsWrittenWhereItIs) {
  WriteFile(program / "tarjex.ini", "");
  // The file was made after SetUp handed over the tree, so the hand-over is repeated before the
  // folder is locked.
  testing::GiveToUnprivileged(root.path());
  Lock();
  EXPECT_EQ(SaveAsUser(), 0);
  // The folder takes no new file, but the existing one can be written, so it wins over a user
  // copy. It was empty, hence the result is exactly the example.
  EXPECT_EQ(ReadFile(program / "tarjex.ini"), testing::WorkedExampleFile());
  EXPECT_FALSE(std::filesystem::exists(home / "tarjex.ini"));
}

TEST(SettingsPlacesTest, BuildTreeKeepsItsFilesBesideTheProgram) {
  TempDir program, user;
  // The user folder is named but not created, so any folder found later would come from asking for
  // a path.
  const SettingsPlaces places = testing::PlacesIn(program.path(), user.path() / "stripe");
  const std::string beside = (program.path() / "tarjex.ini").string();
  EXPECT_EQ(SettingsPathToSave("tarjex.ini", places), beside);
  EXPECT_EQ(SettingsPathToLoad("tarjex.ini", places), beside);
  EXPECT_FALSE(std::filesystem::exists(user.path() / "stripe")) << "no user folder made";

  testing::RecordingNotifier notifier;
  // With neither file there, the message names the place beside the program.
  EXPECT_FALSE(WithSettingsFile("tarjex.ini", places, notifier, [](const std::string&) {}));
  EXPECT_EQ(notifier.Messages(),
            std::vector<std::string>{"Arquivo: " + beside + " não encontrado."});

  // Once a user copy exists, both directions use it, so that a save is what the next load reads.
  WriteFile(user.path() / "stripe" / "tarjex.ini", "");
  EXPECT_EQ(SettingsPathToSave("tarjex.ini", places),
            (user.path() / "stripe" / "tarjex.ini").string());
  EXPECT_EQ(SettingsPathToLoad("tarjex.ini", places),
            (user.path() / "stripe" / "tarjex.ini").string());
}

TEST(SettingsPlacesTest, UserFolderFollowsXdgConfigHome) {
  // Copies the value, since the pointer from getenv may not outlive a later setenv. An unset
  // variable becomes nullopt, which keeps it apart from one set to an empty string.
  const auto keep = [](const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto xdg = keep("XDG_CONFIG_HOME");
  const auto home = keep("HOME");
  ::setenv("XDG_CONFIG_HOME", "/srv/config", 1);
  ::setenv("HOME", "/home/ana", 1);
  // The last part of the program folder's path becomes the name of the user's folder.
  EXPECT_EQ(UserSettingsFolder("/usr/lib/cartavox-stripe"), "/srv/config/cartavox-stripe");
  ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  // The XDG rules accept absolute paths only, so a relative one is passed over for .config under
  // HOME.
  EXPECT_EQ(UserSettingsFolder("/usr/lib/cartavox-stripe"), "/home/ana/.config/cartavox-stripe");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(UserSettingsFolder("/usr/lib/cartavox-stripe"), "/home/ana/.config/cartavox-stripe");
  ::unsetenv("HOME");
  // With neither variable set there is no user folder, and the result is empty.
  EXPECT_EQ(UserSettingsFolder("/usr/lib/cartavox-stripe"), "");
  // Later tests in this process share the environment, so a variable that was unset at the start
  // is unset again, not left empty. The checks above are all EXPECT, which carries on after a
  // failure, so this is reached.
  const auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  };
  restore("XDG_CONFIG_HOME", xdg);
  restore("HOME", home);
}

}  // namespace
}  // namespace stripe
