#include <cstdlib>

#include "core/system_files.h"

namespace stripe {

// The per-user copy lives where the desktop keeps programs' settings (XDG), under the
// program folder's name.
std::filesystem::path UserSettingsFolder(const std::filesystem::path& programFolder) {
  std::filesystem::path base;
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  if (configHome && *configHome == '/') {
    base = configHome;
  } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
    base = std::filesystem::path(home) / ".config";
  } else {
    return {};
  }
  const auto name = programFolder.filename();
  return name.empty() ? std::filesystem::path{} : base / name;
}

FleetPlaces SystemFleetPlaces() {
  return {"/etc/cartavox-stripe/site.ini", "/var/lib/cartavox-stripe/readers.json"};
}

}  // namespace stripe
