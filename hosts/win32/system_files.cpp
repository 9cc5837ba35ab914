#include <windows.h>

#include <string>

#include "core/system_files.h"

namespace stripe {

// The per-user copy lives in the user's own local application data, under the program
// folder's name ("%LOCALAPPDATA%\Cartavox Stripe"): a standard user may not write an install
// under Program Files, and a program with a manifest gets no virtual store to catch it.
std::filesystem::path UserSettingsFolder(const std::filesystem::path& programFolder) {
  const DWORD size = ::GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
  if (size == 0) return {};
  std::wstring base(size, L'\0');
  base.resize(::GetEnvironmentVariableW(L"LOCALAPPDATA", base.data(), size));
  const auto name = programFolder.filename();
  if (base.empty() || name.empty() || !std::filesystem::path(base).is_absolute()) return {};
  return std::filesystem::path(base) / name;
}

}  // namespace stripe
