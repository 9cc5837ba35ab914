#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <iostream>

#include "cli_context.h"
#include "udev_watcher.h"

namespace {

// What a signal handler may touch: a lock-free flag.
std::atomic<bool> stopRequested{false};

void RequestStop(int) {
  stopRequested = true;
}

}  // namespace

int main(int argc, char** argv) {
  stripe::cli::CliContext context{std::cout, std::cerr, std::cin};
  context.MakeWatcher = [] { return stripe::cli::UdevWatcher::Create(); };
  context.Stop = &stopRequested;
  // Only a station outlives Ctrl+C (to finish its readers); every other command ends at once.
  context.CatchStopSignals = [] {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
  };
  context.ErrIsTerminal = ::isatty(STDERR_FILENO) == 1;
  context.InIsTerminal = ::isatty(STDIN_FILENO) == 1;
  return stripe::cli::RunStripectl(std::vector<std::string>(argv + 1, argv + argc), context);
}
