#include "hosts/win32/win32_error.h"

#include <windows.h>

#include <string>

#include "core/system_translation.h"
#include "core/translation.h"
#include "hosts/win32/wide_text.h"

namespace stripe {
namespace {

// Windows' own description of a code, in the system's language, without the line end that
// FormatMessage puts after it.
std::string SystemText(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string narrow = length > 0 && text ? Narrow(std::wstring(text, length)) : std::string();
  if (text) ::LocalFree(text);
  while (!narrow.empty() && (narrow.back() == '\n' || narrow.back() == '\r' ||
                             narrow.back() == ' ' || narrow.back() == '.')) {
    narrow.pop_back();
  }
  if (narrow.empty()) narrow = Fill(Tr("Windows error {1}"), {std::to_string(code)});
  return narrow;
}

}  // namespace

HostError Win32Error(std::uint32_t code) {
  HostError described{HostError::Kind::kOther, static_cast<int>(code), SystemText(code), ""};
  switch (code) {
    case ERROR_ACCESS_DENIED:
      described.What = HostError::Kind::kPermissionDenied;
      break;
    // Another program holds the interface with no sharing of writes: it is programming it.
    case ERROR_SHARING_VIOLATION:
      described.What = HostError::Kind::kInUse;
      break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_INVALID_HANDLE:
      described.What = HostError::Kind::kGone;
      break;
    default:
      break;
  }
  return described;
}

}  // namespace stripe
