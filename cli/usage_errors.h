#pragma once

#include <CLI/Error.hpp>
#include <string>

namespace stripe::cli {

// What CLI11 found wrong with a command line, said in the user's language (CLI11 says it in
// English alone). A message it does not know is given as CLI11 wrote it.
std::string UsageErrorText(const CLI::ParseError& error);

}  // namespace stripe::cli
