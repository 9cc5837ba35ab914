// Shows one of the Win32 windows over the fake reader, as `make screenshots` draws it:
// "stripeprog" as it opens, or "stripetest" after a whole track-2 test whose swipes are
// typed as real key input, by scan code. Prints "ready" once the window shows what it
// should, and runs until it is closed.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/swipe_check.h"
#include "tests/fakes/expected_lines.h"
#include "tests/fakes/fake_hid_host.h"
#include "tests/fakes/system_files.h"
#include "tests/ui/win32/window_probe.h"
#include "ui/win32/configurator/configurator_window.h"
#include "ui/win32/shared/application_window.h"
#include "ui/win32/shared/message_box_notifier.h"
#include "ui/win32/shared/reader_program.h"
#include "ui/win32/tester/tester_window.h"

namespace {

using namespace stripe;

constexpr UINT_PTR kCheckTimer = 1;
bool announced = false;

void Announce() {
  if (announced) return;
  announced = true;
  std::puts("ready");
  std::fflush(stdout);
}

// The keys of a swipe, as the reader presses them: set-1 scan codes, Shift around '?'.
void TypeSwipe(const std::string& line) {
  std::vector<INPUT> inputs;
  for (const char c : line + "\r") {
    const WORD scan = c == ';' ? 0x27 : c == '2' ? 0x03 : c == '?' ? 0x35 : 0x1C;
    stripe::testing::AddKeyStroke(inputs, scan, c == '?');
  }
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

int main(int argc, char** argv) {
  const bool tester = argc > 1 && std::strcmp(argv[1], "stripetest") == 0;
  stripe::testing::FakeHidHost host{{stripe::testing::SaneReader()}};
  win32::MessageBoxNotifier notifier;
  ThreadSleeper sleeper;
  ReaderLink link{host, notifier};
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);
  win32::ApplicationWindow application;
  if (!tester) {
    win32::configurator::ConfiguratorWindow form(link, sleeper, notifier,
                                                 stripe::testing::PlacesIn(temp));
    application.Own(form.Window());
    ::ShowWindow(form.Window(), SW_SHOW);
    ::UpdateWindow(form.Window());
    Announce();
    return win32::RunMessageLoop(form.Window());
  }
  win32::tester::TesterWindow form(link, sleeper, notifier, stripe::testing::PlacesIn(temp));
  application.Own(form.Window());
  ::ShowWindow(form.Window(), SW_SHOW);
  ::UpdateWindow(form.Window());
  ::SetForegroundWindow(form.Window());
  ::SendMessageW(form.Control("Button1"), BM_CLICK, 0, 0);
  for (int card = 0; card < kSwipesPerTest; ++card) TypeSwipe(kExpectedTrack2);
  // Announced once the keys were typed and judged: the test is over.
  ::SetTimer(nullptr, kCheckTimer, 100, [](HWND, UINT, UINT_PTR, DWORD) {});
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER && form.Check().Mode() == TestMode::None) Announce();
    if (::IsDialogMessageW(form.Window(), &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}
