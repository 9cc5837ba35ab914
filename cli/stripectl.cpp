#include <CLI/CLI.hpp>

#include <algorithm>
#include <set>

#include "cli/cli_context.h"
#include "cli/command_table.h"
#include "cli/commands.h"
#include "cli/usage_errors.h"
#include "core/outside_text.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {
namespace {

// A word where the command goes that names none, or an option before any command that is
// none of stripectl's own: said with the commands there are (CLI11 would only say that one
// is required). Nothing for a command line that may be parsed.
std::optional<Failure> NoSuchCommand(const CLI::App& app, const std::vector<std::string>& args) {
  std::string names;
  std::set<std::string> known;
  for (const CLI::App* command : app.get_subcommands({})) {
    names += (names.empty() ? "" : ", ") + command->get_name();
    known.insert(command->get_name());
  }
  const auto word = std::find_if(args.begin(), args.end(),
                                 [](const std::string& arg) { return arg.rfind('-', 0) != 0; });
  if (word != args.end() && !known.contains(*word)) {
    return UsageFailure(
        Fill(Tr("no command named {1} (commands: {2})"), {ShownText(*word), names}));
  }
  static const std::set<std::string> kOwnOptions = {"-h", "--help", "--help-all", "--version",
                                                    "--json"};
  const auto option = std::find_if(
      args.begin(), word, [](const std::string& arg) { return !kOwnOptions.contains(arg); });
  if (option != word) {
    return UsageFailure(Fill(Tr("no option named {1} before a command (commands: {2})"),
                             {ShownText(*option), names}));
  }
  return std::nullopt;
}

// The options a command takes, for a slip that named none of them: "--device, --all, --json".
std::string OptionNames(const CLI::App& command) {
  std::string names;
  for (const CLI::Option* option : command.get_options()) {
    if (option->get_positional()) continue;
    names += (names.empty() ? "" : ", ") + option->get_name();
  }
  return names;
}

// What CLI11 found wrong, and for a word a command does not take, the options it does.
Failure ParseFailure(const CLI::ParseError& error, const DefinedCommands& defined) {
  std::string what = UsageErrorText(error);
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    for (const auto& [command, run] : defined.Runs) {
      if (!command->parsed()) continue;
      what = Fill(Tr("{1} ({2} takes: {3})"), {what, command->get_name(), OptionNames(*command)});
    }
  }
  return UsageFailure(what);
}

}  // namespace

int RunStripectl(const std::vector<std::string>& args, CliContext& context) {
  CLI::App app{Description(), "stripectl"};
  DefinedCommands defined;
  DefineCommands(app, context, defined);

  // A command line that cannot be parsed is said as JSON too where its words ask for it; one
  // that can, as its --json says. Its words come back in its errors: bounded and escaped as
  // any outside text (the console escapes what it prints).
  Console unparsed(context.Out, context.Err, context.ErrIsTerminal,
                   std::find(args.begin(), args.end(), "--json") != args.end());
  if (const auto failure = NoSuchCommand(app, args)) {
    unparsed.Fail(*failure);
    return failure->Code;
  }
  std::vector<const char*> argv{"stripectl"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::Success& e) {  // --help, --help-all, --version
    return app.exit(e, context.Out, context.Err);
  } catch (const CLI::ParseError& e) {
    const Failure failure = ParseFailure(e, defined);
    unparsed.Fail(failure);
    return failure.Code;
  }

  const auto run = std::find_if(defined.Runs.begin(), defined.Runs.end(),
                                [](const auto& each) { return each.first->parsed(); });
  Console console(context.Out, context.Err, context.ErrIsTerminal, defined.Json);
  const std::unique_ptr<HidHost> host = context.MakeHost();
  const std::unique_ptr<FileSystem> files = context.MakeFileSystem();
  Session session{context, *host, console, *files};
  // require_subcommand(1) leaves one command parsed.
  const Outcome outcome = run->second(session);
  if (const Failure* failure = outcome.Failed()) console.Fail(*failure);
  return outcome.Code();
}

}  // namespace stripe::cli
