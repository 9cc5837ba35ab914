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

// The machine's program data ("C:\ProgramData"), which the MSI's property fills and an
// Intune or SCCM script reads; the system's own folder where the variable is missing.
FleetPlaces SystemFleetPlaces() {
  std::filesystem::path base = L"C:\\ProgramData";
  if (const DWORD size = ::GetEnvironmentVariableW(L"ProgramData", nullptr, 0); size > 0) {
    std::wstring value(size, L'\0');
    value.resize(::GetEnvironmentVariableW(L"ProgramData", value.data(), size));
    if (std::filesystem::path(value).is_absolute()) base = value;
  }
  const auto folder = base / L"Cartavox Stripe";
  return {folder / L"site.ini", folder / L"readers.json"};
}

}  // namespace stripe
