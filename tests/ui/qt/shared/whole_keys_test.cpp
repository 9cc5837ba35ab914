// On a Wayland session the tester starts with an empty compose table of its own, so that Qt's
// client-side compose leaves the reader's dead keys to the memo; elsewhere nothing changes.
#include "ui/qt/shared/whole_keys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/fakes/temp_dir.h"

namespace stripe::qt {
namespace {

// The variables a test sets, as they were before it.
class SavedEnvironment {
 public:
  SavedEnvironment() {
    for (const char* name : kNames) saved_[Index(name)] = Get(name);
  }
  ~SavedEnvironment() {
    for (const char* name : kNames) {
      const auto& value = saved_[Index(name)];
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }
  static std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }

 private:
  static constexpr const char* kNames[] = {"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "XCOMPOSEFILE"};
  static std::size_t Index(const char* name) {
    for (std::size_t i = 0; i < 3; ++i) {
      if (std::string(kNames[i]) == name) return i;
    }
    return 0;
  }
  std::optional<std::string> saved_[3];
};

TEST(WholeKeysTest, OnAWaylandSessionTheProgramComposesNothing) {
  SavedEnvironment saved;
  testing::TempDir runtime;
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  setenv("WAYLAND_DISPLAY", "wayland-0", 1);
  unsetenv("XCOMPOSEFILE");
  TakeKeysWhole();
  const auto table = SavedEnvironment::Get("XCOMPOSEFILE");
  ASSERT_TRUE(table);
  EXPECT_EQ(std::filesystem::path(*table).parent_path(), runtime.path());
  EXPECT_EQ(std::filesystem::file_size(*table), 0u);
}

TEST(WholeKeysTest, ElsewhereTheDesktopsComposeTableStays) {
  SavedEnvironment saved;
  testing::TempDir runtime;
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  setenv("XCOMPOSEFILE", "/home/joão/.XCompose", 1);
  TakeKeysWhole();
  EXPECT_EQ(SavedEnvironment::Get("XCOMPOSEFILE"), "/home/joão/.XCompose");
  EXPECT_TRUE(std::filesystem::is_empty(runtime.path()));
}

}  // namespace
}  // namespace stripe::qt
