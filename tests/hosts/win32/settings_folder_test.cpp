// Where a Windows user's own copies of the settings files go, and how the program learns
// that it may not write beside itself.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/file_io.h"
#include "core/system_files.h"
#include "tests/fakes/temp_dir.h"

namespace stripe {
namespace {

class LocalAppDataTest : public ::testing::Test {
 protected:
  LocalAppDataTest() {
    wchar_t value[MAX_PATH] = {};
    if (::GetEnvironmentVariableW(L"LOCALAPPDATA", value, MAX_PATH)) saved_ = value;
  }
  ~LocalAppDataTest() override {
    ::SetEnvironmentVariableW(L"LOCALAPPDATA", saved_.empty() ? nullptr : saved_.c_str());
  }
  std::wstring saved_;
};

TEST_F(LocalAppDataTest, UserFolderIsTheProgramFoldersNameUnderLocalAppData) {
  ::SetEnvironmentVariableW(L"LOCALAPPDATA", L"C:\\Users\\ana\\AppData\\Local");
  EXPECT_EQ(UserSettingsFolder(L"C:\\Program Files\\Cartavox Stripe"),
            std::filesystem::path(L"C:\\Users\\ana\\AppData\\Local\\Cartavox Stripe"));
  ::SetEnvironmentVariableW(L"LOCALAPPDATA", L"relative\\ignored");
  EXPECT_EQ(UserSettingsFolder(L"C:\\Program Files\\Cartavox Stripe"), std::filesystem::path());
  ::SetEnvironmentVariableW(L"LOCALAPPDATA", nullptr);
  EXPECT_EQ(UserSettingsFolder(L"C:\\Program Files\\Cartavox Stripe"), std::filesystem::path());
}

TEST(MayWriteTest, AskedOfTheSystemAndLeavingNothingBehind) {
  testing::TempDir dir;
  EXPECT_TRUE(MayWrite(dir.path()));
  const auto file = dir.path() / "tarjex.ini";
  EXPECT_FALSE(MayWrite(file)) << "no such file";
  testing::WriteFile(file, "[1]\r\n");
  EXPECT_TRUE(MayWrite(file));
  ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(MayWrite(file));
  ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  // A file that another program holds open is the user's still: no reason for a user copy.
  HANDLE held = ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(MayWrite(file));
  ::CloseHandle(held);
  EXPECT_EQ(testing::ReadFile(file), "[1]\r\n");
  std::size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 1u) << "the probe is gone";
}

}  // namespace
}  // namespace stripe
