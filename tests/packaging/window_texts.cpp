// Starts a windowed program and prints what its first window says: the window's title, then
// each visible control's text, one per line, in UTF-8. For checking an installer's pages in
// the language Windows speaks, by their texts rather than by a picture.
//
// Usage: window_texts [--hold] PROGRAM [ARGUMENT...]
// With --hold the program stays up until a line (or the end) arrives on standard input, so
// that a screenshot can be taken; it is then ended, as it is without --hold.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring Quoted(const std::wstring& argument) {
  return L"\"" + argument + L"\"";
}

struct Search {
  DWORD process;
  HWND found;
};

BOOL CALLBACK FindProcessWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->process && IsWindowVisible(window) && GetWindowTextLengthW(window) > 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM) {
  if (!IsWindowVisible(control)) return TRUE;
  const std::wstring text = TextOf(control);
  if (!text.empty()) std::printf("%s\n", Utf8(text).c_str());
  return TRUE;
}

// The window is up once the program waits for input; a program that shows its first page only
// after more work is asked again, each time it is idle, for a bounded number of times.
HWND FirstWindow(HANDLE process, DWORD process_id) {
  for (int attempt = 0; attempt < 600; ++attempt) {
    if (WaitForInputIdle(process, 30000) == WAIT_FAILED) return nullptr;
    Search search{process_id, nullptr};
    EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) return search.found;
    if (WaitForSingleObject(process, 50) == WAIT_OBJECT_0) return nullptr;
  }
  return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int first = 1;
  const bool hold = argc > 1 && std::wstring(argv[1]) == L"--hold";
  if (hold) ++first;
  if (argc <= first) {
    std::fprintf(stderr, "usage: window_texts [--hold] PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  std::wstring command = Quoted(argv[first]);
  for (int i = first + 1; i < argc; ++i) command += L" " + Quoted(argv[i]);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    std::fprintf(stderr, "window_texts: cannot start the program (error %lu)\n", GetLastError());
    return 1;
  }
  const HWND window = FirstWindow(started.hProcess, started.dwProcessId);
  int status = 0;
  if (window == nullptr) {
    std::fprintf(stderr, "window_texts: the program showed no window\n");
    status = 1;
  } else {
    std::printf("%s\n", Utf8(TextOf(window)).c_str());
    EnumChildWindows(window, PrintControl, 0);
    std::fflush(stdout);
    if (hold) {
      char line[16];
      std::fgets(line, sizeof line, stdin);
    }
  }
  TerminateProcess(started.hProcess, 0);
  WaitForSingleObject(started.hProcess, INFINITE);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return status;
}
