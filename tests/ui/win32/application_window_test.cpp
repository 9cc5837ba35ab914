// The programs' frame around their main window: the taskbar entry and the message boxes.
#include "ui/win32/shared/application_window.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ui/win32/message_box_probe.h"
#include "tests/ui/win32/window_probe.h"
#include "tests/ui/window_rig.h"
#include "ui/win32/shared/message_box_notifier.h"
#include "ui/win32/shared/reader_program.h"
#include "ui/win32/tester/tester_window.h"

namespace stripe::win32 {
namespace {

class ApplicationWindowTest : public ::testing::Test {
 protected:
  // The application window outlives its main window, as in the programs.
  ApplicationWindow application;
  testing::WindowRig<tester::TesterWindow> rig;
  tester::TesterWindow& form = rig.window;
};

TEST_F(ApplicationWindowTest, TheTaskbarEntryBearsTheApplicationTitle) {
  application.Own(form.Window());
  ::ShowWindow(form.Window(), SW_SHOW);
  // The taskbar lists visible unowned windows without the tool-window style.
  EXPECT_EQ(WindowText(application.Window()), "Cartavox Brenmoor");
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

TEST(MessageBoxNotifierTest, BoxesBearTheApplicationTitleAndTheQtBuildsIcons) {
  MessageBoxNotifier notifier;
  const auto shown = testing::AnswerMessageBoxes([&] {
    notifier.ShowMessage("Programação OK");
    notifier.ShowError("Could not convert variant of type (String) into type (Boolean).");
  });
  EXPECT_EQ(shown,
            (std::vector<testing::ShownBox>{
                {"Cartavox Brenmoor", "Programação OK", false, true},
                {"Cartavox Brenmoor",
                 "Could not convert variant of type (String) into type (Boolean).", true, true},
            }));
}

// Main windows that fail: one while it is made, one in its first command.
struct FailingWhenMade {
  FailingWhenMade(ReaderLink&, Sleeper&, Notifier&, const SettingsPlaces&) {
    throw std::runtime_error("Janela indisponível");
  }
  HWND Window() const { return nullptr; }
  std::exception_ptr TakeFailure() { return nullptr; }
};

class FailingInACommand final : public FormWindow {
 public:
  FailingInACommand(ReaderLink&, Sleeper&, Notifier&, const SettingsPlaces&)
      : FormWindow(SystemDpiAnswers()) {
    CreateForm(L"StripeFailingForm", "Falha", WS_OVERLAPPEDWINDOW, false, 100, 100, 96,
               POINT{0, 0});
    ::PostMessageW(Window(), WM_COMMAND, MAKEWPARAM(1000, BN_CLICKED), 0);
  }

 private:
  void Command(int, int) override { throw std::runtime_error("Arquivo em uso"); }
};

// As the programs' application object does: whatever escapes is shown in the error box, with
// the application's title, and the program ends with 0.
TEST(RunReaderProgramTest, AnExceptionIsShownInTheErrorBoxAndTheProgramEndsWithZero) {
  int status = -1;
  auto shown =
      testing::AnswerMessageBoxes([&] { status = RunReaderProgram<FailingWhenMade>(SW_HIDE); });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(
      shown,
      (std::vector<testing::ShownBox>{{"Cartavox Brenmoor", "Janela indisponível", true, true}}));

  status = -1;
  shown =
      testing::AnswerMessageBoxes([&] { status = RunReaderProgram<FailingInACommand>(SW_HIDE); });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(shown,
            (std::vector<testing::ShownBox>{{"Cartavox Brenmoor", "Arquivo em uso", true, true}}));
}

// A command that throws, in a real window: the window closes and keeps the exception for the
// program's frame; the reader's link is closed on the way out.
TEST(RunReaderProgramTest, ACommandThatThrowsClosesTheWindowWithItsFailure) {
  testing::WindowRig<tester::TesterWindow> rig;
  rig.sleeper.onSleep = [] { throw std::runtime_error("Sem memória"); };
  ::SendMessageW(rig.window.Control("Button1"), BM_CLICK, 0, 0);
  EXPECT_EQ(rig.window.Window(), nullptr);
  const std::exception_ptr failure = rig.window.TakeFailure();
  ASSERT_TRUE(failure);
  try {
    std::rethrow_exception(failure);
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Sem memória");
  }
  MSG quit;
  while (::PeekMessageW(&quit, nullptr, 0, 0, PM_REMOVE)) {
  }
}

}  // namespace
}  // namespace stripe::win32
