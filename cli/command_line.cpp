/*
 * Builds the command-line grammar on CLI11: which commands exist, what their options accept and
 * how the help words them. DefineCommands sets the language first, then adds the commands, then
 * goes over them again to name groups and values. Parsing writes through references into one
 * CommandLine that the commands share, and the pointers kept in Commands let the caller tell which
 * command was given. Both objects must therefore outlive the parsing. The validators answer with
 * an empty string to accept a value and with a message to refuse it.
 */
#include "cli/command_line.h"

#include <filesystem>
#include <system_error>

#include "app/test_plan.h"
#include "core/outside_text.h"
#include "core/path_text.h"
#include "core/program_reader.h"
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

// A folder where a file goes is a slip of the command line, not a file that is missing.
const CLI::Validator kNotAFolder(
    [](const std::string& path) {
      // The overload with an error code does not throw: a path that cannot be looked up counts as
      // no folder and passes here. "-" is let through before the disk is asked, since it stands
      // for a standard stream.
      std::error_code error;
      return path != "-" && std::filesystem::is_directory(PathFromText(path), error)
                 ? Fill(Tr("{1} is a folder, not a file"), {path})
                 : std::string();
    },
    "");

// A report length a report fits in (CLI11's own range would say it in English alone).
const CLI::Validator kReportLength(
    [](const std::string& text) {
      // The order matters: the length and digit tests come first so that std::stoi can neither
      // throw nor overflow, five digits being at most 99999. "65536" gets as far as the last
      // comparison and is refused there; "-1" and "+70" stop at the digit test, and "000070" at
      // the length.
      const bool fits = !text.empty() && text.size() <= 5 &&
                        text.find_first_not_of("0123456789") == std::string::npos &&
                        std::stoi(text) >= static_cast<int>(kReportBytes) &&
                        std::stoi(text) <= 65535;
      return fits ? std::string()
                  : Fill(Tr("{1} is no report length: a report needs {2} to 65535 bytes"),
                         {text, std::to_string(kReportBytes)});
    },
    "");

// A node that names nothing is a script's look-up that found nothing, never "any reader".
const CLI::Validator kNamesANode(
    [](const std::string& node) {
      // CLI11 runs a check only on a value that was given, so leaving --device out is still
      // accepted; only --device "" is refused.
      return node.empty() ? Tr("an empty --device names no reader") : std::string();
    },
    "");

// A virtual reader's serial goes into the kernel's device names (uhid's 64-byte uniq and
// phys, the latter with our prefix): bounded, printable, and no '/' to split its place.
const CLI::Validator kVirtualSerial(
    [](const std::string& serial) {
      // The length is counted in bytes: 32 pass, 33 do not. The blank is refused here along with
      // '/', beside what IsPlainText refuses.
      const bool fits = !serial.empty() && serial.size() <= kLongestVirtualSerial &&
                        IsPlainText(serial) && serial.find_first_of("/ ") == std::string::npos;
      return fits ? std::string()
                  : Fill(Tr("{1} is no serial: 1 to {2} printable characters, no blank or '/'"),
                         {ShownText(serial), std::to_string(kLongestVirtualSerial)});
    },
    "");

const CLI::Validator kTestName(
    [](const std::string& name) {
      // Only the lookup decides what is accepted, while the message spells the two names out, as
      // do the value names in NameTheValues. A test added to the plans needs these texts changed
      // by hand.
      return FindTestPlan(name) ? std::string()
                                : Fill(Tr("{1} is no test: track2 or tracks12"), {name});
    },
    "");

