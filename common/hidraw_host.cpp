/*
 * Lists HID interfaces as the entries of a sysfs directory and answers questions about them from
 * their attribute files, without opening a device. Only Open turns an interface name into a device
 * node and a descriptor; Write and Close then work on that descriptor alone, and the caller must
 * close it.
 */
#include "common/hidraw_host.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <span>
#include <system_error>

#include "common/file_io.h"
#include "common/report_descriptor.h"
#include "common/uevent.h"

namespace stripe {
namespace {

// Splits "hidraw12" into its text and its number so that entries sort numerically.
std::pair<std::string_view, std::optional<unsigned long>> SplitNumber(std::string_view name) {
  // For "hidraw12" this is 6, the index of the first trailing digit. A name of digits only gives
  // npos + 1, which wraps to 0.
  const auto digits = name.find_last_not_of("0123456789") + 1;
  // At most nine digits are converted, so std::stoul cannot overflow.
  if (digits == name.size() || name.size() - digits > 9) return {name, std::nullopt};
  return {name.substr(0, digits), std::stoul(std::string(name.substr(digits)))};
}

}  // namespace

// Puts hidraw2 before hidraw10, which plain text order would reverse. Names with different text,
// or without a usable number, compare as text.
bool HidrawNameLess(const std::string& left, const std::string& right) {
  const auto [leftText, leftNumber] = SplitNumber(left);
  const auto [rightText, rightNumber] = SplitNumber(right);
  if (leftText != rightText || !leftNumber || !rightNumber) return left < right;
  return *leftNumber < *rightNumber;
}

HidrawHost::HidrawHost(std::filesystem::path sysRoot, std::filesystem::path devRoot)
    : sysRoot_(std::move(sysRoot)), devRoot_(std::move(devRoot)) {}

std::vector<std::string> HidrawHost::EnumerateInterfaces() {
  std::vector<std::string> names;
  std::error_code error;
  // The error code replaces exceptions: a directory that cannot be read gives an empty list, and
  // an error midway keeps the names found so far.
  for (std::filesystem::directory_iterator it(sysRoot_, error), end; !error && it != end;
       it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end(), HidrawNameLess);
  return names;
}

std::optional<HidIds> HidrawHost::ReadIds(const std::string& interface) {
  const auto uevent = ReadWholeFile(sysRoot_ / interface / "device" / "uevent");
  if (!uevent) return std::nullopt;
  const auto hidId = UeventValue(*uevent, "HID_ID");
  if (!hidId) return std::nullopt;
  return ParseHidId(*hidId);
}

std::optional<std::vector<ReportCollection>> HidrawHost::ReadCollections(
    const std::string& interface) {
  const auto descriptor = ReadWholeFile(sysRoot_ / interface / "device" / "report_descriptor");
  if (!descriptor) return std::nullopt;
  // The span only borrows the bytes, so descriptor must live through the call.
  return TopLevelCollections(
      std::span(reinterpret_cast<const std::uint8_t*>(descriptor->data()), descriptor->size()));
}

std::optional<std::filesystem::path> HidrawHost::NodeOf(const std::string& interface) const {
  const auto uevent = ReadWholeFile(sysRoot_ / interface / "uevent");
  if (!uevent) return std::nullopt;
  return DeviceNodeOf(*uevent, devRoot_);
}

std::string HidrawHost::NodePath(const std::string& interface) {
  // Without a node from uevent this falls back to the interface's name under devRoot_, whereas
  // Open refuses with ENODEV.
  return NodeOf(interface).value_or(devRoot_ / interface).string();
}

OpenOutcome HidrawHost::Open(const std::string& interface) {
  const auto node = NodeOf(interface);
  if (!node) return {std::nullopt, ENODEV};
  const int fd = ::open(node->c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return {std::nullopt, errno};
  return {fd, 0};
}

WriteOutcome HidrawHost::Write(DeviceHandle handle, const std::uint8_t* data, std::size_t size) {
  for (;;) {
    const ssize_t written = ::write(handle, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return {-1, errno};
    // The count is passed on as the system gave it, even if below size.
    return {static_cast<long>(written), 0};
  }
}

void HidrawHost::Close(DeviceHandle handle) {
  ::close(handle);
}

}  // namespace stripe
