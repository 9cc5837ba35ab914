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

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(WholeKeysTest, OnAWaylandSessionTheProgramComposesNothing) {
  testing::TempDir runtime;
  const ScopedVariable runtimeDir("XDG_RUNTIME_DIR", runtime.path().c_str());
  const ScopedVariable wayland("WAYLAND_DISPLAY", "wayland-0");
  const ScopedVariable compose("XCOMPOSEFILE", nullptr);
  TakeKeysWhole();
  const auto table = Variable("XCOMPOSEFILE");
  ASSERT_TRUE(table);
  EXPECT_EQ(std::filesystem::path(*table).parent_path(), runtime.path());
  EXPECT_EQ(std::filesystem::file_size(*table), 0u);
}

TEST(WholeKeysTest, ElsewhereTheDesktopsComposeTableStays) {
  testing::TempDir runtime;
  const ScopedVariable runtimeDir("XDG_RUNTIME_DIR", runtime.path().c_str());
  const ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
  const ScopedVariable compose("XCOMPOSEFILE", "/home/joão/.XCompose");
  TakeKeysWhole();
  EXPECT_EQ(Variable("XCOMPOSEFILE"), "/home/joão/.XCompose");
  EXPECT_TRUE(std::filesystem::is_empty(runtime.path()));
}

}  // namespace
}  // namespace stripe::qt
