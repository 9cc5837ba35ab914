#pragma once

#include <filesystem>

#include "core/settings_location.h"
#include "core/system_files.h"

namespace stripe::testing {

// This system's files, as the programs have them.
inline const FileSystem& SystemFiles() {
  static const auto files = MakeSystemFileSystem();
  return *files;
}

// Settings files in `folder` (and per-user copies in `userFolder`), through this system's
// files.
inline SettingsPlaces PlacesIn(const std::filesystem::path& folder,
                               const std::filesystem::path& userFolder = {}) {
  return {SystemFiles(), folder, userFolder};
}

}  // namespace stripe::testing
