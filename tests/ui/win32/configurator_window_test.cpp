// The configurator's Win32 window, created in-process under Wine: its controls where the
// layout tables put them, its keyboard order, and its commands through the controller.
#include "ui/win32/configurator/configurator_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/control_places.h"
#include "core/path_text.h"
#include "core/presets.h"
#include "core/system_files.h"
#include "hosts/win32/wide_text.h"
#include "tests/fakes/fake_hid_host.h"
#include "tests/fakes/fake_layout.h"
#include "tests/fakes/programming_outcomes.h"
#include "tests/fakes/recording_notifier.h"
#include "tests/fakes/recording_sleeper.h"
#include "tests/fakes/temp_dir.h"
#include "tests/fakes/worked_example.h"
#include "tests/ui/win32/message_box_probe.h"
#include "tests/ui/win32/window_probe.h"
#include "tests/ui/window_rig.h"
#include "ui/win32/shared/check_boxes.h"
#include "ui/win32/shared/message_box_notifier.h"

namespace stripe::win32::configurator {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Strings = std::vector<std::string>;

using testing::ClassOf;

class Win32ConfiguratorTest : public ::testing::Test,
                              protected testing::WindowRig<ConfiguratorWindow> {
 protected:
  // Where a control stands in the window's client area.
  Box ClientBox(HWND control) { return testing::BoxWithin(control, window.Window()); }
};

TEST_F(Win32ConfiguratorTest, EveryControlStandsWhereTheTablesSay) {
  RECT client{};
  ::GetClientRect(window.Window(), &client);
  EXPECT_EQ(client.right, 809);
  EXPECT_EQ(client.bottom, 360);
  EXPECT_EQ(WindowText(window.Window()), "Cartavox");
  EXPECT_EQ(::GetWindowLongW(window.Window(), GWL_STYLE) & WS_THICKFRAME, 0) << "fixed border";
  for (const ControlPlace& place : ConfiguratorPlaces()) {
    HWND control = window.Control(place.Name);
    ASSERT_NE(control, nullptr) << place.Name;
    EXPECT_EQ(::GetDlgCtrlID(control), window.ControlId(place.Name)) << place.Name;
    const Box box = ClientBox(control);
    EXPECT_EQ(box, place.Place) << place.Name << ": " << box.Left << "," << box.Top << " "
                                << box.Width << "x" << box.Height;
  }
  EXPECT_EQ(ClassOf(window.Control("Ccode11")), "ComboBox");
  EXPECT_EQ(::SendMessageW(window.Control("Ccode83"), CB_GETCOUNT, 0, 0), 111);
  EXPECT_EQ(WindowText(window.Control("Ccode11")), "");
  EXPECT_EQ(WindowText(window.Control("ctrl73")), "CTRL");
  EXPECT_EQ(WindowText(window.Control("Button1")), "&Programar");
  EXPECT_EQ(WindowText(window.Control("GroupBox2")), "Trilha 2");
  EXPECT_NE(::SendMessageW(window.Control("Image1"), STM_GETIMAGE, IMAGE_BITMAP, 0), 0) << "logo";
  EXPECT_EQ(WindowText(window.Control("CheckBox2")), "Habilitar String de erro Trilha 1");
  HMENU file = ::GetSubMenu(::GetMenu(window.Window()), 0);
  ASSERT_NE(file, nullptr);
  Strings items;
  for (int i = 0; i < ::GetMenuItemCount(file); ++i) {
    wchar_t text[64] = {};
    ::GetMenuStringW(file, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
    items.push_back(Narrow(text));
  }
  EXPECT_EQ(items, (Strings{"A&brir", "&Salvar", "", "Sai&r"}));
}

// The whole name of a key box is its tool tip, as the file opened or the user's typing left
// it; the box shows the name from its start, as the form does ("BACKSP…", not "…SPACE").
TEST_F(Win32ConfiguratorTest, AKeyBoxsToolTipSaysItsWholeName) {
  HWND tips = window.NameTips();
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(::SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 24);
  HWND key = window.Control("Ccode11");
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(::GetComboBoxInfo(key, &info));
  const auto tipOf = [&] {
    wchar_t text[80] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = window.Window();
    tool.uId = reinterpret_cast<UINT_PTR>(info.hwndItem);
    tool.lpszText = text;
    ::SendMessageW(tips, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    return Narrow(text);
  };
  window.ShowKey(1, 1, "BACKSPACE", false);
  EXPECT_EQ(tipOf(), "BACKSPACE");
  // The first character the field shows is the name's first.
  EXPECT_EQ(LOWORD(::SendMessageW(info.hwndItem, EM_CHARFROMPOS, 0, MAKELPARAM(2, 2))), 0);
  testing::TypeInto(key, "ESCAPE");
  EXPECT_EQ(tipOf(), "ESCAPE");
}

// Every box "&Programar" can end with: its text, the application's title, the normal cursor
// rather than the busy one, and the window taking input again afterwards. While the reader
// is programmed the window takes none, under the wait cursor.
TEST(Win32ConfiguratorBoxesTest, ProgramarEndsInOneBoxWithTheNormalCursor) {
  for (const testing::ProgrammingOutcome& c : testing::ProgrammingOutcomes()) {
    testing::WindowRig<ConfiguratorWindow, MessageBoxNotifier> rig(c.Devices);
    ConfiguratorWindow& form = rig.window;
    std::vector<bool> takingInput;
    std::vector<bool> waitCursor;
    rig.sleeper.onSleep = [&] {
      takingInput.push_back(::IsWindowEnabled(form.Window()) != 0);
      waitCursor.push_back(::GetCursor() ==
                           ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)));
    };
    const auto shown = testing::AnswerMessageBoxes(
        [&] { ::SendMessageW(form.Control("Button1"), BM_CLICK, 0, 0); });
    EXPECT_EQ(shown,
              (std::vector<testing::ShownBox>{{"Cartavox Brenmoor", c.Message, false, true}}))
        << c.Message;
    EXPECT_EQ(std::count(takingInput.begin(), takingInput.end(), true), 0) << c.Message;
    EXPECT_EQ(std::count(waitCursor.begin(), waitCursor.end(), false), 0) << c.Message;
    EXPECT_TRUE(::IsWindowEnabled(form.Window())) << c.Message;
  }
}

// The user switches the layout they type on with Windows' own keys while the configurator is
// in front (WM_INPUTLANGCHANGE): the open preview's first entry is the new layout, and the
// preview shows what it receives.
TEST(Win32ConfiguratorPreviewTest, ThePreviewFollowsTheUsersLayoutSwitch) {
  auto typedOn = std::make_shared<std::string>("br");
  KeyboardLayouts layouts = testing::FakeKeyboardLayouts();
  layouts.Catalogue = [typedOn] { return testing::Entries({*typedOn, "us"}); };
  testing::FakeHidHost host({testing::SaneReader()});
  testing::RecordingNotifier notifier;
  testing::RecordingSleeper sleeper;
  ReaderLink link{host, notifier};
  testing::TempDir dir;
  ConfiguratorWindow form(link, sleeper, notifier, testing::PlacesIn(dir.path()), layouts);
  form.Controller().ChangeSettings(Track2Preset);
  form.Controller().ShowPreview();
  ASSERT_TRUE(form.Preview());
  HWND list = form.Preview()->Control("LayoutBox");
  HWND received = form.Preview()->Control("ReceivedText");
  EXPECT_NE(win32::WindowText(received).find("ç222"), std::string::npos);

  *typedOn = "us";
  ::SendMessageW(form.Window(), WM_INPUTLANGCHANGE, 0, 0);
  wchar_t first[32]{};
  ::SendMessageW(list, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
  EXPECT_EQ(Narrow(first), "us (este computador)");
  EXPECT_EQ(::SendMessageW(list, CB_GETCURSEL, 0, 0), 0);
  EXPECT_NE(win32::WindowText(received).find("recebido:  ;222"), std::string::npos)
      << win32::WindowText(received);

  // Told the preview itself, when it is in front, the same.
  *typedOn = "br";
  ::SendMessageW(form.Preview()->Window(), WM_INPUTLANGCHANGE, 0, 0);
  EXPECT_NE(win32::WindowText(received).find("recebido:  ç222"), std::string::npos)
      << win32::WindowText(received);
}

// An install under Program Files that a standard user may not write (here the shipped file
// is read-only): the settings go to the user's own copy, which later loads read. The same for
// a Brazilian install and user, whose folder names have accents.
TEST(Win32ConfiguratorInstallTest, ReadOnlyInstallSavesToTheUsersCopy) {
  struct Case {
    const char* Program;       // the install folder, under the test's folder
    const char* LocalAppData;  // the user's %LOCALAPPDATA%, the same
  };
  for (const Case& c :
       {Case{"Cartavox Stripe", "AppData\\Local"},
        Case{"Programas\\Leitor Magnético\\Configuração", "users\\João\\AppData\\Local"}}) {
    testing::TempDir dir;
    const auto program = dir.path() / PathFromText(c.Program);
    const auto local = dir.path() / PathFromText(c.LocalAppData);
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(local);
    const auto shipped = program / "tarjex.ini";
    testing::WriteFile(shipped, testing::WorkedExampleFile());
    ::SetFileAttributesW(shipped.c_str(), FILE_ATTRIBUTE_READONLY);
    wchar_t saved[MAX_PATH] = {};
    const bool hadLocal = ::GetEnvironmentVariableW(L"LOCALAPPDATA", saved, MAX_PATH) != 0;
    ::SetEnvironmentVariableW(L"LOCALAPPDATA", local.c_str());

    {
      testing::WindowRig<ConfiguratorWindow> rig{
          testing::PlacesIn(program, UserSettingsFolder(program))};
      ConfiguratorWindow& form = rig.window;
      const auto command = [&](int id) {
        ::SendMessageW(form.Window(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
      };
      command(form.MenuItemId("Abrir1"));
      EXPECT_EQ(WindowText(form.Control("Ccode11")), "%")
          << "the shipped file, while there is no copy";
      testing::TypeInto(form.Control("Ccode11"), "A");
      command(form.MenuItemId("Salvar1"));
      const auto copy = local / program.filename() / "tarjex.ini";
      ASSERT_TRUE(std::filesystem::exists(copy)) << PathText(copy);
      EXPECT_EQ(testing::ReadFile(shipped), testing::WorkedExampleFile()) << "untouched";
      EXPECT_NE(testing::ReadFile(copy).find("[1]\r\n0=02\r\n1=A\r\n"), std::string::npos)
          << testing::ReadFile(copy);
      testing::TypeInto(form.Control("Ccode11"), "");
      command(form.MenuItemId("Abrir1"));
      EXPECT_EQ(WindowText(form.Control("Ccode11")), "A") << "the user's copy, once there is one";
      std::filesystem::remove(copy);
      ::SetFileAttributesW(shipped.c_str(), FILE_ATTRIBUTE_NORMAL);
      std::filesystem::remove(shipped);
      command(form.MenuItemId("Abrir1"));
      EXPECT_EQ(rig.notifier.Messages(),
                Strings{"Arquivo: " + PathText(shipped) + " não encontrado."});
    }
    ::SetEnvironmentVariableW(L"LOCALAPPDATA", hadLocal ? saved : nullptr);
  }
}

}  // namespace
}  // namespace stripe::win32::configurator
