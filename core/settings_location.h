#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "core/file_system.h"
#include "core/notifier.h"

// Which settings file a program reads and writes: beside its executable, or the user's copy.
namespace stripe {

// Where a program's settings files live: beside the executable, and, for an installed
// program whose folder the user may not write, a per-user copy, as Windows' per-user
// "virtual store" keeps one for such programs.
struct SettingsPlaces {
  SettingsPlaces(const FileSystem& files, std::filesystem::path programFolder,
                 std::filesystem::path userFolder = {})
      : Files(&files), ProgramFolder(std::move(programFolder)), UserFolder(std::move(userFolder)) {}
  const FileSystem* Files;  // never null
  std::filesystem::path ProgramFolder;
  std::filesystem::path UserFolder;  // empty: no per-user copies
};

// The full path of a settings file in the given folder.
std::filesystem::path SettingsFilePath(const std::string& fileName,
                                       const std::filesystem::path& folder);

// The file a load reads: the per-user copy when there is one, else the file beside the
// program.
std::filesystem::path SettingsPathToLoad(const std::string& fileName, const SettingsPlaces& places);
// The file a save writes: the per-user copy when there is one, or when the user may not
// write the file beside the program (or, when there is none, its folder); else that file.
// The per-user folder is made when it is needed, and a new per-user copy starts as a copy of
// the file beside the program; throws SettingsWriteError when that copy cannot be made.
std::filesystem::path SettingsPathToSave(const std::string& fileName, const SettingsPlaces& places);

std::string MissingSettingsFileMessage(const std::filesystem::path& path);

// Runs the load on the settings file's path when something is there; otherwise tells the
// user that it was not found (naming the file beside the program). A load that finds it
// cannot be read (SettingsReadError: a folder, no permission) shows that error instead. True
// when the load ran through.
using SettingsLoad = std::function<void(const std::filesystem::path&)>;
bool WithSettingsFile(const std::string& fileName, const SettingsPlaces& places, Notifier& notifier,
                      const SettingsLoad& load);

// The same for a settings file named by its full path (one a user gave on a command line).
bool WithSettingsFileAt(const FileSystem& files, const std::filesystem::path& path,
                        Notifier& notifier, const SettingsLoad& load);

}  // namespace stripe
