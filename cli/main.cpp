#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include "cli/cli_context.h"
#include "cli/console.h"
#include "core/system_console.h"
#include "core/system_readers.h"
#include "core/system_translation.h"
#include "core/system_virtual_reader.h"

namespace {

// What a signal handler may touch: a lock-free flag.
std::atomic<bool> stopRequested{false};

void RequestStop(int) {
  stopRequested = true;
}

}  // namespace

int main(int argc, char** argv) {
  stripe::StartTranslation();
  stripe::PrepareConsole();
  stripe::cli::CliContext context{std::cout, std::cerr, std::cin};
  context.ErrIsTerminal =
      stripe::cli::RedrawsInPlace(stripe::StreamIsTerminal(2), std::getenv("TERM"));
  context.InIsTerminal = stripe::StreamIsTerminal(0);
  context.ReadSomeInput = stripe::ReadSomeInput;
  // A feature the system lacks is a null factory: its command is not offered.
  if (stripe::kSystemWatcher) context.MakeWatcher = stripe::kSystemWatcher;
  if (stripe::kSystemVirtualReader) context.MakeVirtualReader = stripe::kSystemVirtualReader;
  if (stripe::kSystemService) context.RunAsService = stripe::kSystemService;
  context.Stop = &stopRequested;
  // Only the long-running commands outlive Ctrl+C and SIGTERM, to end cleanly (the station
  // finishes its readers, a virtual reader and swipe let go of every key and remove their
  // devices); every other command ends at once.
  context.CatchStopSignals = [] {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
  };
  return stripe::cli::RunStripectl(stripe::ProgramArguments(argc, argv), context);
}
