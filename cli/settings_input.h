#pragma once

#include <filesystem>
#include <string>

#include "cli/console.h"
#include "cli/outcome.h"
#include "cli/session.h"
#include "core/file_system.h"
#include "core/reader_settings.h"

// Settings files as stripectl's commands are given them.
namespace stripe::cli {

// The settings a file holds, read exactly as the configurator's "A&brir" reads it, as its
// "&Programar" would then send them.
struct SettingsFileContents {
  ReaderSettings Settings;
  std::string Bytes;  // the file as read
};

// What the settings are read for: to be shown (a file without settings gives the defaults,
// noted on stderr), or to be programmed into a reader, real or virtual, or typed as one
// holding them would (such a file is refused: nothing the user did not mean is programmed).
enum class SettingsUse { kShown, kProgrammed };

// The settings of the file at `path`, or why there are none. Notes (keys it does not name, a
// file without settings that is only shown) go to the console's stderr.
Expected<SettingsFileContents> ReadSettingsFile(const FileSystem& files,
                                                const std::filesystem::path& path, SettingsUse use,
                                                Console& console);

// The same for a FILE of the command line: "-" is standard input, read to its end (no more
// than a file would be, kLargestFileRead).
Expected<SettingsFileContents> ReadSettingsInput(Session& session, const std::string& file,
                                                 SettingsUse use);

// The settings a command types, previews or adapts: those of FILE when one is given, else
// `preset`.
Expected<ReaderSettings> SettingsOrPreset(Session& session, const std::string& file,
                                          const ReaderSettings& preset, SettingsUse use);

}  // namespace stripe::cli
