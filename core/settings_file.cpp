#include "core/settings_file.h"

#include "core/path_text.h"
#include "core/profile_text.h"
#include "core/translation.h"

namespace stripe {

SettingsWriteError::SettingsWriteError(const std::filesystem::path& path, std::string reason)
    : std::runtime_error("Unable to write to " + ShownPath(path)), reason_(std::move(reason)) {}

SettingsReadError::SettingsReadError(const std::filesystem::path& path, const std::string& reason)
    : std::runtime_error("Arquivo: " + ShownPath(path) + " não pôde ser lido: " + reason) {}

std::string NoSettingsMessage(const std::string& shownName, Translate translate) {
  return Fill(translate("File: {1} holds no settings (none of the sections [1] to [9])."),
              {shownName});
}

std::string ReadSettingsBytes(const FileSystem& files, const std::filesystem::path& path) {
  auto content = files.Read(path);
  if (!content) throw SettingsReadError(path, files.LastErrorText());
  return std::move(*content);
}

StoredSettings LoadSettingsFile(const FileSystem& files, const std::filesystem::path& path) {
  return ParseSettingsFile(ReadSettingsBytes(files, path));
}

StoredSettings LoadSettingsFile(const FileSystem& files, const std::filesystem::path& path,
                                bool& holdsSettings) {
  return ParseSettingsFile(ReadSettingsBytes(files, path), holdsSettings);
}

StoredSettings ParseSettingsFile(std::string bytes) {
  bool holdsSettings = false;
  return ParseSettingsFile(std::move(bytes), holdsSettings);
}

StoredSettings ParseSettingsFile(std::string bytes, bool& holdsSettings) {
  ProfileText decoded = DecodeProfileText(std::move(bytes));
  const IniDocument document(std::move(decoded.Text));
  holdsSettings = HoldsStoredSettings(document);
  return ReadStoredSettings(document);
}

void SaveSettingsFile(const FileSystem& files, const std::filesystem::path& path,
                      const ReaderSettings& settings) {
  std::string old;
  if (files.Kind(path) != PathKind::None) {
    // Without the old text its other lines would be lost; refuse rather than overwrite.
    auto content = files.Read(path);
    if (!content) throw SettingsWriteError(path, files.LastErrorText());
    old = std::move(*content);
  }
  SaveSettingsFileAs(files, path, settings, std::move(old));
}

void SaveSettingsFileAs(const FileSystem& files, const std::filesystem::path& path,
                        const ReaderSettings& settings, std::string sourceBytes) {
  if (!files.Replace(path, UpdatedSettingsFile(std::move(sourceBytes), settings))) {
    throw SettingsWriteError(path, files.LastErrorText());
  }
}

std::string UpdatedSettingsFile(std::string bytes, const ReaderSettings& settings) {
  // A UTF-16 file stays UTF-16, as Windows keeps it.
  ProfileText decoded = DecodeProfileText(std::move(bytes));
  IniDocument document(std::move(decoded.Text));
  WriteStoredSettings(document, settings);
  // Only Text was moved out of decoded, so Encoding is still intact here.
  return EncodeProfileText(document.Text(), decoded.Encoding);
}

}  // namespace stripe
