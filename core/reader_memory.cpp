#include "core/reader_memory.h"

#include <algorithm>

namespace stripe {

std::optional<ReceivedReport> ReaderMemory::Receive(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kReportBytes || bytes[0] != 0) return std::nullopt;
  // A report whose slot byte is 0 is one the system handed over with its report ID first.
  if (bytes.size() > kReportBytes && bytes[1] == 0) bytes = bytes.subspan(1);
  if (bytes.size() < kReportBytes) return std::nullopt;
  const int slot = bytes[1];
  if (slot < 1 || slot > kSwitchesSlot) return std::nullopt;
  ReceivedReport taken{slot, slot == kSwitchesSlot, {}};
  std::copy_n(bytes.begin(), kReportBytes, taken.Bytes.begin());
  if (slot == kSwitchesSlot) {
    settings_.EnableFlags = bytes[2];
    return taken;
  }
  for (int position = 1; position <= kPositionsPerSlot; ++position) {
    const auto at = static_cast<std::size_t>(2 * position);
    settings_.Slots.At(slot, position) = Keystroke{bytes[at], bytes[at + 1]};
  }
  return taken;
}

}  // namespace stripe
