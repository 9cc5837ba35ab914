#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

#include "cli/cli_context.h"
#include "cli/commands.h"

// stripectl's command line: its commands and options as CLI11 reads them, and what they give.
namespace stripe::cli {

// What the command line gave, as CLI11 fills it in.
struct CommandLine {
  bool Json = false;
  std::string File;
  std::uint16_t Length = 8;
  std::string Device;
  bool All = false;
  std::string Test;
  bool FromStdin = false;
  std::string LayoutName;
  std::string Card;
  std::string Output;
  StationOptions Station;
  std::string StationTest;
  std::string StationLog;
  std::string Serial;  // none: one of the run's own
  std::string Preset;
  unsigned Delay = 500;
};

// The commands, each with its options; `station` only where the system tells of readers
// being plugged in.
struct Commands {
  CLI::App* List = nullptr;
  CLI::App* Reports = nullptr;
  CLI::App* Program = nullptr;
  CLI::App* Test = nullptr;
  CLI::App* Preview = nullptr;
  CLI::App* Adapt = nullptr;
  CLI::App* Station = nullptr;
  CLI::App* Virtual = nullptr;
  CLI::App* Swipe = nullptr;
};

// What --help says first.
std::string Description();

// The commands and their options, in the user's language, as the context offers them: the
// station where the system tells of readers being plugged in, the virtual reader where it
// makes them.
void DefineCommands(CLI::App& app, CommandLine& line, Commands& commands,
                    const CliContext& context);

}  // namespace stripe::cli
