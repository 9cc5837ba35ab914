#include "core/settings_location.h"

#include <system_error>

namespace stripe {

std::string SettingsFilePath(const std::string& fileName, const std::filesystem::path& folder) {
  constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);
  std::string path = folder.string();
  if (path.empty() || (path.back() != '/' && path.back() != kSeparator)) path += kSeparator;
  return path + fileName;
}

SettingsPlaces ProgramSettingsPlaces() {
  const auto folder = ExecutableFolder();
  return {folder, UserSettingsFolder(folder)};
}

namespace {

bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::string SettingsPathToLoad(const std::string& fileName, const SettingsPlaces& places) {
  if (!places.UserFolder.empty()) {
    const std::string copy = SettingsFilePath(fileName, places.UserFolder);
    if (IsFile(copy)) return copy;
  }
  return SettingsFilePath(fileName, places.ProgramFolder);
}

std::string SettingsPathToSave(const std::string& fileName, const SettingsPlaces& places) {
  const std::string beside = SettingsFilePath(fileName, places.ProgramFolder);
  if (places.UserFolder.empty()) return beside;
  const std::string copy = SettingsFilePath(fileName, places.UserFolder);
  if (IsFile(copy)) return copy;
  std::error_code error;
  const bool besideExists = std::filesystem::exists(beside, error);
  if (besideExists ? MayWrite(beside) : MayWrite(places.ProgramFolder)) return beside;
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

std::string MissingSettingsFileMessage(const std::string& path) {
  return "Arquivo: " + path + " não encontrado.";
}

bool OpenSettingsFile(const std::string& fileName, const SettingsPlaces& places, Notifier& notifier,
                      const std::function<void(const std::string&)>& load) {
  return OpenSettingsFileAt(SettingsPathToLoad(fileName, places), notifier, load);
}

bool OpenSettingsFileAt(const std::string& path, Notifier& notifier,
                        const std::function<void(const std::string&)>& load) {
  if (!IsFile(path)) {
    notifier.ShowMessage(MissingSettingsFileMessage(path));
    return false;
  }
  load(path);
  return true;
}

}  // namespace stripe