// Adds the commands that work on real readers or on the reports meant for them. They bind the same
// File, Json and Device fields, which works because a command line holds exactly one command
// (require_subcommand below).
void DefineReaderCommands(CLI::App& app, CommandLine& line, Commands& commands) {
  commands.List = app.add_subcommand(
      "list", Tr("Every HID interface with the reader's IDs: node, IDs, output report length and "
                 "whether you may write to it. Exit 1 when none is usable."));
  commands.List->add_flag("--json", line.Json, Tr("One JSON object, for scripts"));

  // For --length, capture_default_str reads line.Length at this moment, so the field must already
  // hold its default when the command is defined, or the help would show another value.
  commands.Reports = app.add_subcommand(
      "reports", Tr("The nine reports that programming FILE would send, one line of hexadecimal "
                    "bytes each."));
  commands.Reports
      ->add_option(Tr("FILE"), line.File, Tr("Settings file, read as the configurator opens it"))
      ->required()
      ->check(kNotAFolder);
  // Shorter, a report would lose what it says: not what a user asking for reports means.
  commands.Reports->add_option("--length", line.Length, Tr("Output report length in bytes"))
      ->check(kReportLength)
      ->capture_default_str();
  commands.Reports->add_flag("--json", line.Json, Tr("One JSON object, for scripts"));

  commands.Program = app.add_subcommand(
      "program", Tr("Program FILE into the first usable reader, one reader (--device) or every "
                    "usable reader at once (--all)."));
  commands.Program->add_option(Tr("FILE"), line.File, Tr("Settings file"))
      ->required()
      ->check(kNotAFolder);
  // Kept so that --all can exclude it: giving both is then a parse error, whichever comes first.
  // Giving neither is accepted.
  auto* device =
      commands.Program
          ->add_option("--device", line.Device, Tr("The reader's hidraw node, e.g. /dev/hidraw3"))
          ->check(kNamesANode);
  commands.Program->add_flag("--all", line.All, Tr("Every usable reader attached"))
      ->excludes(device);
  commands.Program->add_flag("--json", line.Json, Tr("JSON lines, one object per reader"));

  commands.Test = app.add_subcommand(
      "test", Tr("Program a test preset, then judge four swipes of the test card as the tester "
                 "does. Exit 0 only when all four cards are OK."));
  // The field keeps the name as typed, not the plan found by the check, so whoever runs the
  // command looks it up again.
  commands.Test->add_option(Tr("PRESET"), line.Test, Tr("track2 or tracks12"))
      ->required()
      ->check(kTestName);
  commands.Test->add_option("--device", line.Device, Tr("The reader's hidraw node"))
      ->check(kNamesANode);
  commands.Test->add_flag("--stdin", line.FromStdin,
                          Tr("Read the typed lines from standard input instead of the reader's own "
                             "keyboard (taken for this program alone where the system allows it)"));
  commands.Test->add_flag("--json", line.Json, Tr("JSON lines, one object per event"));
}

// Adds the two commands that concern keyboard layouts. Neither requires a settings file, and
// --layout has no check in either, so a layout name that does not exist gets through parsing and
// has to be refused when the layout is opened.
void DefineLayoutCommands(CLI::App& app, CommandLine& line, Commands& commands) {
  commands.Preview = app.add_subcommand(
      "preview",
      Tr("What an application receives when the reader types the test cards, on this "
         "machine's keyboard layout (or --layout). Exit 3 when it is not what the US layout "
         "gives."));
  commands.Preview
      ->add_option(Tr("SETTINGS"), line.File, Tr("Settings file (each test's preset without one)"))
      ->check(kNotAFolder);
  commands.Preview->add_option("--layout", line.LayoutName,
                               Tr("Keyboard layout, e.g. br, 'br(nativo)', us, 'us(intl)', pt, de "
                                  "(default: the current one)"));
  // The check refuses only an empty value. Text that is no card, such as "abc", passes here, so
  // the code that reads the card must still handle it.
  commands.Preview
      ->add_option("--card", line.Card,
                   Tr("track2, tracks12, a card as %<track 1>?;<track 2>?, or - for a card on "
                      "standard input"))
      ->check(CLI::Validator(
          [](const std::string& card) {
            return card.empty() ? Tr("an empty card is no card") : std::string();
          },
          ""));
  commands.Preview->add_flag("--json", line.Json, Tr("One JSON object, for scripts"));

  commands.Adapt = app.add_subcommand(
      "adapt",
      Tr("Adapt the start, separator, end and error-string keystrokes of SETTINGS (the track-2 "
         "test preset without one) so that they arrive on this machine's keyboard layout (or "
         "--layout) as on the US layout; print what changed and the preview of the result. Exit "
         "3 when some part cannot be typed on that layout with the reader's keys."));
  commands.Adapt->add_option(Tr("SETTINGS"), line.File, Tr("Settings file"))->check(kNotAFolder);
  commands.Adapt->add_option(
      "--layout", line.LayoutName,
      Tr("Keyboard layout, e.g. br, 'br(nativo)', pt, de, fr, 'us(intl)' (default: "
         "the current one)"));
  // The check shared with the input files suits an output too: a file that does not exist yet is
  // no folder and passes, and so does "-".
  commands.Adapt
      ->add_option("--output", line.Output,
                   Tr("Where to write the adapted settings (nothing is written without it; "
                      "the input is overwritten only when given here; - for standard "
                      "output)"))
      ->check(kNotAFolder);
  commands.Adapt->add_flag("--json", line.Json, Tr("One JSON object, for scripts"));
}

