#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "cli/commands.h"

// stripectl's commands as one table, and the command line CLI11 reads from it.
namespace stripe::cli {

// The commands this system offers, in the order --help lists them.
std::vector<const CommandRow*> CommandTable(const CliContext& context);

// What --help says first.
std::string Description();

// A command line's definition: each command's run, bound to what its options get, and the
// one --json of them all.
struct DefinedCommands {
  std::vector<std::pair<CLI::App*, CommandRun>> Runs;
  bool Json = false;
};

// The commands of the table and their options, in the user's language, on `app`. The result
// holds what the options are read into: it stays where it is while `app` parses.
void DefineCommands(CLI::App& app, const CliContext& context, DefinedCommands& defined);

}  // namespace stripe::cli
