#include <atomic>
#include <csignal>
#include <iostream>

#include "cli/cli_context.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>

#include "cli/udev_watcher.h"
#endif

namespace {

// What a signal handler may touch: a lock-free flag.
std::atomic<bool> stopRequested{false};

void RequestStop(int) {
  stopRequested = true;
}

bool IsTerminal(int fd) {
#ifdef _WIN32
  return ::_isatty(fd) != 0;
#else
  return ::isatty(fd) == 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Paths and the programs' Portuguese words go out as UTF-8.
  ::SetConsoleOutputCP(CP_UTF8);
#endif
  stripe::cli::CliContext context{std::cout, std::cerr, std::cin};
  context.ErrIsTerminal = IsTerminal(2);
  context.InIsTerminal = IsTerminal(0);
#ifndef _WIN32
  context.MakeWatcher = [] { return stripe::cli::UdevWatcher::Create(); };
#endif
  context.Stop = &stopRequested;
  // Only a station outlives Ctrl+C (to finish its readers); every other command ends at once.
  context.CatchStopSignals = [] {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
  };
  return stripe::cli::RunStripectl(std::vector<std::string>(argv + 1, argv + argc), context);
}