// Called only where the context can watch for devices. The test's name goes to StationTest, apart
// from the Test field of the `test` command, and two of the flags go into the nested Station
// options.
void DefineStationCommand(CLI::App& app, CommandLine& line, Commands& commands) {
  commands.Station = app.add_subcommand(
      "station", Tr("Wait for readers to be plugged in and program (and test) each one, with a "
                    "CSV record. Ctrl+C stops after the readers in progress."));
  commands.Station->add_option(Tr("FILE"), line.File, Tr("Settings file, read once at start"))
      ->required()
      ->check(kNotAFolder);
  commands.Station
      ->add_option("--test", line.StationTest,
                   Tr("Test each reader with the card: track2 or tracks12"))
      ->check(kTestName);
  // Only a folder is refused; a log that does not exist yet passes.
  commands.Station
      ->add_option("--log", line.StationLog, Tr("CSV file that gets one row per reader (appended)"))
      ->check(kNotAFolder);
  commands.Station->add_flag("--once", line.Station.Once, Tr("Stop after the first reader"));
  commands.Station->add_flag("--new-only", line.Station.NewOnly,
                             Tr("Leave the readers attached at start alone"));
  commands.Station->add_flag("--json", line.Json,
                             Tr("JSON lines, one object per reader and event"));
}

// Called only where the context can make a virtual reader. Its settings file is an option rather
// than an argument, yet it lands in the same File field as the other commands' FILE.
void DefineVirtualCommand(CLI::App& app, CommandLine& line, Commands& commands) {
  commands.Virtual = app.add_subcommand(
      "virtual",
      Tr("A virtual reader that the programs find and program as a USB one: it types each card "
         "of standard input (track2, tracks12, or its tracks) framed by what it was programmed "
         "with, into the application in front. Ends with the input, Ctrl+C or SIGTERM."));
  commands.Virtual
      ->add_option("--settings", line.File,
                   Tr("Settings file it starts with (without one, all zero, as a new reader)"))
      ->check(kNotAFolder);
  commands.Virtual
      ->add_option("--serial", line.Serial,
                   Tr("Its serial number (HID_UNIQ), up to 32 characters (default: one of its "
                      "own, CVX- and 8 hexadecimal digits)"))
      ->check(kVirtualSerial);
  commands.Virtual->add_flag("--json", line.Json, Tr("JSON lines, one object per event"));
}

// CARD must be present but its text is not checked here, unlike the preset's name, so a malformed
// card is found only after parsing.
void DefineSwipeCommand(CLI::App& app, CommandLine& line, Commands& commands) {
  commands.Swipe = app.add_subcommand(
      "swipe", Tr("Type CARD as a reader programmed with FILE (or a test preset) would, through a "
                  "keyboard of this machine's own, into the application that has the focus."));
  commands.Swipe
      ->add_option(Tr("CARD"), line.Card,
                   Tr("track2, tracks12, a card as %<track 1>?;<track 2>?, or - for a card "
                      "on standard input (kept out of the command line, which every user "
                      "can read)"))
      ->required();
  // Kept so that --preset can exclude it: the simulated reader holds either a file's settings or a
  // preset's. Parsing accepts a line with neither.
  auto* settings =
      commands.Swipe->add_option("--settings", line.File, Tr("Settings file the reader holds"))
          ->check(kNotAFolder);
  commands.Swipe->add_option("--preset", line.Preset, Tr("The test preset the reader holds"))
      ->check(kTestName)
      ->excludes(settings);
  // The default shown in the help is whatever line.Delay holds when this runs.
  commands.Swipe
      ->add_option("--delay", line.Delay,
                   Tr("Milliseconds to wait before typing, for the desktop to take the "
                      "new keyboard and for you to switch to the application"))
      ->capture_default_str();
  commands.Swipe->add_flag("--json", line.Json, Tr("One JSON object, for scripts"));
}

