#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/file_system.h"
#include "core/settings_schema.h"

// A settings file on disk: read whole, written all or nothing.
namespace stripe {

// A settings file that could not be written: "Unable to write to <path>", as the windows say
// it, and the system's own reason for whoever shows more.
class SettingsWriteError : public std::runtime_error {
 public:
  SettingsWriteError(const std::filesystem::path& path, std::string reason);
  const std::string& Reason() const { return reason_; }

 private:
  std::string reason_;
};

// Reads the whole file before anything is handed out, so that a bad entry changes nothing.
// A file that cannot be read reads like an empty one. Throws SettingsConversionError.
StoredSettings LoadSettingsFile(const FileSystem& files, const std::filesystem::path& path);
// The same from a file's bytes already read (any encoding a settings file may have).
StoredSettings ParseSettingsFile(std::string bytes);

// Writes the settings into the file at path, keeping every other line of it; all or
// nothing. Throws SettingsWriteError, leaving the old file as it was.
void SaveSettingsFile(const FileSystem& files, const std::filesystem::path& path,
                      const ReaderSettings& settings);
// The bytes such a save writes, from the file's bytes before it.
std::string UpdatedSettingsFile(std::string bytes, const ReaderSettings& settings);

}  // namespace stripe
