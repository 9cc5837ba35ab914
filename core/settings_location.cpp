#include "core/settings_location.h"

#include <system_error>

#include "core/path_text.h"

namespace stripe {

std::filesystem::path SettingsFilePath(const std::string& fileName,
                                       const std::filesystem::path& folder) {
  return folder / PathFromText(fileName);
}

namespace {

bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::filesystem::path SettingsPathToLoad(const std::string& fileName,
                                         const SettingsPlaces& places) {
  if (!places.UserFolder.empty()) {
    const std::filesystem::path copy = SettingsFilePath(fileName, places.UserFolder);
    if (IsFile(copy)) return copy;
  }
  return SettingsFilePath(fileName, places.ProgramFolder);
}

std::filesystem::path SettingsPathToSave(const std::string& fileName,
                                         const SettingsPlaces& places) {
  const std::filesystem::path beside = SettingsFilePath(fileName, places.ProgramFolder);
  if (places.UserFolder.empty()) return beside;
  const std::filesystem::path copy = SettingsFilePath(fileName, places.UserFolder);
  if (IsFile(copy)) return copy;
  std::error_code error;
  const bool besideExists = std::filesystem::exists(beside, error);
  if (places.Files->MayWrite(besideExists ? beside : places.ProgramFolder)) return beside;
  // As the virtual store does, the user's copy starts as a copy of the shipped file, so that
  // a save keeps whatever else that file holds.
  std::filesystem::create_directories(places.UserFolder, error);
  if (IsFile(beside)) {
    std::filesystem::copy_file(beside, copy, error);
    std::filesystem::permissions(copy, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, error);
  }
  return copy;
}

std::string MissingSettingsFileMessage(const std::filesystem::path& path) {
  return "Arquivo: " + PathText(path) + " não encontrado.";
}

bool WithSettingsFile(const std::string& fileName, const SettingsPlaces& places, Notifier& notifier,
                      const SettingsLoad& load) {
  return WithSettingsFileAt(SettingsPathToLoad(fileName, places), notifier, load);
}

bool WithSettingsFileAt(const std::filesystem::path& path, Notifier& notifier,
                        const SettingsLoad& load) {
  if (!IsFile(path)) {
    notifier.ShowMessage(MissingSettingsFileMessage(path));
    return false;
  }
  load(path);
  return true;
}

}  // namespace stripe
