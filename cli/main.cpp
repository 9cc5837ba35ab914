#include <unistd.h>

#include <iostream>

#include "cli_context.h"

int main(int argc, char** argv) {
  stripe::cli::CliContext context{std::cout, std::cerr, std::cin};
  context.ErrIsTerminal = ::isatty(STDERR_FILENO) == 1;
  context.InIsTerminal = ::isatty(STDIN_FILENO) == 1;
  return stripe::cli::RunStripectl(std::vector<std::string>(argv + 1, argv + argc), context);
}
