/*
 * Moves reader settings between INI files and memory, and chooses which file a program loads or
 * saves. A load decodes the file, reads its entries into StoredSettings and leaves it to
 * ToReaderSettings to make keystrokes of them. A save reads the present file again, changes only
 * the settings' entries in that document and replaces the file as a whole. Loading and saving both
 * prefer an existing per-user copy, so that a program reads back what it saved.
 */
#include "settings_file.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "file_io.h"
#include "key_names.h"
#include "profile_number.h"
#include "profile_text.h"

namespace stripe {
namespace {

// Stands in for both kinds of missing entry: a missing modifier means no Ctrl and no Shift, a
// missing key name is the text "0".
constexpr const char* kMissingText = "0";

// Each position takes two neighbouring entries, modifier first: position 1 has "0" and "1",
// position 2 has "2" and "3".
std::string ModifierEntry(int position) {
  return std::to_string(2 * (position - 1));
}
std::string CodeEntry(int position) {
  return std::to_string(2 * (position - 1) + 1);
}

std::string TwoHexDigits(std::uint8_t value) {
  // Two digits and the terminating null; a byte never needs more.
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

}  // namespace

SettingsConversionError::SettingsConversionError(int slot, int position, const std::string& text)
    : std::runtime_error("modifier of slot " + std::to_string(slot) + " position " +
                         std::to_string(position) + " is no whole number: \"" + text + "\""),
      Slot(slot),
      Position(position) {}

SettingsWriteError::SettingsWriteError(const std::string& path)
    : std::runtime_error("Unable to write to " + path) {}

StoredSettings ReadStoredSettings(const IniDocument& document) {
  StoredSettings stored;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::string section = std::to_string(slot);
    for (int position = 1; position <= kPositionsPerSlot; ++position) {
      const std::string modifier =
          document.ReadText(section, ModifierEntry(position), kMissingText);
      const auto bits = ParseDecimal(modifier);
      // Thrown while the result is still local, so the caller never sees half-read settings.
      if (!bits) throw SettingsConversionError(slot, position, modifier);
      StoredKeystroke& keystroke = stored.At(slot, position);
      keystroke.Name = document.ReadText(section, CodeEntry(position), kMissingText);
      keystroke.Ctrl = (*bits & kCtrl) != 0;
      keystroke.Shift = (*bits & kShift) != 0;
    }
  }
  // Keeps the low four bits: a stored 31 becomes 15. A missing entry reads as 0, with all switches
  // off.
  stored.EnableFlags =
      static_cast<std::uint8_t>(document.ReadNumber(std::to_string(kSwitchesSlot), "0", 0) & 0x0F);
  return stored;
}

void WriteStoredSettings(IniDocument& document, const ReaderSettings& settings) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::string section = std::to_string(slot);
    for (int position = 1; position <= kPositionsPerSlot; ++position) {
      const Keystroke keystroke = settings.At(slot, position);
      document.WriteText(section, ModifierEntry(position), TwoHexDigits(keystroke.Modifiers));
      document.WriteText(section, CodeEntry(position), NameFromKeystroke(keystroke));
    }
  }
  document.WriteNumber(std::to_string(kSwitchesSlot), "0", settings.EnableFlags);
}

ReaderSettings ToReaderSettings(const StoredSettings& stored) {
  ReaderSettings settings;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    for (int position = 1; position <= kPositionsPerSlot; ++position) {
      const StoredKeystroke& entry = stored.At(slot, position);
      Keystroke keystroke = KeystrokeFromName(entry.Name);
      // Added to the modifiers that the name brought along, not put in their place.
      if (entry.Ctrl) keystroke.Modifiers |= kCtrl;
      settings.At(slot, position) = keystroke;
    }
  }
  settings.EnableFlags = stored.EnableFlags;
  return settings;
}

StoredSettings LoadSettingsFile(const std::filesystem::path& path) {
  ProfileText decoded = DecodeProfileText(ReadWholeFile(path).value_or(""));
  return ReadStoredSettings(IniDocument(std::move(decoded.Text)));
}

