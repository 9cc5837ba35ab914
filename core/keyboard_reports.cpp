#include "core/keyboard_reports.h"

#include <algorithm>

#include "core/key_positions.h"

namespace stripe {

std::vector<KeyboardReport> KeyboardReports(const std::vector<Keystroke>& keys) {
  std::vector<KeyboardReport> reports;
  reports.reserve(2 * keys.size());
  for (const Keystroke& key : keys) {
    if (key.Usage == 0) continue;
    reports.push_back({key.Modifiers, 0, key.Usage, 0, 0, 0, 0, 0});
    reports.push_back({});
  }
  return reports;
}

std::vector<KeyChange> HeldKeys::Changes(const KeyboardReport& report) {
  // The modifier bits and the scan codes of the keys that hold them.
  constexpr std::pair<std::uint8_t, std::uint16_t> kModifiers[] = {{0x01, 0x1D}, {0x02, 0x2A}};
  std::vector<std::uint16_t> down;
  for (const auto& [bit, scan] : kModifiers) {
    if ((report[0] & bit) != 0) down.push_back(scan);
  }
  for (std::size_t i = 2; i < report.size(); ++i) {
    if (const auto scan = PcScanCode(report[i])) down.push_back(*scan);
  }
  std::vector<KeyChange> changes;
  for (const std::uint16_t scan : held_) {
    if (std::find(down.begin(), down.end(), scan) == down.end()) changes.push_back({scan, false});
  }
  for (const std::uint16_t scan : down) {
    if (std::find(held_.begin(), held_.end(), scan) == held_.end()) changes.push_back({scan, true});
  }
  held_ = std::move(down);
  return changes;
}

}  // namespace stripe
