#include "hosts/win32/windows_hid_host.h"

// windows.h first: the other Windows headers build on it.
#include <windows.h>

#include <setupapi.h>
// After setupapi.h, which it needs.
#include <cfgmgr32.h>
extern "C" {
#include <hidsdi.h>

#include <hidpi.h>
}

#include <vector>

#include "core/system_translation.h"
#include "core/translation.h"
#include "hosts/win32/usb_location.h"
#include "hosts/win32/wide_text.h"
#include "hosts/win32/win32_error.h"

namespace stripe {
namespace {

// An open for neither reading nor writing: enough for the attributes and the capabilities,
// and granted even for the collections Windows keeps for itself.
HANDLE OpenForQuery(const std::string& hid_interface) {
  return ::CreateFileW(Wide(hid_interface).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

}  // namespace

std::vector<std::string> WindowsHidHost::EnumerateInterfaces() {
  std::vector<std::string> interfaces;
  GUID hidGuid;
  ::HidD_GetHidGuid(&hidGuid);
  HDEVINFO set =
      ::SetupDiGetClassDevsW(&hidGuid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  // A failed listing looks the same to the caller as a system without HID interfaces: an empty
  // list.
  if (set == INVALID_HANDLE_VALUE) return interfaces;
  for (DWORD index = 0;; ++index) {
    SP_DEVICE_INTERFACE_DATA data{};
    // SetupAPI checks this size and rejects the call if it is not set.
    data.cbSize = sizeof data;
    if (!::SetupDiEnumDeviceInterfaces(set, nullptr, &hidGuid, index, &data)) break;
    // The detail is fetched in two calls: the first has no buffer and is expected to fail, leaving
    // only the size needed.
    DWORD size = 0;
    ::SetupDiGetDeviceInterfaceDetailW(set, &data, nullptr, 0, &size, nullptr);
    // The size stays 0 if the first call could not tell it; such an interface is skipped and the
    // others are still listed.
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) continue;
    std::vector<std::uint8_t> buffer(size);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    // This is the size of the fixed structure, not of the buffer: the path runs on past the
    // structure's end, and the call fails with any other value.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (::SetupDiGetDeviceInterfaceDetailW(set, &data, detail, size, nullptr, nullptr)) {
      interfaces.push_back(Narrow(detail->DevicePath));
    }
  }
  ::SetupDiDestroyDeviceInfoList(set);
  return interfaces;
}

namespace {

// The location paths of the USB device that the interface's collection belongs to: up from
// the collection, past a composite device's interface, to the first node that is a USB device.
// None where there is no such device (a Bluetooth reader, Wine's own bus).
std::vector<std::wstring> UsbDeviceLocationPaths(const std::string& hid_interface) {
  std::vector<std::wstring> paths;
  HDEVINFO set = ::SetupDiCreateDeviceInfoList(nullptr, nullptr);
  if (set == INVALID_HANDLE_VALUE) return paths;
  SP_DEVICE_INTERFACE_DATA data{};
  data.cbSize = sizeof data;
  SP_DEVINFO_DATA device{};
  device.cbSize = sizeof device;
  const std::wstring path = Wide(hid_interface);
  // Asked for no detail, the call fails for the buffer it was not given, having filled in the
  // device.
  if (::SetupDiOpenDeviceInterfaceW(set, path.c_str(), 0, &data) &&
      (::SetupDiGetDeviceInterfaceDetailW(set, &data, nullptr, 0, nullptr, &device) ||
       ::GetLastError() == ERROR_INSUFFICIENT_BUFFER) &&
      device.DevInst != 0) {
    DEVINST node = device.DevInst;
    // A handful of levels at most: the HID device, an interface, the USB device.
    for (int level = 0; level < 8; ++level) {
      DEVINST parent = 0;
      if (::CM_Get_Parent(&parent, node, 0) != CR_SUCCESS) break;
      node = parent;
      wchar_t id[MAX_DEVICE_ID_LEN] = {};
      if (::CM_Get_Device_IDW(node, id, MAX_DEVICE_ID_LEN, 0) != CR_SUCCESS) break;
      if (!IsUsbDeviceInstance(id)) continue;
      ULONG type = 0;
      ULONG bytes = 0;
      ::CM_Get_DevNode_Registry_PropertyW(node, CM_DRP_LOCATION_PATHS, &type, nullptr, &bytes, 0);
      // A list of strings, each ended by a zero, the list by one more; two more for a list
      // that came without its ends.
      std::vector<wchar_t> list(bytes / sizeof(wchar_t) + 2, L'\0');
      if (bytes > 0 && ::CM_Get_DevNode_Registry_PropertyW(node, CM_DRP_LOCATION_PATHS, &type,
                                                           list.data(), &bytes, 0) == CR_SUCCESS) {
        for (const wchar_t* each = list.data(); *each != L'\0'; each += paths.back().size() + 1) {
          paths.emplace_back(each);
        }
      }
      break;
    }
  }
  ::SetupDiDestroyDeviceInfoList(set);
  return paths;
}

}  // namespace

UsbPlace WindowsHidHost::LocateOnUsb(const std::string& hid_interface) {
  UsbPlace place;
  if (const auto port = UsbPortPath(UsbDeviceLocationPaths(hid_interface))) place.Path = *port;
  HANDLE file = OpenForQuery(hid_interface);
  if (file == INVALID_HANDLE_VALUE) return place;
  // A USB string descriptor holds at most 126 characters; the rest is its terminator.
  wchar_t serial[128] = {};
  if (::HidD_GetSerialNumberString(file, serial, sizeof serial - sizeof serial[0])) {
    place.Serial = Narrow(serial);
  }
  ::CloseHandle(file);
  return place;
}

std::optional<HidIds> WindowsHidHost::ReadIds(const std::string& hid_interface) {
  HANDLE file = OpenForQuery(hid_interface);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  HIDD_ATTRIBUTES attributes{};
  attributes.Size = sizeof attributes;
  const bool ok = ::HidD_GetAttributes(file, &attributes);
  ::CloseHandle(file);
  if (!ok) return std::nullopt;
  return HidIds{attributes.VendorID, attributes.ProductID};
}

std::optional<std::vector<ReportCollection>> WindowsHidHost::ReadCollections(
    const std::string& hid_interface) {
  HANDLE file = OpenForQuery(hid_interface);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  PHIDP_PREPARSED_DATA preparsed = nullptr;
  // Stays empty unless both the preparsed data and the capabilities can be read, so a failure is
  // told apart from a collection that has no output report.
  std::optional<std::vector<ReportCollection>> collections;
  if (::HidD_GetPreparsedData(file, &preparsed)) {
    HIDP_CAPS caps{};
    if (::HidP_GetCaps(preparsed, &caps) == HIDP_STATUS_SUCCESS) {
      // There is a single entry because Windows gives each top-level collection its own interface.
      // The length counts the report ID byte: 64 bytes of data make 65.
      collections =
          std::vector<ReportCollection>{{caps.UsagePage, caps.Usage, caps.OutputReportByteLength}};
    }
    ::HidD_FreePreparsedData(preparsed);
  }
  ::CloseHandle(file);
  return collections;
}

OpenOutcome WindowsHidHost::Open(const std::string& hid_interface, OpenPurpose purpose) {
  // A programming run shares the interface with no other writer: a second one is refused
  // (ERROR_SHARING_VIOLATION) until the run closes it. A look shares it with everyone, and
  // is itself refused while a run holds it.
  const DWORD sharing =
      purpose == OpenPurpose::kProgram ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
  HANDLE file = ::CreateFileW(Wide(hid_interface).c_str(), GENERIC_READ | GENERIC_WRITE, sharing,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {std::nullopt, Win32Error(::GetLastError())};
  return {reinterpret_cast<DeviceHandle>(file), {}};
}

WriteOutcome WindowsHidHost::Write(DeviceHandle handle, const std::uint8_t* data,
                                   std::size_t size) {
  DWORD written = 0;
  // The handle was opened without overlapped mode, so this call blocks until the write completes
  // or fails. Windows expects the report ID as the first byte of the data.
  if (!::WriteFile(reinterpret_cast<HANDLE>(handle), data, static_cast<DWORD>(size), &written,
                   nullptr)) {
    // A count of -1 marks failure, so the caller can tell it from a write that took zero bytes.
    return {-1, Win32Error(::GetLastError())};
  }
  return {static_cast<long>(written), {}};
}

void WindowsHidHost::Close(DeviceHandle handle) {
  ::CloseHandle(reinterpret_cast<HANDLE>(handle));
}

// Windows gives a program the keystrokes of whatever keyboard has the focus, not of one
// device: the reader's own keyboard cannot be read apart from the others.
KeyboardOpening WindowsHidHost::OpenReaderKeyboard(const std::string&, const std::atomic<bool>*) {
  return {KeyboardOpening::Outcome::kNoKeyboard, nullptr,
          Tr("on Windows the reader's keyboard cannot be read apart from the others")};
}

}  // namespace stripe
