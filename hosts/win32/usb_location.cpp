#include "hosts/win32/usb_location.h"

#include <algorithm>
#include <cwctype>

#include "hosts/win32/wide_text.h"

namespace stripe {

namespace {

std::wstring Upper(std::wstring_view text) {
  std::wstring upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
  return upper;
}

}  // namespace

bool IsUsbDeviceInstance(std::wstring_view instance) {
  const std::wstring upper = Upper(instance);
  if (!upper.starts_with(L"USB\\VID_")) return false;
  // The hardware part, between the bus and the instance: an interface of a composite device
  // names its interface number there.
  const auto end = upper.find(L'\\', 4);
  const std::wstring_view hardware = std::wstring_view(upper).substr(0, end);
  return hardware.find(L"&MI_") == std::wstring_view::npos;
}

std::optional<std::string> UsbPortPath(const std::vector<std::wstring>& locationPaths) {
  if (locationPaths.empty()) return std::nullopt;
  const std::wstring& first = locationPaths.front();
  const std::wstring upper = Upper(first);
  // A device on a port ends "#USB(n)"; the root hub itself, or a device of another bus, does
  // not.
  const auto last = upper.rfind(L'#');
  if (last == std::wstring::npos || upper.compare(last, 5, L"#USB(") != 0 || upper.back() != L')') {
    return std::nullopt;
  }
  return Narrow(first);
}

}  // namespace stripe
