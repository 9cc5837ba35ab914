/*
 * Lists the HID interfaces present, reads their IDs and capabilities, and writes to opened ones.
 * Enumeration yields UTF-8 device paths, which the queries and Open turn back into UTF-16. Each
 * query opens and closes a file of its own, while Open keeps its file in handles_ under a number
 * that Write and Close look up. The mutex guards that map and the counter.
 */
#include "windows/windows_hid_host.h"

// windows.h first: the other Windows headers build on it.
#include <windows.h>

#include <setupapi.h>
extern "C" {
#include <hidsdi.h>

#include <hidpi.h>
}
// The COM headers define `interface` as a keyword of their own.
#undef interface

#include <vector>

namespace stripe {
namespace {

std::wstring Wide(const std::string& text) {
  // Given an explicit length, the call counts no terminator, so the result is exactly the string's
  // size.
  const int length =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
  return wide;
}

std::string Narrow(const wchar_t* text) {
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // The length includes the terminator: "abc" gives 4 and keeps 3 characters. 1 means empty text
  // and 0 a failed conversion; both return an empty string.
  if (length <= 1) return {};
  std::string narrow(static_cast<std::size_t>(length - 1), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

// An open for neither reading nor writing: enough for the attributes and the capabilities,
// and granted even for the collections Windows keeps for itself.
HANDLE OpenForQuery(const std::string& interface) {
  return ::CreateFileW(Wide(interface).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

}  // namespace

WindowsHidHost::~WindowsHidHost() {
  // Closes whatever was opened and never passed to Close.
  for (const auto& [handle, file] : handles_) ::CloseHandle(file);
}

std::vector<std::string> WindowsHidHost::EnumerateInterfaces() {
  std::vector<std::string> interfaces;
  GUID hidGuid;
  ::HidD_GetHidGuid(&hidGuid);
  HDEVINFO set =
      ::SetupDiGetClassDevsW(&hidGuid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  // A failure here looks to the caller like having no devices.
  if (set == INVALID_HANDLE_VALUE) return interfaces;
  for (DWORD index = 0;; ++index) {
    SP_DEVICE_INTERFACE_DATA data{};
    // SetupAPI checks this size, so it must be set before the call.
    data.cbSize = sizeof data;
    if (!::SetupDiEnumDeviceInterfaces(set, nullptr, &hidGuid, index, &data)) break;
    // The first call has no buffer and is expected to fail; it only reports the bytes needed. If
    // it reports nothing, size stays 0 and the interface is skipped.
    DWORD size = 0;
    ::SetupDiGetDeviceInterfaceDetailW(set, &data, nullptr, 0, &size, nullptr);
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) continue;
    std::vector<std::uint8_t> buffer(size);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    // The size of the fixed structure, not of the buffer: the path runs on past it, and the call
    // fails with any other value.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (::SetupDiGetDeviceInterfaceDetailW(set, &data, detail, size, nullptr, nullptr)) {
      interfaces.push_back(Narrow(detail->DevicePath));
    }
  }
  ::SetupDiDestroyDeviceInfoList(set);
  return interfaces;
}

std::optional<HidIds> WindowsHidHost::ReadIds(const std::string& interface) {
  HANDLE file = OpenForQuery(interface);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  HIDD_ATTRIBUTES attributes{};
  attributes.Size = sizeof attributes;
  const bool ok = ::HidD_GetAttributes(file, &attributes);
  ::CloseHandle(file);
  if (!ok) return std::nullopt;
  return HidIds{attributes.VendorID, attributes.ProductID};
}

std::optional<std::vector<ReportCollection>> WindowsHidHost::ReadCollections(
    const std::string& interface) {
  HANDLE file = OpenForQuery(interface);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  PHIDP_PREPARSED_DATA preparsed = nullptr;
  // Stays empty unless both the preparsed data and the capabilities are read; the file is closed
  // either way.
  std::optional<std::vector<ReportCollection>> collections;
  if (::HidD_GetPreparsedData(file, &preparsed)) {
    HIDP_CAPS caps{};
    if (::HidP_GetCaps(preparsed, &caps) == HIDP_STATUS_SUCCESS) {
      // Always a single entry, as the interface is itself one top-level collection.
      collections =
          std::vector<ReportCollection>{{caps.UsagePage, caps.Usage, caps.OutputReportByteLength}};
    }
    ::HidD_FreePreparsedData(preparsed);
  }
  ::CloseHandle(file);
  return collections;
}

OpenOutcome WindowsHidHost::Open(const std::string& interface) {
  HANDLE file =
      ::CreateFileW(Wide(interface).c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {std::nullopt, static_cast<int>(::GetLastError())};
  // Taken only after the open, so a slow device does not hold up the other threads.
  std::lock_guard lock(mutex_);
  // Numbers count up from 1 and are not reused after Close, so an old one finds no newer device.
  const DeviceHandle handle = next_++;
  handles_[handle] = file;
  return {handle, 0};
}

WriteOutcome WindowsHidHost::Write(DeviceHandle handle, const std::uint8_t* data,
                                   std::size_t size) {
  // The lock covers only the lookup, so a write to one reader does not wait for a write to
  // another.
  HANDLE file;
  {
    std::lock_guard lock(mutex_);
    const auto it = handles_.find(handle);
    if (it == handles_.end()) return {-1, ERROR_INVALID_HANDLE};
    file = it->second;
  }
  DWORD written = 0;
  if (!::WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr)) {
    return {-1, static_cast<int>(::GetLastError())};
  }
  return {static_cast<long>(written), 0};
}

void WindowsHidHost::Close(DeviceHandle handle) {
  std::lock_guard lock(mutex_);
  const auto it = handles_.find(handle);
  // An unknown or already closed number is ignored, so closing twice does no harm.
  if (it == handles_.end()) return;
  ::CloseHandle(it->second);
  handles_.erase(it);
}

}  // namespace stripe
