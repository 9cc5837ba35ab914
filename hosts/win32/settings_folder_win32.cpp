#include "core/settings_location.h"

namespace stripe {

// Windows keeps such per-user copies itself (its virtual store).
std::filesystem::path UserSettingsFolder(const std::filesystem::path&) {
  return {};
}

}  // namespace stripe
