#include "cli/help_formatter.h"

#include <CLI/CLI.hpp>
#include <string>

#include "core/visible_text.h"

namespace stripe::cli {
namespace {

// A help line: the name in the left column, padded to `width` characters, and the
// description, on a line of its own after a name too long for the column.
std::string HelpLine(const std::string& name, const std::string& description, std::size_t width) {
  std::string line = "  " + name;
  if (!description.empty()) {
    const std::size_t used = TextWidth(line);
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
