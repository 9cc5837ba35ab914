#pragma once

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
#include "core/card_tracks.h"
#include "core/device_watcher.h"
#include "core/hid_host.h"
#include "core/keyboard_layout.h"
#include "core/layout_source.h"
#include "core/preview_report.h"
#include "core/reader_device_side.h"
#include "core/reader_settings.h"

namespace stripe::cli {

// What every command that talks to readers works with.
struct Session {
  CliContext& Context;
  HidHost& Host;
  Console& Output;
};

int ListReaders(Session& session, bool json);
int PrintReports(Session& session, const std::string& file, std::uint16_t length);
int ProgramReaders(Session& session, const std::string& file, const std::string& device, bool all);
int TestReader(Session& session, const std::string& test, const std::string& device,
               bool fromStdin);

// What an application receives of the test cards (or `card`) typed with the settings of
// `file` (each test's preset without one) on the layout named (the current one for none).
int PreviewTyping(Session& session, const std::string& file, const std::string& layoutName,
                  const std::string& card, bool json);

// "layout: br", or for the layout the user types on where it was read from:
// "layout: Portuguese (Brazil) (X server)".
std::string LayoutLine(const std::string& name, const LayoutSource& source);
// Where the layout was read from, as JSON holds it: "layout_source", a token
// ("compositor", "x_server", "system_configuration", "assumed", or null for a layout by its
// name), and "layouts_first_of", the keymap's layouts where the first was taken (else null).
void AddLayoutSource(nlohmann::ordered_json& json, const LayoutSource& source);
// The preview's report, printed, or put in `out` for JSON. Whether anything arrives otherwise
// than the application waits for.
bool PrintPreview(Session& session, const PreviewReport& report, bool json,
                  nlohmann::ordered_json& out);

// The settings of `file` (the track-2 test preset without one) with their start, separator,
// end and error strings adapted to the layout named; written to `output` when one is given.
// Exit 0 when every part now arrives as on the US layout, 3 when some cannot.
int AdaptToLayoutCommand(Session& session, const std::string& file, const std::string& layoutName,
                         const std::string& output, bool json);

struct StationOptions {
  std::filesystem::path File;
  std::optional<std::string> Test;  // "track2" or "tracks12"
  std::filesystem::path Log;        // empty: no log
  bool Once = false;
  bool NewOnly = false;
  std::chrono::milliseconds Grace{5000};  // for readers in progress when stopped
};
// Programs (and tests) each reader as it is plugged in, until `stop` is set.
int RunStation(Session& session, const StationOptions& options, DeviceWatcher& watcher,
               const std::atomic<bool>& stop);

struct VirtualReaderOptions {
  ReaderSettings Settings;  // what it starts with: a new reader's, all zero, without a file
  std::string Serial;
};
// A reader's own side: takes the programming the host sends it, and types each card of
// standard input framed by what it holds, until the input ends or `stop` is set.
int RunVirtualReader(Session& session, const VirtualReaderOptions& options, ReaderDeviceSide& side,
                     const std::atomic<bool>& stop);

// Types the card as a reader holding `settings` would, through the typist, once `delay` has
// passed (for the desktop to take a new keyboard and the user to switch to the application).
// `card` is the card as the command line wrote it, for what is said of it.
// Ends early, having typed no key or released them all, when `stop` is set.
int SwipeCard(Session& session, const std::string& card, const CardTracks& tracks,
              const ReaderSettings& settings, ReaderDeviceSide& typist,
              std::chrono::milliseconds delay, const std::atomic<bool>& stop);

// How typing a card's reports ended.
enum class Typing { kTyped, kGone, kStopped };
// Types the reports, one after another at the typist's pace, until they are all typed, the
// typist fails (its device went away) or `stop` is set (Ctrl+C, SIGTERM): then no key is left
// held down, and the rest of the card is not typed.
Typing TypeReports(const std::vector<KeyboardReport>& reports, ReaderDeviceSide& typist,
                   const std::atomic<bool>& stop);

// Bytes as the reports are printed: two lowercase hexadecimal digits each, blank between.
std::string HexBytes(std::span<const std::uint8_t> bytes);

// vendor:product as lsusb and udev write them: "1209:0501".
std::string IdsText(HidIds ids);

// Whether a finished test judged all four cards "OK".
bool AllCardsGood(const std::vector<std::string>& verdicts);

// The settings a file holds, read exactly as the configurator's "A&brir" reads it, as its
// "&Programar" would then send them. Nothing, after saying why on stderr, when it cannot.
struct SettingsFileContents {
  ReaderSettings Settings;
  std::string Bytes;  // the file as read
};
// What the settings are read for: to be shown (a file without settings gives the defaults,
// said on stderr), or to be programmed into a reader, real or virtual, or typed as one holding
// them would (such a file is refused: nothing the user did not mean is programmed).
enum class SettingsUse { kShown, kProgrammed };
std::optional<SettingsFileContents> ReadSettingsFile(const std::filesystem::path& path,
                                                     SettingsUse use, Console& console);
// The same for a FILE of the command line: "-" is standard input, read to its end (no more
// than a file would be, kLargestFileRead).
std::optional<SettingsFileContents> ReadSettingsInput(Session& session, const std::string& file,
                                                      SettingsUse use);

// The reader's interface whose node (or name) the user gave, or, having said so as a usage
// error, nothing: a node that names no reader is a slip of the command line (a script whose
// look-up found nothing), never a reason to program another reader.
std::optional<std::string> GivenReader(Session& session, const std::string& node);

struct ProgramOutcome {
  bool Programmed = false;
  bool InUse = false;   // the reader was held by another program: nothing was sent
  std::string Node;     // where the reports went, once a reader was found
  std::string Message;  // the reader link's failure message
};

// The interfaces with the reader's IDs that may be programmed, in the system's order; one
// that another program is programming is among them, for its run to say so.
std::vector<std::string> UsableReaders(HidHost& host);

// A programming's result as JSON: {"event": "programmed", "node", "programmed", "in_use",
// "message"}.
nlohmann::ordered_json ProgramOutcomeJson(const ProgramOutcome& outcome);
// A failed programming as its result line says it: the node, when a reader was found, and
// the reader link's message.
std::string FailureLine(const ProgramOutcome& outcome);

// Programs one reader: the first usable one, or only `interface` when it is given.
ProgramOutcome ProgramOneReader(Session& session, const std::optional<std::string>& hid_interface,
                                const ReaderSettings& settings,
                                const std::function<void()>& announceSuccess = {});

}  // namespace stripe::cli
