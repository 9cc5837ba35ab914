#include <system_error>

#include "commands.h"
#include "settings_file.h"
#include "settings_location.h"
#include "system_texts.h"

namespace stripe::cli {

std::optional<ReaderSettings> ReadSettingsFile(const std::string& path, Console& console) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    console.Err(MissingSettingsFileMessage(path));
    return std::nullopt;
  }
  try {
    return ToReaderSettings(LoadSettingsFile(path));
  } catch (const SettingsConversionError&) {
    console.Err(kConversionErrorText);
    return std::nullopt;
  }
}

}  // namespace stripe::cli