// The help's own words as the rest of its text: the options' groups, the types of their
// values, the labels of the usage line (the commands' and options' names are the same in
// every language).
void SpeakTheUsersLanguage(CLI::App& app) {
  // CLI11 gives an option its group when the option is added, and a new command copies these
  // defaults from its parent. This must therefore run before any command is defined.
  app.option_defaults()->group(Tr("Options"));
  app.set_help_flag("-h,--help", Tr("Show this help and exit"));
  // The formatter is held by a shared pointer that commands take over from their parent, so labels
  // set once here serve their help as well.
  const auto formatter = app.get_formatter();
  // The first string of a label is the key CLI11 looks up, so it stays in English; only the second
  // is translated.
  formatter->label("Usage", Tr("Usage"));
  formatter->label("OPTIONS", Tr("OPTIONS"));
  formatter->label("SUBCOMMAND", Tr("COMMAND"));
  formatter->label("Positionals", Tr("Arguments"));
  formatter->label("REQUIRED", Tr("REQUIRED"));
  formatter->label("Excludes", Tr("Excludes"));
}

// What each option's value is, in the help: a word for it instead of CLI11's types ("TEXT").
// An argument's own name says what it is.
void NameTheValues(CLI::App& command) {
  // Options that match no branch, such as the --json flag, keep the type CLI11 gave them.
  for (CLI::Option* option : command.get_options()) {
    // With these arguments get_name joins all of an option's names with commas. An option that
    // gained a short form would read "-d,--device" and no longer match the comparisons below.
    const std::string name = option->get_name(false, true);
    if (option->get_positional()) {
      // Comes before the name comparisons, so that an argument shows its own name with no type
      // after it.
      option->type_name("");
    } else if (name == "--device") {
      option->type_name(Tr("NODE"));
    } else if (name == "--layout") {
      option->type_name(Tr("NAME"));
    } else if (name == "--card") {
      option->type_name(Tr("CARD"));
    } else if (name == "--output" || name == "--log") {
      option->type_name(Tr("FILE"));
    } else if (name == "--length") {
      option->type_name(Tr("BYTES"));
    } else if (name == "--test") {
      // Not translated: these are the very words to type, the same in every language.
      option->type_name("track2|tracks12");
    } else if (name == "--settings") {
      option->type_name(Tr("FILE"));
    } else if (name == "--serial") {
      option->type_name(Tr("SERIAL"));
    } else if (name == "--preset") {
      option->type_name("track2|tracks12");
    } else if (name == "--delay") {
      option->type_name(Tr("MS"));
    }
  }
}

}  // namespace

std::string Description() {
  // The constant holds only the marked source text; the translation is looked up at each call, in
  // the language in use by then.
  return Tr(kDescription);
}

// Fills an app that has not parsed anything yet. The order is fixed: language, then commands, then
// the pass over the finished commands.
void DefineCommands(CLI::App& app, CommandLine& line, Commands& commands,
                    const CliContext& context) {
  SpeakTheUsersLanguage(app);
  app.set_version_flag("--version", std::string("stripectl ") + STRIPE_VERSION,
                       Tr("Show the version and exit"));
  // Exactly one command: a line with none, or with two, is a parse error.
  app.require_subcommand(1);
  // "/work/tarjex.ini" is a path, not a Windows-style "/option".
  app.allow_windows_style_options(false);
  DefineReaderCommands(app, line, commands);
  DefineLayoutCommands(app, line, commands);
  // Without a watcher, commands.Station is left as the caller set it, so it has to be checked
  // before it is used; the same goes for commands.Virtual below.
  if (context.MakeWatcher) DefineStationCommand(app, line, commands);
  if (context.MakeVirtualReader) DefineVirtualCommand(app, line, commands);
  DefineSwipeCommand(app, line, commands);
  // The empty filter selects every command defined. Called without an argument, get_subcommands
  // gives only those met while parsing, which at this point would be none.
  for (CLI::App* command : app.get_subcommands({})) {
    command->group(Tr("Commands"));
    // A command's help flag is made before the options' group is named.
    if (CLI::Option* help = command->get_help_ptr()) help->group(Tr("Options"));
    // Runs last because it sees only options that already exist; one added to a command afterwards
    // would keep CLI11's type in the help.
    NameTheValues(*command);
  }
}

}  // namespace stripe::cli
