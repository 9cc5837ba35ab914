// Start-up of both Win32 windows as a user meets it: a fresh process, from its start to the
// window's first painted frame (every control drawn), beside a process that shows the floor
// window (the same builder over the same table, and nothing else: no controller, no settings
// file, no logo, no application window) and one that shows a bare Win32 window of the same
// size, so that Wine's own share is visible. Rounds are interleaved so that whatever else the
// machine does falls on all alike. Under Wine it needs an X display (xvfb-run).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/configurator_places.h"
#include "app/tester_places.h"
#include "app/window_tables.h"
#include "bench/start_rounds.h"
#include "tests/ui/window_rig.h"
#include "ui/win32/configurator/configurator_window.h"
#include "ui/win32/shared/application_window.h"
#include "ui/win32/shared/form_window.h"
#include "ui/win32/shared/table_window.h"
#include "ui/win32/tester/tester_window.h"

namespace stripe {
namespace {

// The bare window: a top-level window with the program's client size and nothing in it.
HWND BareWindow(int width, int height) {
  win32::RegisterFormClass(L"BareWindow");
  RECT frame{0, 0, width, height};
  ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  return ::CreateWindowExW(0, L"BareWindow", L"Bare", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                           CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                           nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

// A program's window as its table builds it, and nothing else: the floor of its start.
class FloorWindow final : public win32::TableWindow {
 public:
  explicit FloorWindow(const WindowTable& table) : TableWindow(table) {}

 private:
  void Run(WindowCommand) override {}
};

// Shows the window, paints it and every control, and tells the bench so. The process then
// ends at once: tearing windows down is no part of a start (and under Wine without a window
// manager, each top-level window's end waits for an answer that never comes).
[[noreturn]] void Paint(HWND window, HANDLE painted) {
  ::ShowWindow(window, SW_SHOW);
  ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  ::GdiFlush();
  ::SetEvent(painted);
  ::ExitProcess(0);
}

// One start: the window shown until its first frame is painted, then the process ends.
int ShowOnce(const std::string& which, const char* eventName) {
  HANDLE painted = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName);
  if (!painted) return 1;
  if (which == "bare-configurator") {
    Paint(BareWindow(configurator::places::kClientWidth, configurator::places::kClientHeight),
          painted);
  }
  if (which == "bare-tester") {
    Paint(BareWindow(tester::places::kClientWidth, tester::places::kClientHeight), painted);
  }
  if (which == "floor-configurator") {
    FloorWindow floor(ConfiguratorWindowTable());
    Paint(floor.Window(), painted);
  }
  if (which == "floor-tester") {
    FloorWindow floor(TesterWindowTable());
    Paint(floor.Window(), painted);
  }
  // What the program itself does before its window shows, over the fake reader.
  win32::ApplicationWindow application;
  if (which == "configurator") {
    testing::WindowRig<win32::configurator::ConfiguratorWindow> rig;
    application.Own(rig.window.Window());
    Paint(rig.window.Window(), painted);
  }
  testing::WindowRig<win32::tester::TesterWindow> rig;
  application.Own(rig.window.Window());
  Paint(rig.window.Window(), painted);
}

// From the process's creation to its first painted frame.
double StartMilliseconds(const std::wstring& self, const std::string& which) {
  const std::string eventName = "StripeWindowBench-" + std::to_string(::GetCurrentProcessId());
  HANDLE painted = ::CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
  const std::string arguments = " --once " + which + " " + eventName;
  std::wstring line = L"\"" + self + L"\"" + std::wstring(arguments.begin(), arguments.end());
  const auto started = std::chrono::steady_clock::now();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(self.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
    std::fprintf(stderr, "window_bench: CreateProcess failed (%lu)\n", ::GetLastError());
    std::exit(1);
  }
  HANDLE either[] = {painted, process.hProcess};
  ::WaitForMultipleObjects(2, either, FALSE, INFINITE);
  const double elapsed =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 1;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  if (status != 0) {
    std::fprintf(stderr, "window_bench: the %s start failed\n", which.c_str());
    std::exit(1);
  }
  ::CloseHandle(painted);
  return elapsed;
}

}  // namespace
}  // namespace stripe

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--once") return stripe::ShowOnce(argv[2], argv[3]);
  const int rounds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 15;
  wchar_t self[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  stripe::bench::ReportStarts(
      rounds, [&](const std::string& kind) { return stripe::StartMilliseconds(self, kind); }, true);
  return 0;
}
