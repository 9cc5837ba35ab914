// The Windows host on the system's own SetupAPI and hid.dll, with no reader attached (as
// under Wine).
#include <gtest/gtest.h>

#include <sstream>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "core/path_text.h"
#include "core/reader_search.h"
#include "hosts/win32/win32_error.h"
#include "hosts/win32/windows_hid_host.h"
#include "tests/fakes/temp_dir.h"
#include "tests/fakes/worked_example.h"

namespace stripe {
namespace {

TEST(WindowsHostTest, EnumerationThroughSetupApiFindsNoReader) {
  WindowsHidHost host;
  for (const std::string& hid_interface : host.EnumerateInterfaces()) {
    EXPECT_NE(host.ReadIds(hid_interface), (HidIds{READER_VENDOR_ID, 0x0501})) << hid_interface;
  }
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Windows refuses to open a folder as a file with ERROR_ACCESS_DENIED: a real refusal of the
// system's own, classified by the Win32 host and worded in Windows' words (in the system's
// language), never errno's.
TEST(WindowsHostTest, AccessDeniedIsAPermissionProblemInWindowsWords) {
  testing::TempDir dir;
  WindowsHidHost host;
  const OpenOutcome opened = host.Open(PathText(dir.path()), OpenPurpose::kProgram);
  ASSERT_FALSE(opened.Handle);
  EXPECT_EQ(opened.Error.Code, ERROR_ACCESS_DENIED);
  EXPECT_EQ(opened.Error.What, HostError::Kind::kPermissionDenied);
  // In the system's language: English in Wine's own locale, Portuguese in Brazil's.
  const std::string text = Lower(opened.Error.Text);
  EXPECT_TRUE(text.find("denied") != std::string::npos || text.find("negado") != std::string::npos)
      << opened.Error.Text;

  ReaderCandidate candidate{PathText(dir.path()), PathText(dir.path()), {}};
  candidate.State = ReaderState::kCannotOpen;
  candidate.OpenError = opened.Error;
  const std::string described = DescribeState(candidate);
  EXPECT_EQ(described.rfind("permission denied: ", 0), 0u) << described;
  EXPECT_EQ(described.find("Input/output error"), std::string::npos) << described;
}

// Two programs on one interface (two hosts here; a file stands in for the interface, as the
// system's sharing rules are the same): while one programs it, another's open to program it,
// or to look at it, is refused as in use; once it is closed, the next one has it.
TEST(WindowsHostTest, AnInterfaceHeldToProgramIsRefusedToOthersUntilClosed) {
  testing::TempDir dir;
  const std::string node = PathText(dir.path() / "reader");
  testing::WriteFile(dir.path() / "reader", "");
  WindowsHidHost first, second;
  const auto held = first.Open(node, OpenPurpose::kProgram).Handle;
  ASSERT_TRUE(held);
  for (const OpenPurpose purpose : {OpenPurpose::kProgram, OpenPurpose::kLook}) {
    const OpenOutcome refused = second.Open(node, purpose);
    EXPECT_FALSE(refused.Handle);
    EXPECT_EQ(refused.Error.Code, ERROR_SHARING_VIOLATION);
    EXPECT_EQ(refused.Error.What, HostError::Kind::kInUse);
  }
  first.Close(*held);
  const auto after = second.Open(node, OpenPurpose::kProgram).Handle;
  ASSERT_TRUE(after);
  second.Close(*after);
}

TEST(WindowsHostTest, CodesAreSortedByWhatTheUserCanDo) {
  const struct {
    DWORD Code;
    HostError::Kind Expected;
  } cases[] = {
      {ERROR_ACCESS_DENIED, HostError::Kind::kPermissionDenied},
      {ERROR_SHARING_VIOLATION, HostError::Kind::kInUse},
      {ERROR_FILE_NOT_FOUND, HostError::Kind::kGone},
      {ERROR_DEVICE_NOT_CONNECTED, HostError::Kind::kGone},
      {ERROR_GEN_FAILURE, HostError::Kind::kOther},
  };
  for (const auto& c : cases) {
    const HostError error = Win32Error(c.Code);
    EXPECT_EQ(error.What, c.Expected) << c.Code;
    EXPECT_EQ(error.Code, static_cast<int>(c.Code));
    EXPECT_FALSE(error.Text.empty()) << c.Code;
    EXPECT_EQ(error.Text.back() == '\n' || error.Text.back() == '\r', false) << c.Code;
  }
}

// `make test-windows` runs the Windows tests twice: in Wine's own locale and in Brazilian
// Portuguese, whose ANSI and OEM code pages it names here, so that a run whose locale did not
// take fails instead of passing in the wrong one.
TEST(WindowsHostTest, RunsUnderTheCodePagesItWasGiven) {
  const std::string actual = std::to_string(::GetACP()) + "/" + std::to_string(::GetOEMCP());
  RecordProperty("CodePages", actual);
  const char* expected = std::getenv("STRIPE_EXPECT_CODE_PAGES");
  if (!expected) GTEST_SKIP() << "code pages " << actual;
  EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace stripe
