/*
 * Parses the text of sysfs uevent files. UeventValue picks one key's value out of the lines;
 * DeviceNodeOf builds on it to find a device node, and ParseHidId splits an ID value that the
 * caller has already picked out. Malformed text gives nothing instead of a partial result.
 */
#include "hosts/linux/uevent.h"

#include <charconv>
#include <cstdint>

namespace stripe {
namespace {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// A device name from sysfs must stay inside the device root.
bool IsSafeDeviceName(const std::string& name) {
  // An absolute name must go, since path's "/" operator would let it replace devRoot.
  // "input/event5" passes, "../sda" does not.
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
  for (const auto& part : std::filesystem::path(name)) {
    // A trailing slash leaves an empty last part, so "hidraw0/" is refused too.
    if (part == "." || part.empty()) return false;
  }
  return true;
}

std::optional<std::uint32_t> ParseHex(std::string_view text) {
  text = Trim(text);
  std::uint32_t value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value, 16);
  // from_chars stops at the first character that is no hex digit, so "12G4" is caught by ptr
  // falling short of the end; more than 32 bits is an error of its own.
  if (text.empty() || error != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> UeventValue(std::string_view uevent, std::string_view key) {
  while (!uevent.empty()) {
    const auto lineEnd = uevent.find('\n');
    const std::string_view line = uevent.substr(0, lineEnd);
    uevent = lineEnd == std::string_view::npos ? std::string_view{} : uevent.substr(lineEnd + 1);
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    // The first matching line wins, and a further "=" stays in the value.
    if (Trim(line.substr(0, equals)) == key) return std::string(Trim(line.substr(equals + 1)));
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> DeviceNodeOf(std::string_view uevent,
                                                  const std::filesystem::path& devRoot) {
  const auto name = UeventValue(uevent, "DEVNAME");
  if (!name || !IsSafeDeviceName(*name)) return std::nullopt;
  return devRoot / *name;
}

std::optional<HidIds> ParseHidId(std::string_view value) {
  const auto first = value.find(':');
  if (first == std::string_view::npos) return std::nullopt;
  const auto second = value.find(':', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto bus = ParseHex(value.substr(0, first));
  const auto vendor = ParseHex(value.substr(first + 1, second - first - 1));
  const auto product = ParseHex(value.substr(second + 1));
  // "0003:00001234:0000ABCD" gives 0x1234 and 0xABCD. The fields are wider than the IDs, so the
  // range check must precede the casts. The bus is only checked for being a number.
  if (!bus || !vendor || !product || *vendor > 0xFFFF || *product > 0xFFFF) return std::nullopt;
  return HidIds{static_cast<std::uint16_t>(*vendor), static_cast<std::uint16_t>(*product)};
}

}  // namespace stripe
