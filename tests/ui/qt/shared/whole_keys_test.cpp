// On a Wayland session the tester starts with an empty compose table of its own, so that Qt's
// client-side compose leaves the reader's dead keys to the memo; elsewhere nothing changes.
#include "ui/qt/shared/whole_keys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/fakes/scoped_variable.h"
#include "tests/fakes/temp_dir.h"

namespace stripe::qt {
namespace {

using testing::ScopedVariable;

constexpr DesktopSession kWaylandSession{.Compositor = true, .Wayland = true};

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(WholeKeysTest, OnAWaylandSessionTheProgramComposesNothing) {
  testing::TempDir runtime;
  const ScopedVariable runtimeDir("XDG_RUNTIME_DIR", runtime.path().c_str());
  const ScopedVariable compose("XCOMPOSEFILE", nullptr);
  TakeKeysWhole(kWaylandSession);
  const auto table = Variable("XCOMPOSEFILE");
  ASSERT_TRUE(table);
  EXPECT_TRUE(std::filesystem::is_regular_file(*table)) << *table;
  EXPECT_EQ(std::filesystem::file_size(*table), 0u);
  // Nothing is left in the runtime folder for the next run, or for another account.
  EXPECT_TRUE(std::filesystem::is_empty(runtime.path()));
}

// Root running the tester with a user's environment (su without -, sudo -E), in a runtime
// folder that user controls, or in a world-writable one: whatever is planted there under the
// table's old name is neither followed nor truncated, nor taken as the table.
TEST(WholeKeysTest, AFilePlantedInTheRuntimeFolderIsNeitherWrittenNorRead) {
  testing::TempDir runtime;
  testing::TempDir elsewhere;
  const auto victim = elsewhere.path() / "shadow";
  testing::WriteFile(victim, "root:$y$j9T$...:19000:0:99999:7:::\n");
  const auto planted = runtime.path() / "cartavox-stripe-keys.compose";
  std::filesystem::create_symlink(victim, planted);
  std::filesystem::permissions(runtime.path(),
                               std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
  const ScopedVariable runtimeDir("XDG_RUNTIME_DIR", runtime.path().c_str());
  const ScopedVariable compose("XCOMPOSEFILE", nullptr);
  TakeKeysWhole(kWaylandSession);
  EXPECT_EQ(testing::ReadFile(victim), "root:$y$j9T$...:19000:0:99999:7:::\n");
  const auto table = Variable("XCOMPOSEFILE");
  ASSERT_TRUE(table);
  EXPECT_FALSE(std::filesystem::equivalent(*table, victim));
  EXPECT_EQ(std::filesystem::file_size(*table), 0u);
}

TEST(WholeKeysTest, ElsewhereTheDesktopsComposeTableStays) {
  testing::TempDir runtime;
  const ScopedVariable runtimeDir("XDG_RUNTIME_DIR", runtime.path().c_str());
  const ScopedVariable compose("XCOMPOSEFILE", "/home/joão/.XCompose");
  TakeKeysWhole(DesktopSession{.XServer = true});
  EXPECT_EQ(Variable("XCOMPOSEFILE"), "/home/joão/.XCompose");
  EXPECT_TRUE(std::filesystem::is_empty(runtime.path()));
}

}  // namespace
}  // namespace stripe::qt
