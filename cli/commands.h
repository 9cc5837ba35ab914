#pragma once

#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "cli/console.h"
#include "cli/outcome.h"
#include "cli/session.h"
#include "cli/settings_input.h"
#include "core/card_tracks.h"
#include "core/device_watcher.h"
#include "core/file_system.h"
#include "core/hid_host.h"
#include "core/keyboard_layout.h"
#include "core/layout_source.h"
#include "core/preview_report.h"
#include "core/reader_device_side.h"
#include "core/reader_settings.h"

namespace stripe::cli {

// A command's run, reading what its options were given.
using CommandRun = std::function<Outcome(Session&)>;

// One of stripectl's commands, as its table holds it.
struct CommandRow {
  const char* Name;
  const char* Summary;   // Marked: what --help says of it
  const char* JsonHelp;  // Marked: what --json gives
  // Adds its arguments and options to `command`; gives the run that reads what they got.
  CommandRun (*Define)(CLI::App& command);
  // Whether this system offers it; null for every system.
  bool (*Offered)(const CliContext& context) = nullptr;
};

// The rows, each defined beside its run.
const CommandRow& ListCommand();
const CommandRow& ReportsCommand();
const CommandRow& ProgramCommand();
const CommandRow& TestCommand();
const CommandRow& PreviewCommand();
const CommandRow& AdaptCommand();
const CommandRow& StationCommand();
const CommandRow& VirtualCommand();
const CommandRow& SwipeCommand();
const CommandRow& InventoryCommand();
const CommandRow& SyncCommand();
const CommandRow& ServiceCommand();
#ifdef STRIPE_SERVES_PAGES
const CommandRow& WebCommand();
#endif

// "layout: br", or for the layout the user types on where it was read from:
// "layout: Portuguese (Brazil) (X server)".
std::string LayoutLine(const std::string& name, const LayoutSource& source);
// Where the layout was read from, as JSON holds it: "layout_source", a token
// ("compositor", "x_server", "system_configuration", "assumed", or null for a layout by its
// name), and "layouts_first_of", the keymap's layouts where the first was taken (else null).
void AddLayoutSource(nlohmann::ordered_json& json, const LayoutSource& source);
// The preview's report as JSON holds it.
nlohmann::ordered_json PreviewJson(const PreviewReport& report);
// The preview's report as its text lines say it.
void PrintPreviewLines(Console& console, const PreviewReport& report);

// The layout named (the current one for an empty name), or why there is none.
Expected<std::unique_ptr<KeyboardLayout>> OpenLayout(Session& session, const std::string& name);

struct StationOptions {
  std::filesystem::path File;
  std::optional<std::string> Test;  // "track2" or "tracks12"
  std::filesystem::path Log;        // empty: no log
  bool Once = false;
  bool NewOnly = false;
  std::chrono::milliseconds Grace{5000};  // for readers in progress when stopped
};
// Programs (and tests) each reader as it is plugged in, until `stop` is set.
Outcome RunStation(Session& session, const StationOptions& options, DeviceWatcher& watcher,
                   const std::atomic<bool>& stop);

// Bytes as the reports are printed: two lowercase hexadecimal digits each, blank between.
std::string HexBytes(std::span<const std::uint8_t> bytes);

// vendor:product as lsusb and udev write them: "1209:0501".
std::string IdsText(HidIds ids);

// Whether a finished test judged all four cards "OK".
bool AllCardsGood(const std::vector<std::string>& verdicts);

// The reader's interface whose node (or name) the user gave, or a usage failure: a node that
// names no reader is a slip of the command line (a script whose look-up found nothing), never
// a reason to program another reader.
Expected<std::string> GivenReader(Session& session, const std::string& node);

struct ProgramOutcome {
  bool Programmed = false;
  bool InUse = false;     // the reader was held by another program: nothing was sent
  bool Gone = false;      // the reader went away (unplugged) while it was programmed
  std::string Node;       // where the reports went, once a reader was found
  std::string Interface;  // the reader's interface, once one was found
  std::string Message;    // the reader link's failure message
};

// The interfaces with the reader's IDs that may be programmed, in the system's order; one
// that another program is programming is among them, for its run to say so.
std::vector<std::string> UsableReaders(HidHost& host);

// A programming's result as JSON: {"event": "programmed", "node", "programmed", "in_use",
// "message"}.
nlohmann::ordered_json ProgramOutcomeJson(const ProgramOutcome& outcome);
// A failed programming as its line says it: the node, when a reader was found, and the
// reader link's message.
std::string FailureLine(const ProgramOutcome& outcome);
// A failed programming as the command's failure.
Failure ProgrammingFailure(const ProgramOutcome& outcome);

// Brings one reader just plugged in (its interface) to the site file, as `sync --device NODE
// --plugged` does: its line said, and its failure given.
Outcome SyncPlugged(Session& session, const std::string& hid_interface);

// Programs one reader: the first usable one, or only `interface` when it is given.
ProgramOutcome ProgramOneReader(Session& session, const std::optional<std::string>& hid_interface,
                                const ReaderSettings& settings,
                                const std::function<void()>& announceSuccess = {});

}  // namespace stripe::cli
