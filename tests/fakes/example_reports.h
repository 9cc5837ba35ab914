#pragma once

#include <cstdint>
#include <vector>

#include "core/reader_settings.h"

// The settings of the reports' own example and the nine reports that program them: the
// portable programming tests and the fake hidraw tree's share them.
namespace stripe::testing {

// Slot 3 holds Shift+0x38, then 0x28; slot 7 a Ctrl'd empty key; flags 12.
inline ReaderSettings ExampleSettings() {
  ReaderSettings settings;
  settings.At(3, 1) = {kShift, 0x38};
  settings.At(3, 2) = {0, 0x28};
  settings.At(7, 3) = {kCtrl, 0};
  settings.EnableFlags = 12;
  return settings;
}

inline std::vector<std::vector<std::uint8_t>> ExpectedReports(std::size_t length) {
  std::vector<std::vector<std::uint8_t>> reports;
  for (std::uint8_t slot = 1; slot <= 9; ++slot) reports.push_back({0, slot, 0, 0, 0, 0, 0, 0});
  reports[2] = {0, 3, 0x02, 0x38, 0x00, 0x28, 0, 0};
  reports[6] = {0, 7, 0, 0, 0, 0, 1, 0};
  reports[8] = {0, 9, 0x0C, 0, 0, 0, 0, 0};
  for (auto& report : reports) report.resize(length, 0);
  return reports;
}

}  // namespace stripe::testing
