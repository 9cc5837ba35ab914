#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/file_system.h"
#include "core/settings_schema.h"
#include "core/translation.h"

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

// A settings file that is there but could not be read (no permission, a folder, an I/O
// error): "Arquivo: <path> não pôde ser lido: <the system's reason>", as the windows' box
// and stripectl say it. Nothing is loaded from such a file: settings made up in its place
// would be programmed or saved as if the user had chosen them.
class SettingsReadError : public std::runtime_error {
 public:
  SettingsReadError(const std::filesystem::path& path, const std::string& reason);
};

// What is said of a file that holds none of the settings' sections (empty, binary, a server's
// error page), in the language `translate` gives: "File: <name> holds no settings (none of the
// sections [1] to [9]).", with the name as shown (ShownPath, or "-" for standard input).
std::string NoSettingsMessage(const std::string& shownName, Translate translate);

// The whole content of the settings file at path. Throws SettingsReadError.
std::string ReadSettingsBytes(const FileSystem& files, const std::filesystem::path& path);

// Reads the whole file before anything is handed out, so that a bad entry changes nothing.
// Throws SettingsReadError and SettingsConversionError.
StoredSettings LoadSettingsFile(const FileSystem& files, const std::filesystem::path& path);
// The same, telling whether the file holds any of the settings' sections.
StoredSettings LoadSettingsFile(const FileSystem& files, const std::filesystem::path& path,
                                bool& holdsSettings);
// The same from a file's bytes already read (any encoding a settings file may have). A file
// that holds none of the settings' sections (empty, or some other file) reads as the
// defaults, as the windows have always read it.
StoredSettings ParseSettingsFile(std::string bytes);
// The same, telling too whether the bytes hold any of the settings' sections, [1] to [9].
StoredSettings ParseSettingsFile(std::string bytes, bool& holdsSettings);

// Writes the settings into the file at path, keeping every other line of it; all or
// nothing. Throws SettingsWriteError, leaving the old file as it was.
void SaveSettingsFile(const FileSystem& files, const std::filesystem::path& path,
                      const ReaderSettings& settings);
// The same save with the other lines taken from another file's bytes (a "save as" of that
// file): what is at path is replaced whole. Throws SettingsWriteError.
void SaveSettingsFileAs(const FileSystem& files, const std::filesystem::path& path,
                        const ReaderSettings& settings, std::string sourceBytes);
// The bytes such a save writes, from the file's bytes before it.
std::string UpdatedSettingsFile(std::string bytes, const ReaderSettings& settings);

}  // namespace stripe
