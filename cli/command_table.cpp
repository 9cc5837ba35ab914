#include "cli/command_table.h"

#include "cli/help_formatter.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {
namespace {

// Said by --help.
constexpr const char* kDescription = Marked(
    "stripectl: list, program and test magnetic-stripe card readers without a window.\n"
    "Exit codes: 0 done, 1 failed (no reader, a refused write, a failed card), 2 bad usage,\n"
    "3 (preview) the application would receive something other than the US layout gives,\n"
    "  (adapt) some part cannot be made to arrive as on the US layout.");

// The help's own words as the rest of its text: the options' groups, the labels of the usage
// line (the commands' and options' names are the same in every language).
void SpeakTheUsersLanguage(CLI::App& app) {
  app.formatter(std::make_shared<HelpFormatter>());
  app.option_defaults()->group(Tr("Options"));
  app.set_help_flag("-h,--help", Tr("Show this help and exit"));
  const auto formatter = app.get_formatter();
  formatter->label("Usage", Tr("Usage"));
  formatter->label("OPTIONS", Tr("OPTIONS"));
  formatter->label("SUBCOMMAND", Tr("COMMAND"));
  formatter->label("Positionals", Tr("Arguments"));
  formatter->label("REQUIRED", Tr("REQUIRED"));
  // TRANSLATORS: in the help, before the options an option cannot be given with.
  formatter->label("Excludes", Tr("Excludes"));
}

}  // namespace

std::vector<const CommandRow*> CommandTable(const CliContext& context) {
  std::vector<const CommandRow*> table;
  for (const CommandRow* row :
       {&ListCommand(), &ReportsCommand(), &ProgramCommand(), &TestCommand(), &PreviewCommand(),
        &AdaptCommand(), &StationCommand(), &VirtualCommand(), &SwipeCommand(), &InventoryCommand(),
        &SyncCommand(), &ServiceCommand()
#ifdef STRIPE_SERVES_PAGES
                            ,
        &WebCommand()
#endif
       }) {
    if (!row->Offered || row->Offered(context)) table.push_back(row);
  }
  return table;
}

std::string Description() {
  return Tr(kDescription);
}

void DefineCommands(CLI::App& app, const CliContext& context, DefinedCommands& defined) {
  SpeakTheUsersLanguage(app);
  app.set_version_flag("--version", std::string("stripectl ") + STRIPE_VERSION,
                       Tr("Show the version and exit"));
  app.require_subcommand(1);
  // "/work/tarjex.ini" is a path, not a Windows-style "/option".
  app.allow_windows_style_options(false);
  app.add_flag("--json", defined.Json,
               Tr("JSON on standard output, for scripts (also after the command)"));
  for (const CommandRow* row : CommandTable(context)) {
    CLI::App* command = app.add_subcommand(row->Name, Tr(row->Summary));
    command->group(Tr("Commands"));
    // A command's help flag is made before the options' group is named.
    if (CLI::Option* help = command->get_help_ptr()) help->group(Tr("Options"));
    defined.Runs.emplace_back(command, row->Define(*command));
    command->add_flag("--json", defined.Json, Tr(row->JsonHelp));
    // An argument's own name says what it is; CLI11 would add its type ("TEXT").
    for (CLI::Option* option : command->get_options()) {
      if (option->get_positional()) option->type_name("");
    }
  }
}

}  // namespace stripe::cli
