// Folders with accents, as Brazilian users have them: the programs in
// "…\Programas\Leitor Magnético\Configuração\" (a profile under "users\João\" is the
// read-only install's case in configurator_window_test.cpp). Paths stay wide from the
// system's calls to the file, whatever the ANSI code page.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/window_tables.h"
#include "app/window_texts.h"
#include "core/path_text.h"
#include "hosts/win32/wide_text.h"
#include "tests/fakes/temp_dir.h"
#include "tests/fakes/worked_example.h"
#include "tests/ui/win32/window_probe.h"
#include "tests/ui/window_rig.h"
#include "ui/win32/configurator/configurator_window.h"
#include "ui/win32/shared/check_boxes.h"
#include "ui/win32/shared/reader_memo.h"
#include "ui/win32/tester/tester_window.h"

namespace stripe::win32 {
namespace {

using Strings = std::vector<std::string>;

const std::filesystem::path kProgramFolder =
    PathFromText("Programas\\Leitor Magnético\\Configuração");

void Command(HWND form, int id) {
  ::SendMessageW(form, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

TEST(Win32AccentedFolderTest, ConfiguratorLoadsAndSavesBesideItself) {
  testing::TempDir dir;
  const auto folder = dir.path() / kProgramFolder;
  std::filesystem::create_directories(folder);
  testing::WindowRig<configurator::ConfiguratorWindow> rig{testing::PlacesIn(folder)};
  configurator::ConfiguratorWindow& form = rig.window;

  Command(form.Window(), MenuItemId(ConfiguratorWindowTable(), "Abrir1"));
  EXPECT_EQ(rig.notifier.Messages(),
            Strings{"Arquivo: " + PathText(dir.path()) +
                    "\\Programas\\Leitor Magnético\\Configuração\\tarjex.ini não encontrado."});

  testing::WriteFile(folder / "tarjex.ini", testing::WorkedExampleFile());
  Command(form.Window(), MenuItemId(ConfiguratorWindowTable(), "Abrir1"));
  EXPECT_EQ(WindowText(form.Control("Ccode11")), "%");
  EXPECT_TRUE(IsTicked(form.Control("ctrl71")));
  testing::TypeInto(form.Control("Ccode11"), "A");
  Command(form.Window(), MenuItemId(ConfiguratorWindowTable(), "Salvar1"));
  EXPECT_NE(testing::ReadFile(folder / "tarjex.ini").find("[1]\r\n0=02\r\n1=A\r\n"),
            std::string::npos);
  EXPECT_TRUE(rig.notifier.Errors().empty());
}

// Notepad's "ANSI" (Windows-1252), as a Brazilian user saves a file by hand: an entry that
// is no key name shows as the text it is.
TEST(Win32AccentedFolderTest, AnsiEntryShowsUnchanged) {
  testing::WindowRig<configurator::ConfiguratorWindow> rig;
  testing::WriteFile(rig.dir.path() / "tarjex.ini", "[1]\r\n0=01\r\n1=\xE7\xE3\r\n");
  Command(rig.window.Window(), MenuItemId(ConfiguratorWindowTable(), "Abrir1"));
  EXPECT_EQ(WindowText(rig.window.Control("Ccode11")), "çã");
  EXPECT_TRUE(IsTicked(rig.window.Control("ctrl11")));
}

TEST(Win32AccentedFolderTest, TesterPanelReadsItsFileThere) {
  testing::TempDir dir;
  const auto folder = dir.path() / kProgramFolder;
  testing::WriteFile(folder / "tarjex12.ini", testing::WorkedExamplePanelFile());
  testing::WindowRig<tester::TesterWindow> rig{testing::PlacesIn(folder)};
  ::SendMessageW(rig.window.Control("Button2"), BM_CLICK, 0, 0);
  EXPECT_EQ(WindowText(rig.window.Control("code21")), "BACKSPACE");
  ::SendMessageW(rig.window.Control("Button4"), BM_CLICK, 0, 0);
  EXPECT_EQ(rig.notifier.Messages(),
            Strings{"Arquivo: " + PathText(folder / "tarjex2.ini") + " não encontrado."});
}

// The top-level window of that class that the process shows.
HWND WindowOfProcess(DWORD process, const wchar_t* className) {
  struct Search {
    DWORD Process;
    const wchar_t* Class;
    HWND Found;
  } search{process, className, nullptr};
  ::EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        wchar_t name[64] = {};
        ::GetClassNameW(window, name, 64);
        if (owner != s->Process || std::wstring(name) != s->Class) return TRUE;
        s->Found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

// The real configurator, started from a folder with accents (a copy of the one built beside
// these tests, or the installed one that STRIPE_INSTALLED_CONFIGURATOR names): it finds its
// own folder, saves there, and names the missing file there in its box.
TEST(Win32AccentedFolderTest, TheProgramSavesInItsOwnFolder) {
  testing::TempDir dir;
  std::filesystem::path program;
  wchar_t installed[MAX_PATH] = {};
  if (::GetEnvironmentVariableW(L"STRIPE_INSTALLED_CONFIGURATOR", installed, MAX_PATH) != 0) {
    program = installed;
  } else {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    program = dir.path() / kProgramFolder / "stripeprog.exe";
    std::filesystem::create_directories(program.parent_path());
    std::filesystem::copy_file(std::filesystem::path(self).parent_path() / "stripeprog.exe",
                               program);
  }
  const auto settings = program.parent_path() / "tarjex.ini";
  std::filesystem::remove(settings);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + program.wstring() + L"\"";
  ASSERT_TRUE(::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &startup, &process))
      << PathText(program);
  ::WaitForInputIdle(process.hProcess, 30000);
  HWND form = WindowOfProcess(process.dwProcessId, L"TForm1");
  ASSERT_NE(form, nullptr);

  ::SendMessageW(form, WM_COMMAND, MAKEWPARAM(MenuItemId(ConfiguratorWindowTable(), "Salvar1"), 0),
                 0);
  EXPECT_TRUE(std::filesystem::exists(settings)) << PathText(settings);
  std::filesystem::remove(settings);

  // The command is handed over without waiting for it; a second message, sent after it, is
  // answered only by the box's own loop, once the box stands.
  ::SendNotifyMessageW(form, WM_COMMAND,
                       MAKEWPARAM(MenuItemId(ConfiguratorWindowTable(), "Abrir1"), 0), 0);
  ::SendMessageW(form, WM_NULL, 0, 0);
  HWND box = WindowOfProcess(process.dwProcessId, L"#32770");
  ASSERT_NE(box, nullptr);
  constexpr int kTextId = 0xFFFF;
  EXPECT_EQ(WindowText(box), "Cartavox Brenmoor");
  EXPECT_EQ(WindowText(::GetDlgItem(box, kTextId)),
            "Arquivo: " + PathText(settings) + " não encontrado.");
  ::PostMessageW(box, WM_COMMAND, IDOK, 0);

  ::PostMessageW(form, WM_CLOSE, 0, 0);
  ASSERT_EQ(::WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
  DWORD exitCode = 1;
  ::GetExitCodeProcess(process.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0u);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
}

}  // namespace
}  // namespace stripe::win32
