#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/file_system.h"
#include "core/settings_location.h"

// The system's files and where the settings files go. Declared here once, defined by each host
// (hosts/linux, hosts/win32) in a file of this name; the build links the one for its system.
namespace stripe {

// The system's files.
std::unique_ptr<FileSystem> MakeSystemFileSystem();

// Where this user's own copies of the settings files go when the program folder may not be
// written; each host decides (on Linux $XDG_CONFIG_HOME or ~/.config / the program folder's
// name). Empty when there is none.
std::filesystem::path UserSettingsFolder(const std::filesystem::path& programFolder);
// The running program's settings places: its executable's folder and its per-user folder.
SettingsPlaces ProgramSettingsPlaces(const FileSystem& files);

// Where a chain's readers are kept in step, where each system's tools deploy and collect:
// the site's settings file, which IT's configuration management puts there (never shipped),
// and the records of what the programs here last wrote to each reader.
struct FleetPlaces {
  std::filesystem::path SiteFile;     // /etc/cartavox-stripe/site.ini, %ProgramData%\…\site.ini
  std::filesystem::path RecordsFile;  // /var/lib/cartavox-stripe/readers.json, %ProgramData%\…
};
FleetPlaces SystemFleetPlaces();

}  // namespace stripe
