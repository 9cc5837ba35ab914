#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "file_io.h"
#include "ini_document.h"
#include "notifier.h"
#include "reader_settings.h"

namespace stripe {

// One position as a settings file stores it: the key's name (kept as written, even when it
// is no key name) and the Ctrl and Shift bits of its modifier entry.
struct StoredKeystroke {
  std::string Name;
  bool Ctrl = false;
  bool Shift = false;
  friend bool operator==(const StoredKeystroke&, const StoredKeystroke&) = default;
};

struct StoredSettings {
  std::array<std::array<StoredKeystroke, kPositionsPerSlot>, kSlotCount> Slots;
  std::uint8_t EnableFlags = 0;  // bits 0 to 3 of the switches entry

  StoredKeystroke& At(int slot, int position) {
    return Slots.at(OneBasedIndex(slot)).at(OneBasedIndex(position));
  }
  const StoredKeystroke& At(int slot, int position) const {
    return Slots.at(OneBasedIndex(slot)).at(OneBasedIndex(position));
  }
  friend bool operator==(const StoredSettings&, const StoredSettings&) = default;
};

// A modifier entry that is no decimal number. The programs show it in their error box.
class SettingsConversionError : public std::runtime_error {
 public:
  SettingsConversionError(int slot, int position, const std::string& text);
  int Slot;
  int Position;
};

// A settings file that could not be written: "Unable to write to <path>".
class SettingsWriteError : public std::runtime_error {
 public:
  explicit SettingsWriteError(const std::string& path);
};

// The 49 entries of the settings layout, from and into an INI document.
StoredSettings ReadStoredSettings(const IniDocument& document);
void WriteStoredSettings(IniDocument& document, const ReaderSettings& settings);

// The keystrokes a stored file means: each name as a key (Shift from the name), plus Ctrl.
ReaderSettings ToReaderSettings(const StoredSettings& stored);

// Reads the whole file before anything is handed out, so that a bad entry changes nothing.
// A file that cannot be read reads like an empty one. Throws SettingsConversionError.
StoredSettings LoadSettingsFile(const std::filesystem::path& path);

// Writes the settings into the file at path, keeping every other line of it; all or
// nothing. Throws SettingsWriteError, leaving the old file as it was.
void SaveSettingsFile(const std::filesystem::path& path, const ReaderSettings& settings);

// Where a program's settings files live: beside the executable, and, for an installed
// program whose folder the user may not write, a per-user copy, as Windows' per-user
// "virtual store" keeps one for such programs.
struct SettingsPlaces {
  SettingsPlaces(std::filesystem::path programFolder, std::filesystem::path userFolder = {})
      : ProgramFolder(std::move(programFolder)), UserFolder(std::move(userFolder)) {}
  std::filesystem::path ProgramFolder;
  std::filesystem::path UserFolder;  // empty: no per-user copies
};

// $XDG_CONFIG_HOME (or ~/.config) / the program folder's name; empty without a home.
std::filesystem::path UserSettingsFolder(const std::filesystem::path& programFolder);
// The executable's folder and its per-user folder.
SettingsPlaces ProgramSettingsPlaces();

// The full path of a settings file beside the executable (or in the given folder).
std::string SettingsFilePath(const std::string& fileName,
                             const std::filesystem::path& folder = ExecutableFolder());

// The file a load reads: the per-user copy when there is one, else the file beside the
// program.
std::string SettingsPathToLoad(const std::string& fileName, const SettingsPlaces& places);
// The file a save writes: the per-user copy when there is one, or when the user may not
// write the file beside the program (or, when there is none, its folder); else that file.
// The per-user folder is made when it is needed, and a new per-user copy starts as a copy of
// the file beside the program.
std::string SettingsPathToSave(const std::string& fileName, const SettingsPlaces& places);

std::string MissingSettingsFileMessage(const std::string& path);

// Runs the load on the settings file's path when a file (not a folder) is there; otherwise
// tells the user that it was not found (naming the file beside the program). True when the
// load ran.
bool OpenSettingsFile(const std::string& fileName, const SettingsPlaces& places, Notifier& notifier,
                      const std::function<void(const std::string&)>& load);

}  // namespace stripe
