#include "ui/qt/shared/whole_keys.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace stripe::qt {

void TakeKeysWhole() {
#if defined(__linux__)
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (wayland == nullptr || *wayland == '\0' || runtime == nullptr || *runtime == '\0') return;
  // The user's own folder (0700, as a Wayland session has it): no one else writes the table.
  const std::filesystem::path table =
      std::filesystem::path(runtime) / "cartavox-stripe-keys.compose";
  std::ofstream(table, std::ios::trunc);
  std::error_code error;
  if (std::filesystem::is_regular_file(table, error)) setenv("XCOMPOSEFILE", table.c_str(), 1);
#endif
}

}  // namespace stripe::qt
