#include "core/settings_location.h"

#include "core/path_text.h"
#include "core/settings_file.h"

namespace stripe {

std::filesystem::path SettingsFilePath(const std::string& fileName,
                                       const std::filesystem::path& folder) {
  return folder / PathFromText(fileName);
}

std::filesystem::path SettingsPathToLoad(const std::string& fileName,
                                         const SettingsPlaces& places) {
  if (!places.UserFolder.empty()) {
    const std::filesystem::path copy = SettingsFilePath(fileName, places.UserFolder);
    if (places.Files->Kind(copy) == PathKind::File) return copy;
  }
  return SettingsFilePath(fileName, places.ProgramFolder);
}

std::filesystem::path SettingsPathToSave(const std::string& fileName,
                                         const SettingsPlaces& places) {
  const std::filesystem::path beside = SettingsFilePath(fileName, places.ProgramFolder);
  if (places.UserFolder.empty()) return beside;
  const FileSystem& files = *places.Files;
  const std::filesystem::path copy = SettingsFilePath(fileName, places.UserFolder);
  if (files.Kind(copy) == PathKind::File) return copy;
  const bool besideExists = files.Kind(beside) != PathKind::None;
  if (files.MayWrite(besideExists ? beside : places.ProgramFolder)) return beside;
  // As the virtual store does, the user's copy starts as a copy of the shipped file, so that
  // a save keeps whatever else that file holds.
  files.MakeFolder(places.UserFolder);
  // Without the copy the save would write a file of the settings alone, and lose the rest.
  if (files.Kind(beside) == PathKind::File && !files.CopyToOwn(beside, copy)) {
    throw SettingsWriteError(copy, files.LastErrorText());
  }
  return copy;
}

std::string MissingSettingsFileMessage(const std::filesystem::path& path) {
  return "Arquivo: " + ShownPath(path) + " não encontrado.";
}

bool WithSettingsFile(const std::string& fileName, const SettingsPlaces& places, Notifier& notifier,
                      const SettingsLoad& load) {
  return WithSettingsFileAt(*places.Files, SettingsPathToLoad(fileName, places), notifier, load);
}

bool WithSettingsFileAt(const FileSystem& files, const std::filesystem::path& path,
                        Notifier& notifier, const SettingsLoad& load) {
  const PathKind kind = files.Kind(path);
  if (kind == PathKind::None) {
    notifier.ShowMessage(MissingSettingsFileMessage(path));
    return false;
  }
  // A folder in the file's place is no settings file, and the load is not given it; the
  // system says why it cannot be read. Anything else (a pipe) goes to the load, which reads
  // it once: a read here would have taken what a pipe held.
  if (kind == PathKind::Folder && !files.Read(path)) {
    notifier.ShowError(SettingsReadError(path, files.LastErrorText()).what());
    return false;
  }
  try {
    load(path);
  } catch (const SettingsReadError& error) {
    notifier.ShowError(error.what());
    return false;
  }
  return true;
}

}  // namespace stripe
