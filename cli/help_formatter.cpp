#include "cli/help_formatter.h"

#include <CLI/CLI.hpp>
#include <string>

namespace stripe::cli {
namespace {

// The characters of UTF-8 text: each byte that does not continue a character begins one.
std::size_t Characters(const std::string& text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  return count;
}

// A help line: the name in the left column, padded to `width` characters, and the
// description, on a line of its own after a name too long for the column.
std::string HelpLine(const std::string& name, const std::string& description, std::size_t width) {
  std::string line = "  " + name;
  if (!description.empty()) {
    const std::size_t used = Characters(line);
    line += used >= width ? "\n" + std::string(width, ' ') : std::string(width - used, ' ');
    for (const char c : description) {
      line += c;
      if (c == '\n') line += std::string(width, ' ');
    }
  }
  return line + "\n";
}

}  // namespace

std::string HelpFormatter::make_option(const CLI::Option* option, bool positional) const {
  return HelpLine(make_option_name(option, positional) + make_option_opts(option),
                  make_option_desc(option), get_column_width());
}

std::string HelpFormatter::make_subcommand(const CLI::App* command) const {
  return HelpLine(command->get_display_name(true), command->get_description(), get_column_width());
}

}  // namespace stripe::cli
