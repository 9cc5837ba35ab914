#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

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

// The machine's program data ("C:\ProgramData"), as the shell knows it: the folder the MSI's
// property fills (its CommonAppDataFolder) and an Intune or SCCM script reads. Not the
// environment's %ProgramData%, which a service may be given otherwise (Wine gives its services
// the public profile) and which is its caller's to set.
FleetPlaces SystemFleetPlaces() {
  std::filesystem::path base = L"C:\\ProgramData";
  wchar_t* known = nullptr;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_ProgramData, KF_FLAG_DEFAULT, nullptr, &known)) &&
      known && std::filesystem::path(known).is_absolute()) {
    base = known;
  }
  ::CoTaskMemFree(known);
  const auto folder = base / L"Cartavox Stripe";
  return {folder / L"site.ini", folder / L"readers.json"};
}

}  // namespace stripe
