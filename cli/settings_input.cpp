#include <system_error>

#include "cli/commands.h"
#include "common/settings_file.h"
#include "common/settings_location.h"
#include "common/system_texts.h"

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
