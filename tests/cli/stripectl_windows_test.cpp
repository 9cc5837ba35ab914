// stripectl.exe over the system's own SetupAPI and hid.dll: with no reader attached (as under
// Wine), it says so, as the windows would.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "core/path_text.h"
#include "tests/fakes/temp_dir.h"
#include "tests/fakes/worked_example.h"

namespace stripe {
namespace {

// swipe through SendInput, into an edit control in front, on the US layout: the scan codes and
// the virtual-key codes the layout gives them make the card's characters, as a reader's keys
// do.
TEST(StripectlWindowsTest, SwipeTypesTheCardIntoTheEditInFront) {
  ::ActivateKeyboardLayout(::LoadKeyboardLayoutW(L"00000409", KLF_ACTIVATE), 0);
  HWND edit = ::CreateWindowExW(
      0, L"EDIT", L"",
      WS_OVERLAPPEDWINDOW | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 0, 0, 600,
      200, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(edit, nullptr);
  ::SetForegroundWindow(edit);
  ::SetFocus(edit);
  std::ostringstream out, err;
  std::istringstream in;
  cli::CliContext context{out, err, in};
  ASSERT_EQ(cli::RunStripectl({"swipe", "track2", "--preset", "track2", "--delay", "0"}, context),
            0)
      << err.str();
  // Handled as a program's loop would, until the input queue is empty.
  const std::wstring card = L";222222222222222222222222222?\r\n";
  wchar_t text[256] = {};
  MSG message;
  while (::MsgWaitForMultipleObjects(0, nullptr, FALSE, 2000, QS_ALLINPUT) == WAIT_OBJECT_0) {
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    ::GetWindowTextW(edit, text, 256);
    if (std::wstring(text).size() >= card.size()) break;
  }
  EXPECT_TRUE(std::wstring(text) == card) << err.str();
  ::DestroyWindow(edit);
}

TEST(StripectlWindowsTest, NoReaderMeansNotFound) {
  testing::TempDir dir;
  const auto file = dir.path() / "tarjex.ini";
  testing::WriteFile(file, testing::WorkedExampleFile());
  // The failure, said once on stderr, by every command alike.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"list"}, {"program", PathText(file)}, {"program", PathText(file), "--all"}}) {
    std::ostringstream out, err;
    std::istringstream in;
    cli::CliContext context{out, err, in};
    EXPECT_EQ(cli::RunStripectl(args, context), 1) << args.back();
    EXPECT_EQ(err.str(), "stripectl: Dispositivo Não Encontrado\n") << args.back();
    EXPECT_EQ(out.str(), "") << args.back();
  }
}

// The user's own layouts through ToUnicodeEx: Wine's first layout under a virtual display is
// the US one, which types the test cards exactly, by its Linux name too; a name no Windows
// layout answers to is refused in one line, with the names that work.
TEST(StripectlWindowsTest, PreviewUsesTheInstalledLayouts) {
  std::ostringstream out, err;
  std::istringstream in;
  cli::CliContext context{out, err, in};
  EXPECT_EQ(cli::RunStripectl({"preview", "--card", "track2"}, context), 0) << err.str();
  EXPECT_NE(out.str().find("received:  ;222222222222222222222222222?⏎\n"), std::string::npos)
      << out.str();

  // Wine loads no layout but its own: by the Linux name only where its own is US (not in the
  // Brazilian locale's run, where it calls its US keys pt-BR).
  if (out.str().rfind("layout: en-US\n", 0) == 0) {
    std::ostringstream byName, byNameErr;
    cli::CliContext linuxName{byName, byNameErr, in};
    EXPECT_EQ(cli::RunStripectl({"preview", "--card", "track2", "--layout", "us"}, linuxName), 0)
        << byNameErr.str();
    EXPECT_NE(byName.str().find("received:  ;222222222222222222222222222?⏎\n"), std::string::npos)
        << byName.str();
    // A layout Windows has that Wine cannot load: said so, in one line, not as unknown.
    std::ostringstream brOut, brErr;
    cli::CliContext brazilian{brOut, brErr, in};
    EXPECT_EQ(cli::RunStripectl({"preview", "--layout", "br"}, brazilian), 1);
    EXPECT_EQ(brErr.str(),
              "stripectl: the Windows keyboard layout br (00010416) cannot be loaded here: Windows "
              "gave its default layout, en-US, in its place\n");
  }

  for (const std::string name : {"xx-XX", "br(nativo)"}) {
    std::ostringstream out2, err2;
    cli::CliContext other{out2, err2, in};
    EXPECT_EQ(cli::RunStripectl({"preview", "--layout", name}, other), 1);
    // The installed layouts first among the names that work, then those both systems offer.
    const std::string opening =
        "stripectl: unknown keyboard layout: " + name + " (names that work: ";
    const std::string said = err2.str();
    EXPECT_EQ(said.rfind(opening, 0), 0u) << said;
    EXPECT_NE(said.find(", us(intl), pt, latam, es, fr, de, gb, another the system lists by its "
                        "name or description, a Windows layout identifier such as 00010416"),
              std::string::npos)
        << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

// Adapting to Wine's US layout changes nothing, and the file is written as the configurator
// writes it, into a folder with an accented name; a folder that does not exist is refused with
// Windows' own reason, and nothing is written.
TEST(StripectlWindowsTest, AdaptWritesTheSettingsForTheInstalledLayout) {
  testing::TempDir dir;
  const auto input = dir.path() / "tarjex.ini";
  testing::WriteFile(input, testing::WorkedExampleFile());
  const auto folder = dir.path() / L"Configuração";
  std::filesystem::create_directories(folder);
  const auto output = folder / "ajustado.ini";
  std::ostringstream out, err;
  std::istringstream in;
  cli::CliContext context{out, err, in};
  EXPECT_EQ(cli::RunStripectl({"adapt", PathText(input), "--output", PathText(output)}, context), 0)
      << err.str();
  EXPECT_NE(out.str().find("Nada a ajustar"), std::string::npos) << out.str();
  EXPECT_EQ(testing::ReadFile(output), testing::WorkedExampleFile());

  std::ostringstream out2, err2;
  cli::CliContext missing{out2, err2, in};
  const auto nowhere = dir.path() / "sem pasta" / "x.ini";
  EXPECT_EQ(cli::RunStripectl({"adapt", "--output", PathText(nowhere)}, missing), 1);
  EXPECT_EQ(err2.str().rfind("stripectl: cannot write " + PathText(nowhere) + ": ", 0), 0u)
      << err2.str();
  EXPECT_GT(err2.str().size(), ("stripectl: cannot write " + PathText(nowhere) + ": \n").size());
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

}  // namespace
}  // namespace stripe
