#include "core/system_console.h"

#include <unistd.h>

namespace stripe {

bool StreamIsTerminal(int stream) {
  return ::isatty(stream) == 1;
}

void PrepareConsole() {}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

}  // namespace stripe
