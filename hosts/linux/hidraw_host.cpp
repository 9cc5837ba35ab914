/*
 * Lists HID interfaces from sysfs, opens and writes their device nodes, and finds the keyboard and
 * USB port that belong to the same reader. An entry name from the listing is the key to the other
 * lookups, which read sysfs afresh each time, as nothing but the two root folders is kept. An
 * opened descriptor belongs to the caller, who passes it back for each write and finally to be
 * closed.
 */
#include "hosts/linux/hidraw_host.h"

#include "core/system_translation.h"
#include "core/translation.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <span>
#include <system_error>

#include "core/file_io.h"
#include "core/report_descriptor.h"
#include "hosts/linux/errno_error.h"
#include "hosts/linux/event_key_source.h"
#include "hosts/linux/sibling_keyboard.h"
#include "hosts/linux/uevent.h"

namespace stripe {
namespace {

// Splits "hidraw12" into its text and its number so that entries sort numerically.
std::pair<std::string_view, std::optional<unsigned long>> SplitNumber(std::string_view name) {
  // For "hidraw12" the last non-digit is at 5, so the digits start at 6. In a name of digits alone
  // npos + 1 wraps to 0, and the text part is empty.
  const auto digits = name.find_last_not_of("0123456789") + 1;
  // At most nine digits are converted, so std::stoul cannot overflow even a 32-bit unsigned long.
  if (digits == name.size() || name.size() - digits > 9) return {name, std::nullopt};
  return {name.substr(0, digits), std::stoul(std::string(name.substr(digits)))};
}

}  // namespace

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
  // The error_code overloads do not throw: a missing folder gives an empty list, and a failure
  // midway keeps the names read so far.
  for (std::filesystem::directory_iterator it(sysRoot_, error), end; !error && it != end;
       it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end(), HidrawNameLess);
  return names;
}

std::optional<HidIds> HidrawHost::ReadIds(const std::string& hid_interface) {
  const auto uevent = ReadWholeFile(sysRoot_ / hid_interface / "device" / "uevent");
  if (!uevent) return std::nullopt;
  const auto hidId = UeventValue(*uevent, "HID_ID");
  if (!hidId) return std::nullopt;
  return ParseHidId(*hidId);
}

std::optional<std::vector<ReportCollection>> HidrawHost::ReadCollections(
    const std::string& hid_interface) {
  const auto descriptor = ReadWholeFile(sysRoot_ / hid_interface / "device" / "report_descriptor");
  if (!descriptor) return std::nullopt;
  return TopLevelCollections(
      std::span(reinterpret_cast<const std::uint8_t*>(descriptor->data()), descriptor->size()));
}

std::optional<std::filesystem::path> HidrawHost::NodeOf(const std::string& hid_interface) const {
  const auto uevent = ReadWholeFile(sysRoot_ / hid_interface / "uevent");
  if (!uevent) return std::nullopt;
  return DeviceNodeOf(*uevent, devRoot_);
}

std::string HidrawHost::NodePath(const std::string& hid_interface) {
  // Falls back to the entry's name under the device root, so there is a path to show even when the
  // uevent cannot be read; Open has no such fallback.
  return NodeOf(hid_interface).value_or(devRoot_ / hid_interface).string();
}

OpenOutcome HidrawHost::Open(const std::string& hid_interface, OpenPurpose purpose) {
  const auto node = NodeOf(hid_interface);
  if (!node) return {std::nullopt, ErrnoError(ENODEV)};
  const int fd = ::open(node->c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return {std::nullopt, ErrnoError(errno)};
  // hidraw lets any number of processes open a node and write to it: our programs agree
  // among themselves with a lock on the node, held until the run closes it. Others that
  // write to the node without asking for the lock are not kept out.
  if (purpose == OpenPurpose::kProgram && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Kept before close, which may change errno.
    const int error = errno;
    ::close(fd);
    // EWOULDBLOCK means that another open of the node holds the lock, even one in this same
    // process, since flock belongs to the open and not to the process.
    if (error != EWOULDBLOCK) return {std::nullopt, ErrnoError(error)};
    return {std::nullopt, {HostError::Kind::kInUse, error, std::strerror(error), ""}};
  }
  return {fd, {}};
}

WriteOutcome HidrawHost::Write(DeviceHandle handle, const std::uint8_t* data, std::size_t size) {
  for (;;) {
    const ssize_t written = ::write(static_cast<int>(handle), data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return {-1, ErrnoError(errno)};
    // A hidraw write carries one report, so a short count goes back to the caller instead of the
    // rest being sent as another report.
    return {static_cast<long>(written), {}};
  }
}

// Also releases the lock that Open took for a program.
void HidrawHost::Close(DeviceHandle handle) {
  ::close(static_cast<int>(handle));
}

KeyboardOpening HidrawHost::OpenReaderKeyboard(const std::string& hid_interface,
                                               const std::atomic<bool>* cancel) {
  const auto nodes = SiblingEventNodes(sysRoot_, devRoot_, hid_interface);
  if (nodes.empty()) {
    return {KeyboardOpening::Outcome::kNoKeyboard, nullptr,
            Fill(Tr("the reader at {1} shows no keyboard on its USB device"),
                 {NodePath(hid_interface)})};
  }
  // The first node in numeric order is used. The key source keeps the `cancel` pointer, so the
  // flag must outlive it.
  return EventKeySource::Open(nodes.front(), cancel);
}

UsbPlace HidrawHost::LocateOnUsb(const std::string& hid_interface) {
  const std::filesystem::path usb = UsbDeviceOf(sysRoot_, hid_interface);
  // A reader on no USB port (a virtual one) is known by its HID device's unique name.
  if (usb.empty()) return {"", HidUniqueName(sysRoot_, hid_interface)};
  // sysfs ends the serial with a newline, stripped below; a device without one gives an empty
  // serial.
  std::string serial = ReadWholeFile(usb / "serial").value_or("");
  while (!serial.empty() && (serial.back() == '\n' || serial.back() == '\r')) serial.pop_back();
  return {usb.filename().string(), serial};
}

}  // namespace stripe
