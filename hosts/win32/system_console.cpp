#include "core/system_console.h"

#include <io.h>
#include <windows.h>

#include <iostream>

#include "hosts/win32/console_stream.h"
#include "hosts/win32/wide_text.h"

// The C library's own split of the wide command line, by the rules every Windows program's
// argv follows (msvcrt's, as it gives wmain its arguments); the shell's CommandLineToArgvW
// would bring shell32 and the window system into a console program.
struct CrtStartupInfo {
  int NewMode;
};
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment, int wildcards,
                              CrtStartupInfo* startup);

namespace stripe {

std::optional<std::string> ReadSomeInput(std::chrono::milliseconds patience) {
  const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  if (::WaitForSingleObject(input, static_cast<DWORD>(patience.count())) == WAIT_TIMEOUT)
    return std::string();
  char chunk[1 << 16];
  DWORD got = 0;
  if (!::ReadFile(input, chunk, sizeof chunk, &got, nullptr) || got == 0) return std::nullopt;
  return std::string(chunk, got);
}

bool StreamIsTerminal(int stream) {
  return ::_isatty(stream) != 0;
}

void PrepareConsole() {
  // For the program's whole life: the streams are written until its very end.
  static ConsoleStream out(::GetStdHandle(STD_OUTPUT_HANDLE));
  static ConsoleStream err(::GetStdHandle(STD_ERROR_HANDLE));
  std::cout.flush();
  std::cerr.flush();
  std::cout.rdbuf(&out);
  std::cerr.rdbuf(&err);
}

std::vector<std::string> ProgramArguments(int, char**) {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** wide = nullptr;
  wchar_t** environment = nullptr;
  CrtStartupInfo startup{0};
  if (__wgetmainargs(&count, &wide, &environment, 0, &startup) < 0 || !wide) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Narrow(wide[i]));
  return arguments;
}

}  // namespace stripe
