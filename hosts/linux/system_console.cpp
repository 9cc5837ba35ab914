#include "core/system_console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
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

std::optional<std::string> ReadSomeInput(std::chrono::milliseconds patience) {
  pollfd waiting{STDIN_FILENO, POLLIN, 0};
  const int ready = ::poll(&waiting, 1, static_cast<int>(patience.count()));
  if (ready < 0) return errno == EINTR ? std::optional<std::string>("") : std::nullopt;
  if (ready == 0) return std::string();
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    return std::string(chunk, static_cast<std::size_t>(got));
  }
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

}  // namespace stripe
