#include "core/system_console.h"

#include <unistd.h>

#include <csignal>

namespace stripe {

bool StreamIsTerminal(int stream) {
  return ::isatty(stream) == 1;
}

void PrepareConsole() {
  // A file size limit (ulimit -f) makes a write fail with EFBIG, which the programs report,
  // instead of killing them halfway through a record.
  std::signal(SIGXFSZ, SIG_IGN);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

}  // namespace stripe