void SaveSettingsFile(const std::filesystem::path& path, const ReaderSettings& settings) {
  std::error_code error;
  std::string old;
  if (std::filesystem::exists(path, error)) {
    // Without the old text its other lines would be lost; refuse rather than overwrite.
    auto content = ReadWholeFile(path);
    if (!content) throw SettingsWriteError(path.string());
    old = std::move(*content);
  }
  // A UTF-16 file stays UTF-16, as Windows keeps it.
  ProfileText decoded = DecodeProfileText(std::move(old));
  IniDocument document(std::move(decoded.Text));
  WriteStoredSettings(document, settings);
  // Only the text was moved out of decoded; its encoding is still valid here.
  if (!ReplaceFileAtomically(path, EncodeProfileText(document.Text(), decoded.Encoding))) {
    throw SettingsWriteError(path.string());
  }
}

std::string SettingsFilePath(const std::string& fileName, const std::filesystem::path& folder) {
  // On Windows the preferred separator is a wide character, hence the cast for the narrow string.
  constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);
  std::string path = folder.string();
  // A folder that already ends in a separator gets no second one; "/" counts on every platform.
  if (path.empty() || (path.back() != '/' && path.back() != kSeparator)) path += kSeparator;
  return path + fileName;
}

std::filesystem::path UserSettingsFolder(const std::filesystem::path& programFolder) {
#ifdef _WIN32
  // Windows keeps such per-user copies itself (its virtual store).
  (void)programFolder;
  return {};
#else
  std::filesystem::path base;
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  // Only an absolute path counts; an empty or relative value falls through to HOME.
  if (configHome && *configHome == '/') {
    base = configHome;
  } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
    base = std::filesystem::path(home) / ".config";
  } else {
    return {};
  }
  // With HOME=/home/user, a program in /opt/reader gets /home/user/.config/reader. A root folder
  // or a path ending in a separator has no last name, and so gives no user folder.
  const auto name = programFolder.filename();
  return name.empty() ? std::filesystem::path{} : base / name;
#endif
}

SettingsPlaces ProgramSettingsPlaces() {
  const auto folder = ExecutableFolder();
  return {folder, UserSettingsFolder(folder)};
}

namespace {

bool IsFile(const std::filesystem::path& path) {
  // With an error code the query does not throw; a path that cannot be examined counts as no file.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::string SettingsPathToLoad(const std::string& fileName, const SettingsPlaces& places) {
  if (!places.UserFolder.empty()) {
    const std::string copy = SettingsFilePath(fileName, places.UserFolder);
    if (IsFile(copy)) return copy;
  }
  // Returned even when no such file exists; OpenSettingsFile checks that before loading.
  return SettingsFilePath(fileName, places.ProgramFolder);
}

std::string SettingsPathToSave(const std::string& fileName, const SettingsPlaces& places) {
  const std::string beside = SettingsFilePath(fileName, places.ProgramFolder);
  if (places.UserFolder.empty()) return beside;
  const std::string copy = SettingsFilePath(fileName, places.UserFolder);
  std::error_code error;
  const bool besideExists = std::filesystem::exists(beside, error);
  // A missing file has to be created, so then the folder's permission decides.
  const bool besideWritable = besideExists ? MayWrite(beside) : MayWrite(places.ProgramFolder);
  // An existing copy wins even when the program's own file is writable, because loads read the
  // copy first.
  if (IsFile(copy)) return copy;
  if (besideWritable) return beside;
  // As the virtual store does, the user's copy starts as a copy of the shipped file, so that
  // a save keeps whatever else that file holds.
  std::filesystem::create_directories(places.UserFolder, error);
  if (IsFile(beside)) {
    std::filesystem::copy_file(beside, copy, error);
    // The copy can inherit the read-only mode of the shipped file, which would block later writes
    // to it.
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
  const std::string path = SettingsPathToLoad(fileName, places);
  if (!IsFile(path)) {
    notifier.ShowMessage(MissingSettingsFileMessage(path));
    return false;
  }
  // Exceptions from the load are not caught here and reach the caller.
  load(path);
  return true;
}

}  // namespace stripe
