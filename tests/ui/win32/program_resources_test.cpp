// What Windows reads of stripeprog.exe before it runs a line of it: the manifest (visual
// style, no elevation, DPI), the icon and the version.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "hosts/win32/wide_text.h"

namespace stripe::win32 {
namespace {

// The path starts from the running test's own module, not the current directory, so the test can
// be launched from anywhere as long as the named file is in the same folder.
std::filesystem::path Beside(const wchar_t* name) {
  wchar_t self[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  return std::filesystem::path(self).parent_path() / name;
}

std::string VersionString(const std::filesystem::path& exe, const wchar_t* key) {
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(exe.c_str(), &ignored);
  std::string block(size, '\0');
  // A file with no version resource has size 0 and stops here, so the caller's comparison fails on
  // "?" with no empty block being queried.
  if (size == 0 || !::GetFileVersionInfoW(exe.c_str(), 0, size, block.data())) return "?";
  wchar_t* value = nullptr;
  UINT length = 0;
  // Strings are looked up under this one language and code page key only; the same name stored
  // under another key gives "?".
  const std::wstring path = std::wstring(L"\\StringFileInfo\\041604B0\\") + key;
  if (!::VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) {
    return "?";
  }
  // For a string value the length counts the closing null, so "Cartavox Brenmoor" comes back as 18
  // and 17 characters are kept. The test for 0 stops the unsigned length from wrapping round.
  return Narrow(std::wstring(value, length > 0 ? length - 1 : 0));
}

TEST(ProgramResourcesTest, StripeprogCarriesItsManifestIconAndVersion) {
  const auto exe = Beside(L"stripeprog.exe");
  HMODULE module = ::LoadLibraryExW(exe.c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr) << exe.string();
  // 24: RT_MANIFEST, 14: RT_GROUP_ICON (mingw spells them as narrow strings only).
  HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(found, nullptr);
  // The resource is raw bytes with no closing null, so its length must come from SizeofResource.
  const std::string manifest(
      static_cast<const char*>(::LockResource(::LoadResource(module, found))),
      ::SizeofResource(module, found));
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos);
  EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
  EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos);
  EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
  EXPECT_NE(::FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)), nullptr);
  ::FreeLibrary(module);

  EXPECT_EQ(VersionString(exe, L"ProductName"), "Cartavox Brenmoor");
  EXPECT_EQ(VersionString(exe, L"ProductVersion"), STRIPE_VERSION);
  EXPECT_EQ(VersionString(exe, L"OriginalFilename"), "stripeprog.exe");
}

}  // namespace
}  // namespace stripe::win32
