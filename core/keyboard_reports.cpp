#include "core/keyboard_reports.h"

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

}  // namespace stripe
