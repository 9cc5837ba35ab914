#include "core/system_files.h"

namespace stripe {

// A page has one folder, its own, and no user's copy apart from it.
std::filesystem::path UserSettingsFolder(const std::filesystem::path& programFolder) {
  (void)programFolder;
  return {};
}

// A page keeps no records: WebHID gives no reader's serial, nor its port.
FleetPlaces SystemFleetPlaces() {
  return {};
}

}  // namespace stripe
