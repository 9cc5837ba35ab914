// The programs' frame around their main window: the taskbar entry and the message boxes.
#include "ui/win32/shared/application_window.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/fakes/fake_hid_host.h"
#include "tests/fakes/recording_notifier.h"
#include "tests/fakes/recording_sleeper.h"
#include "tests/fakes/temp_dir.h"
#include "tests/ui/win32/window_probe.h"
#include "ui/win32/shared/message_box_notifier.h"
#include "ui/win32/tester/tester_window.h"

namespace stripe::win32 {
namespace {

using testing::TextOf;

class ApplicationWindowTest : public ::testing::Test {
 protected:
  testing::FakeHidHost host{{testing::SaneReader()}};
  testing::RecordingNotifier notifier;
  testing::RecordingSleeper sleeper;
  ReaderLink link{host, notifier};
  testing::TempDir dir;
  ApplicationWindow application;
  tester::TForm1 form{link, sleeper, notifier, dir.path()};
};

TEST_F(ApplicationWindowTest, TheTaskbarEntryBearsTheApplicationTitle) {
  application.Own(form.Window());
  ::ShowWindow(form.Window(), SW_SHOW);
  // The taskbar lists visible unowned windows without the tool-window style.
  EXPECT_EQ(TextOf(application.Window()), "Cartavox Brenmoor");
  EXPECT_TRUE(::IsWindowVisible(application.Window()));
  EXPECT_EQ(::GetWindow(application.Window(), GW_OWNER), nullptr);
  EXPECT_EQ(::GetWindowLongW(application.Window(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  EXPECT_EQ(::GetWindow(form.Window(), GW_OWNER), application.Window()) << "no entry of its own";
  EXPECT_EQ(::GetWindowLongW(form.Window(), GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);

  // Minimized from its own title bar, the window goes down with the entry; restored from
  // the entry, it comes back.
  ::SendMessageW(form.Window(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(::IsIconic(application.Window()));
  EXPECT_FALSE(::IsWindowVisible(form.Window()));
  ::SendMessageW(application.Window(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(::IsIconic(application.Window()));
  EXPECT_TRUE(::IsWindowVisible(form.Window()));
}

// What a message box showed: caption, text, and whether it had an icon.
struct ShownBox {
  std::string Title;
  std::string Text;
  bool Icon = false;
  friend bool operator==(const ShownBox&, const ShownBox&) = default;
  friend void PrintTo(const ShownBox& box, std::ostream* out) {
    *out << "{" << box.Title << " | " << box.Text << " | " << (box.Icon ? "icon" : "no icon")
         << "}";
  }
};
std::vector<ShownBox> shown;
HHOOK hook = nullptr;

LRESULT CALLBACK AnswerBox(int code, WPARAM wParam, LPARAM lParam) {
  HWND box = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_ACTIVATE && testing::ClassOf(box) == "#32770") {
    constexpr int kTextId = 0xFFFF;
    // The icon is a static of the icon kind, shown only when the box has one (its ID
    // differs between Windows and Wine).
    bool icon = false;
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      RECT place{};
      ::GetWindowRect(child, &place);
      icon = icon || (testing::ClassOf(child) == "Static" &&
                      (::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
                      (::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0 &&
                      place.right > place.left && ::SendMessageW(child, STM_GETICON, 0, 0) != 0);
    }
    shown.push_back({TextOf(box), TextOf(::GetDlgItem(box, kTextId)), icon});
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    ::UnhookWindowsHookEx(hook);  // one box at a time
    hook = nullptr;
  }
  return ::CallNextHookEx(hook, code, wParam, lParam);
}

TEST(MessageBoxNotifierTest, BoxesBearTheApplicationTitleAndTheQtBuildsIcons) {
  shown.clear();
  const auto answered = [](auto show) {
    hook = ::SetWindowsHookExW(WH_CBT, &AnswerBox, nullptr, ::GetCurrentThreadId());
    show();
    if (hook) ::UnhookWindowsHookEx(hook);
  };
  MessageBoxNotifier notifier;
  answered([&] { notifier.ShowMessage("Programação OK"); });
  answered([&] {
    notifier.ShowError("Could not convert variant of type (String) into type (Boolean).");
  });
  EXPECT_EQ(shown, (std::vector<ShownBox>{
                       {"Cartavox Brenmoor", "Programação OK", false},
                       {"Cartavox Brenmoor",
                        "Could not convert variant of type (String) into type (Boolean).", true},
                   }));
}

}  // namespace
}  // namespace stripe::win32
